// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialDevice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvex::test {

// A scripted serial device. It records every call as one line of text, in
// order, and answers each Read with the next scripted reply:
//   "open /dev/ttyUSB0"  "open /dev/x refused"  "close"  "close refused"
//   "timeouts 0 0 2000 2000 2"  "purge"  "pause 700"
//   "write 52 07 C0 40"  "read 68 -> 57 07 C0 40 ..."  "read 1 -> none"
// A reply longer than the read asks for is cut; no reply left means silence.
class FakeSerialDevice : public SerialDevice
{
public:
    // A reply for the next read; an empty one is a read without an answer.
    void QueueReply(const QByteArray &reply) { m_replies.append(reply); }
    void QueueSilence(int reads = 1);
    void RefuseOpen(bool refuse = true) { m_refuseOpen = refuse; }
    // Refuses every open from now on, for the given reason.
    void RefuseOpen(PortStatus::State reason)
    {
        m_refuseOpen = true;
        m_refusal = reason;
    }
    // Every write from now on takes at most this many bytes (-1: all).
    void LimitWrites(int maxBytes) { m_writeLimit = maxBytes; }

    const QStringList &Calls() const { return m_calls; }
    // Only the calls whose line starts with the given word ("write", "pause").
    QStringList Calls(const QString &kind) const;
    void ClearCalls() { m_calls.clear(); }
    bool IsOpen() const { return m_open; }
    int RepliesLeft() const { return int(m_replies.size()); }

    static QString Hex(const QByteArray &bytes);

    bool Open(const QString &systemLocation) override;
    PortStatus LastOpenFailure() const override;
    bool Close() override;
    void SetTimeouts(const SerialTimeouts &timeouts) override;
    void PurgeInput() override;
    int Write(const quint8 *bytes, int count) override;
    int Read(quint8 *bytes, int count) override;
    void Pause(int milliseconds) override;

private:
    QStringList m_calls;
    QList<QByteArray> m_replies;
    bool m_refuseOpen = false;
    PortStatus::State m_refusal = PortStatus::State::Absent;
    QString m_lastLocation;
    bool m_open = false;
    int m_writeLimit = -1;
};

} // namespace talvex::test
