// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QString>

namespace talvex::sim {

// A pseudo-terminal in raw mode. The simulator keeps a descriptor of the
// slave side open itself, so the master never sees a hang-up when a client
// closes the device between sessions.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;
    ~PseudoTerminal();

    bool Open(TalvexError *error);
    // Non-blocking.
    int MasterFd() const { return m_master; }
    QString SlavePath() const { return m_slavePath; }

private:
    bool OpenSlave(TalvexError *error);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace talvex::sim
