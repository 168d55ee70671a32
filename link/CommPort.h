// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortMap.h"
#include "link/PortStatus.h"
#include "link/SerialDevice.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace talvex {

class WireTrace;

// How many of the bytes that came back on a port are kept for the user.
inline constexpr int kHeardLimit = 16;

// One serial device speaking the radio's clone protocol: wake-up handshake,
// identification, 64-byte block reads, 16-byte piece writes and the end
// command. Every operation blocks until it succeeds or its time-out expires.
class CCommPort
{
public:
    CCommPort(std::unique_ptr<SerialDevice> device, PortMap portMap);

    // name: "COM1" to "COM10" (resolved through the port map) or a device path.
    bool OpenPort(const QString &name);
    bool ClosePort();
    void CloseIfOpen();
    bool IsOpen() const { return m_open; }
    // Why the last OpenPort failed, with the port number for a COM name.
    const PortStatus &OpenFailure() const { return m_openFailure; }
    // The first bytes read since the port was opened, at most kHeardLimit:
    // what a device that gave no radio's answer said instead.
    const QByteArray &Heard() const { return m_heard; }

    int WriteBytes(const quint8 *bytes, int count);
    int ReadBytes(quint8 *bytes, int count);

    bool Handshake(int tryLimit);
    bool Identify(quint8 ident[8]);
    bool ReadBlock(quint8 high, quint8 low, quint8 *destination);
    bool WriteBlock(quint8 high, quint8 low, const quint8 *source);
    bool WritePiece(quint8 high, quint8 low, int pieceIndex, const quint8 *blockData);
    bool SendEnd();
    bool ReadPasswordBlock(quint8 *destination);

    // Every byte written and read is recorded here while set (may be null).
    void SetTrace(WireTrace *trace) { m_trace = trace; }
    // Called when a written piece goes unanswered and is about to be sent
    // again, once per piece, so a long wait never passes in silence.
    void SetResendNotice(std::function<void()> notice) { m_resendNotice = std::move(notice); }
    const PortMap &Ports() const { return m_portMap; }
    void SetPortMap(PortMap portMap) { m_portMap = std::move(portMap); }

private:
    bool SendFrame(const quint8 *bytes, int count);
    bool ReceiveAck();
    bool ExchangeAck();
    void TakeRestOfReply();

    std::unique_ptr<SerialDevice> m_device;
    PortMap m_portMap;
    WireTrace *m_trace = nullptr;
    std::function<void()> m_resendNotice;
    PortStatus m_openFailure;
    QByteArray m_heard;
    bool m_open = false;
};

} // namespace talvex
