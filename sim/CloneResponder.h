// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/WireTrace.h"
#include "sim/SimOptions.h"

#include <QByteArray>
#include <QList>

namespace talvex::sim {

class MemoryImage;

// One frame as the simulator's parser saw it on the line.
struct WireFrame
{
    WireTrace::Direction direction;
    QByteArray bytes;
};

struct ResponderOutput
{
    // In line order: what was recognised from the PC, then the answers.
    QList<WireFrame> frames;
    // An end command closed a session in which pieces were stored.
    bool writeSessionEnded = false;
};

// The radio's side of the clone protocol, fed one received byte at a time.
// A wake-up sequence starts a session (also in the middle of one); the
// session's commands are answered from the memory image until the end byte.
class CloneResponder
{
public:
    CloneResponder(MemoryImage *image, quint8 identByte, const FaultOptions &faults);

    // `atNs` is when the byte was fully received, on a monotonic clock.
    ResponderOutput Receive(quint8 byte, qint64 atNs);

private:
    void Dispatch(quint8 byte, ResponderOutput *out);
    void MatchWakeUp(quint8 byte, ResponderOutput *out);
    void FlushWakeUpWindow(ResponderOutput *out);
    void StartFrame(quint8 byte, int size);
    void CollectFrame(quint8 byte, ResponderOutput *out);
    void AbandonFrame(ResponderOutput *out);
    void HandleCommand(quint8 byte, ResponderOutput *out);
    void AcceptWakeUp(ResponderOutput *out);
    void AnswerAck(ResponderOutput *out);
    void AnswerRead(ResponderOutput *out);
    void AnswerWrite(ResponderOutput *out);
    void EndSession(ResponderOutput *out);

    MemoryImage *m_image;
    QByteArray m_ident;
    FaultOptions m_faults;

    QByteArray m_wakeUpWindow; // received bytes that may still become a wake-up
    QByteArray m_frame;        // a read or write command being collected
    int m_frameSize = 0;
    qint64 m_lastByteAt = 0;

    bool m_inSession = false;
    bool m_ackOwed = false; // the PC's next ACK is answered
    int m_readCount = 0;
    int m_pieceCount = 0;
    int m_lastPieceAddress = -1;
    bool m_piecesStored = false; // since the last end command
};

} // namespace talvex::sim
