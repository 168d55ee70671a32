// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CloneResponder.h"

#include "link/CloneProtocol.h"
#include "sim/MemoryImage.h"

namespace talvex::sim {

namespace {

constexpr quint8 kNak = 0x15;
constexpr int kCommandHeaderSize = 4; // command, address high, address low, length
constexpr int kLengthIndex = 3;
constexpr int kWriteFrameSize = kCommandHeaderSize + clone::kPieceSize;
// Identification bytes 1 to 7 are not used by the PC; these spell the simulator.
constexpr char kIdentTail[] = "TVXSIM1";
// The PC writes each frame (a write's header and data with a 1 ms pause)
// without gaps, but pauses 700 ms before any wake-up. A frame that stalls
// longer than this is a remnant and gives way to what follows.
constexpr qint64 kFrameGapNs = 200'000'000;

const QByteArray &WakeUp()
{
    static const QByteArray bytes(reinterpret_cast<const char *>(clone::kWakeUp.data()),
                                  int(clone::kWakeUp.size()));
    return bytes;
}

int FrameAddress(const QByteArray &frame)
{
    return (quint8(frame.at(1)) << 8) | quint8(frame.at(2));
}

void Received(ResponderOutput *out, const QByteArray &bytes)
{
    out->frames.append({WireTrace::Direction::ToRadio, bytes});
}

void Sent(ResponderOutput *out, const QByteArray &bytes)
{
    out->frames.append({WireTrace::Direction::ToPc, bytes});
}

void Stray(ResponderOutput *out, const QByteArray &bytes)
{
    for (char byte : bytes)
        Received(out, QByteArray(1, byte));
}

} // namespace

CloneResponder::CloneResponder(MemoryImage *image, quint8 identByte, const FaultOptions &faults)
    : m_image(image), m_ident(char(identByte) + QByteArray(kIdentTail)), m_faults(faults)
{
}

ResponderOutput CloneResponder::Receive(quint8 byte, qint64 atNs)
{
    ResponderOutput out;
    if (!m_frame.isEmpty() && atNs - m_lastByteAt > kFrameGapNs)
        AbandonFrame(&out);
    m_lastByteAt = atNs;
    if (m_frame.isEmpty())
        Dispatch(byte, &out);
    else
        CollectFrame(byte, &out);
    return out;
}

// At a frame boundary. The wake-up bytes and the command bytes are disjoint,
// so a command byte can never be part of a wake-up still being matched.
// Outside a session only a wake-up counts.
void CloneResponder::Dispatch(quint8 byte, ResponderOutput *out)
{
    const bool command = byte == clone::kIdentRequest || byte == clone::kAck ||
                         byte == clone::kEnd || byte == clone::kReadCommand ||
                         byte == clone::kWriteCommand;
    if (!m_inSession || !command) {
        MatchWakeUp(byte, out);
        return;
    }
    FlushWakeUpWindow(out);
    if (byte == clone::kReadCommand)
        StartFrame(byte, kCommandHeaderSize);
    else if (byte == clone::kWriteCommand)
        StartFrame(byte, kWriteFrameSize);
    else
        HandleCommand(byte, out);
}

void CloneResponder::MatchWakeUp(quint8 byte, ResponderOutput *out)
{
    m_wakeUpWindow.append(char(byte));
    while (!WakeUp().startsWith(m_wakeUpWindow)) {
        Stray(out, m_wakeUpWindow.left(1));
        m_wakeUpWindow.remove(0, 1);
    }
    if (m_wakeUpWindow.size() == WakeUp().size()) {
        Received(out, m_wakeUpWindow);
        m_wakeUpWindow.clear();
        AcceptWakeUp(out);
    }
}

void CloneResponder::FlushWakeUpWindow(ResponderOutput *out)
{
    Stray(out, m_wakeUpWindow);
    m_wakeUpWindow.clear();
}

void CloneResponder::StartFrame(quint8 byte, int size)
{
    m_frame = QByteArray(1, char(byte));
    m_frameSize = size;
}

void CloneResponder::CollectFrame(quint8 byte, ResponderOutput *out)
{
    m_frame.append(char(byte));
    if (m_frame.size() == kLengthIndex + 1) {
        const bool isRead = quint8(m_frame.at(0)) == clone::kReadCommand;
        const quint8 length = isRead ? clone::kBlockLength : clone::kPieceLength;
        if (byte != length) {
            // Not a command after all: its bytes are strays, and the byte that
            // broke it may begin the next frame.
            m_frame.chop(1);
            AbandonFrame(out);
            Dispatch(byte, out);
            return;
        }
    }
    if (m_frame.size() < m_frameSize)
        return;
    Received(out, m_frame);
    if (quint8(m_frame.at(0)) == clone::kReadCommand)
        AnswerRead(out);
    else
        AnswerWrite(out);
    m_frame.clear();
}

void CloneResponder::AbandonFrame(ResponderOutput *out)
{
    Stray(out, m_frame);
    m_frame.clear();
}

void CloneResponder::HandleCommand(quint8 byte, ResponderOutput *out)
{
    Received(out, QByteArray(1, char(byte)));
    if (byte == clone::kIdentRequest) {
        Sent(out, m_ident);
        m_ackOwed = true;
    } else if (byte == clone::kAck) {
        AnswerAck(out);
    } else {
        EndSession(out);
    }
}

void CloneResponder::AcceptWakeUp(ResponderOutput *out)
{
    if (m_faults.silent)
        return;
    if (m_faults.nak) {
        Sent(out, QByteArray(1, char(kNak)));
        return;
    }
    if (!m_faults.garbage.isEmpty()) {
        Sent(out, m_faults.garbage);
        return;
    }
    Sent(out, QByteArray(1, char(clone::kAck)));
    m_inSession = true;
    m_ackOwed = false;
    m_readCount = 0;
    m_pieceCount = 0;
    m_lastPieceAddress = -1;
}

void CloneResponder::AnswerAck(ResponderOutput *out)
{
    if (m_ackOwed)
        Sent(out, QByteArray(1, char(clone::kAck)));
    m_ackOwed = false;
}

void CloneResponder::AnswerRead(ResponderOutput *out)
{
    ++m_readCount;
    QByteArray reply = m_frame;
    reply[0] = char(clone::kWriteCommand);
    if (m_faults.badHeader)
        reply[2] = char(quint8(reply.at(2)) + 1);
    reply += m_image->Read(FrameAddress(m_frame), clone::kBlockLength);
    Sent(out, reply);
    m_ackOwed = m_readCount != m_faults.dropFinalAck;
}

// A piece sent again to the same address is the PC's resend, not a new piece.
void CloneResponder::AnswerWrite(ResponderOutput *out)
{
    m_ackOwed = false;
    const int address = FrameAddress(m_frame);
    if (address != m_lastPieceAddress)
        ++m_pieceCount;
    m_lastPieceAddress = address;
    if (m_pieceCount == m_faults.dropWriteAck)
        return;
    if (m_pieceCount != m_faults.forgetWrite) {
        m_image->Write(address, m_frame.mid(kCommandHeaderSize));
        m_piecesStored = true;
    }
    Sent(out, QByteArray(1, char(clone::kAck)));
}

void CloneResponder::EndSession(ResponderOutput *out)
{
    m_inSession = false;
    m_ackOwed = false;
    out->writeSessionEnded = m_piecesStored;
    m_piecesStored = false;
}

} // namespace talvex::sim
