// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/CommPort.h"

#include "link/CloneProtocol.h"
#include "link/WireTrace.h"

#include <algorithm>
#include <array>

namespace talvex {

namespace {

// Set on opening; the handshake replaces them with its own.
constexpr SerialTimeouts kOpenTimeouts{388, 388, 200, 2000, 2};
// One read waits at most the constant for all its bytes.
constexpr SerialTimeouts kLinkTimeouts{0, 0, 2000, 2000, 2};
// Later handshake attempts only need a short look for the ACK.
constexpr int kRetryAckWaitMs = 100;
// What follows a wrong answer to the wake-up arrives at once or not at all.
constexpr SerialTimeouts kRestOfReplyTimeouts{50, 0, 200, 2000, 2};

constexpr int kWakeUpPauseMs = 700;
constexpr int kAttemptPauseMs = 5;
constexpr int kBytePauseMs = 1;
constexpr int kAckedPiecePauseMs = 2;
constexpr int kResendPauseMs = 50;
constexpr int kMaxResends = 10;
constexpr int kPieceCount = 4;

} // namespace

CCommPort::CCommPort(std::unique_ptr<SerialDevice> device, PortMap portMap)
    : m_device(std::move(device)), m_portMap(std::move(portMap))
{
}

bool CCommPort::OpenPort(const QString &name)
{
    if (m_open)
        return true;
    const QString location = m_portMap.Resolve(name);
    if (location.isEmpty() || !m_device->Open(location)) {
        m_openFailure =
            location.isEmpty() ? ProbePortDevice(0, location) : m_device->LastOpenFailure();
        m_openFailure.port = ComPortNumber(name);
        return false;
    }
    m_device->SetTimeouts(kOpenTimeouts);
    m_heard.clear();
    m_open = true;
    return true;
}

bool CCommPort::ClosePort()
{
    if (!m_device->Close())
        return false;
    m_open = false;
    return true;
}

void CCommPort::CloseIfOpen()
{
    if (m_open)
        ClosePort();
}

int CCommPort::WriteBytes(const quint8 *bytes, int count)
{
    m_device->Pause(kBytePauseMs);
    m_device->PurgeInput();
    const int written = m_device->Write(bytes, count);
    if (m_trace && written > 0)
        m_trace->Record(WireTrace::Direction::ToRadio, bytes, written);
    return written;
}

int CCommPort::ReadBytes(quint8 *bytes, int count)
{
    m_device->Pause(kBytePauseMs);
    const int read = m_device->Read(bytes, count);
    if (m_trace && read > 0)
        m_trace->Record(WireTrace::Direction::ToPc, bytes, read);
    const int kept = std::min(read, kHeardLimit - int(m_heard.size()));
    if (kept > 0)
        m_heard.append(reinterpret_cast<const char *>(bytes), kept);
    return read;
}

// A frame counts as sent only when all of it went out: a cut-off frame would
// make the radio take the next frame's bytes as the rest of this one.
bool CCommPort::SendFrame(const quint8 *bytes, int count)
{
    return WriteBytes(bytes, count) == count;
}

bool CCommPort::ReceiveAck()
{
    quint8 reply = 0;
    return ReadBytes(&reply, 1) == 1 && reply == clone::kAck;
}

bool CCommPort::ExchangeAck()
{
    m_device->PurgeInput();
    return SendFrame(&clone::kAck, 1) && ReceiveAck();
}

bool CCommPort::Handshake(int tryLimit)
{
    m_device->Pause(kWakeUpPauseMs);
    SerialTimeouts timeouts = kLinkTimeouts;
    // Counted in 64 bits so that any try limit gives tryLimit + 1 attempts.
    const qint64 attempts = qint64(tryLimit) + 1;
    for (qint64 attempt = 1; attempt <= attempts; ++attempt) {
        m_device->Pause(kAttemptPauseMs);
        m_device->PurgeInput();
        if (!SendFrame(clone::kWakeUp.data(), int(clone::kWakeUp.size())))
            return false;
        if (attempt > 1)
            timeouts.readTotalConstant = kRetryAckWaitMs;
        m_device->SetTimeouts(timeouts);
        quint8 reply = 0;
        if (ReadBytes(&reply, 1) == 1) {
            if (reply == clone::kAck)
                return true;
            TakeRestOfReply();
            return false;
        }
    }
    return false;
}

// The port is given up after a wrong answer; the rest of that answer is
// read only so that Heard shows the user more than its first byte.
void CCommPort::TakeRestOfReply()
{
    std::array<quint8, kHeardLimit> rest{};
    const int wanted = kHeardLimit - int(m_heard.size());
    if (wanted <= 0)
        return;
    m_device->SetTimeouts(kRestOfReplyTimeouts);
    ReadBytes(rest.data(), wanted);
}

bool CCommPort::Identify(quint8 ident[clone::kIdentSize])
{
    m_device->PurgeInput();
    m_device->SetTimeouts(kLinkTimeouts);
    if (!SendFrame(&clone::kIdentRequest, 1))
        return false;
    if (ReadBytes(ident, clone::kIdentSize) != clone::kIdentSize)
        return false;
    return ExchangeAck();
}

bool CCommPort::ReadBlock(quint8 high, quint8 low, quint8 *destination)
{
    m_device->PurgeInput();
    const std::array<quint8, 4> command = {clone::kReadCommand, high, low, clone::kBlockLength};
    if (!SendFrame(command.data(), int(command.size())))
        return false;
    // The reply lands in a buffer of its own so that a short or mismatched
    // reply never reaches the destination.
    std::array<quint8, clone::kReadReplySize> reply{};
    if (ReadBytes(reply.data(), int(reply.size())) != int(reply.size()))
        return false;
    const std::array<quint8, 4> header = {clone::kWriteCommand, high, low, clone::kBlockLength};
    if (!std::equal(header.begin(), header.end(), reply.begin()))
        return false;
    std::copy(reply.begin() + header.size(), reply.end(), destination);
    return ExchangeAck();
}

bool CCommPort::WriteBlock(quint8 high, quint8 low, const quint8 *source)
{
    const std::array<quint8, 4> header = {clone::kWriteCommand, high, low, clone::kPieceLength};
    for (int resends = 0;; ++resends) {
        if (!SendFrame(header.data(), int(header.size())) || !SendFrame(source, clone::kPieceSize))
            return false;
        quint8 reply = 0;
        if (ReadBytes(&reply, 1) == 1) {
            if (reply != clone::kAck)
                return false;
            m_device->Pause(kAckedPiecePauseMs);
            return true;
        }
        if (resends == kMaxResends)
            return false;
        if (resends == 0 && m_resendNotice)
            m_resendNotice();
        m_device->Pause(kResendPauseMs);
    }
}

bool CCommPort::WritePiece(quint8 high, quint8 low, int pieceIndex, const quint8 *blockData)
{
    // A block holds four pieces; any other index would read past its data.
    if (pieceIndex < 0 || pieceIndex >= kPieceCount)
        return false;
    const int address = (high << 8 | low) + clone::kPieceSize * pieceIndex;
    if (address > 0xFFFF)
        return false;
    return WriteBlock(quint8(address >> 8), quint8(address & 0xFF),
                      blockData + clone::kPieceSize * pieceIndex);
}

bool CCommPort::SendEnd()
{
    return SendFrame(&clone::kEnd, 1);
}

bool CCommPort::ReadPasswordBlock(quint8 *destination)
{
    // The radio may not answer this block; the caller then keeps its copy.
    ReadBlock(quint8(clone::kPasswordAddress >> 8), quint8(clone::kPasswordAddress & 0xFF),
              destination);
    return true;
}

} // namespace talvex
