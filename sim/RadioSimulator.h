// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"
#include "sim/CloneResponder.h"
#include "sim/LinePacer.h"

#include <QByteArray>
#include <QString>

namespace talvex {
class WireTrace;
}

namespace talvex::sim {

class MemoryImage;

// The poll loop that joins the terminal, the line pacing, the protocol and
// the trace: bytes read from the terminal are paced, answered, traced, and
// the answers paced back out.
class RadioSimulator
{
public:
    // `memoryPath` may be empty (nothing is saved); `trace` may be null.
    RadioSimulator(CloneResponder *responder, LinePacer *pacer, MemoryImage *image,
                   const QString &memoryPath, WireTrace *trace);

    // Serves the terminal's master side until `stopFd` becomes readable;
    // false when the terminal fails.
    bool Run(int masterFd, int stopFd, TalvexError *error);

private:
    void ProcessDue(qint64 nowNs);
    void Handle(const ResponderOutput &output, qint64 atNs);
    bool ReadMaster(int masterFd, TalvexError *error);
    bool WriteMaster(int masterFd, TalvexError *error);
    short MasterEvents() const;

    CloneResponder *m_responder;
    LinePacer *m_pacer;
    MemoryImage *m_image;
    QString m_memoryPath;
    WireTrace *m_trace;
    QByteArray m_unwritten; // due to the PC but not yet taken by the terminal
};

} // namespace talvex::sim
