// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/FakeSerialDevice.h"

#include <algorithm>
#include <cstring>

namespace talvex::test {

void FakeSerialDevice::QueueSilence(int reads)
{
    // Each empty reply makes exactly one later Read return 0 bytes.
    for (int i = 0; i < reads; ++i)
        m_replies.append(QByteArray());
}

QStringList FakeSerialDevice::Calls(const QString &kind) const
{
    // The kind must be the whole first word: Calls("close") returns both "close" and "close
    // refused", while "pause" matches "pause 700".
    const QString prefix = kind + QLatin1Char(' ');
    QStringList matching;
    for (const QString &call : m_calls) {
        if (call == kind || call.startsWith(prefix))
            matching.append(call);
    }
    return matching;
}

QString FakeSerialDevice::Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

bool FakeSerialDevice::Open(const QString &systemLocation)
{
    // Logged even when refused, with " refused" added, so a test can see the attempt.
    m_calls.append(QStringLiteral("open ") + systemLocation +
                   (m_refuseOpen ? QStringLiteral(" refused") : QString()));
    m_open = !m_refuseOpen;
    // Kept on success too; LastOpenFailure reports it as the failing device.
    m_lastLocation = systemLocation;
    return m_open;
}

PortStatus FakeSerialDevice::LastOpenFailure() const
{
    PortStatus failure;
    failure.device = m_lastLocation;
    failure.state = m_refusal;
    // Any reason other than Busy, including the default Absent, gets the "refused" detail.
    failure.detail = m_refusal == PortStatus::State::Busy ? QStringLiteral("busy: scripted")
                                                          : QStringLiteral("refused: scripted");
    return failure;
}

bool FakeSerialDevice::Close()
{
    // Closing a port that is not open is logged as "close refused" and returns false.
    m_calls.append(m_open ? QStringLiteral("close") : QStringLiteral("close refused"));
    const bool wasOpen = m_open;
    m_open = false;
    return wasOpen;
}

void FakeSerialDevice::SetTimeouts(const SerialTimeouts &t)
{
    m_calls.append(QStringLiteral("timeouts %1 %2 %3 %4 %5")
                       .arg(t.readInterval)
                       .arg(t.readTotalPerByte)
                       .arg(t.readTotalConstant)
                       .arg(t.writeTotalPerByte)
                       .arg(t.writeTotalConstant));
}

void FakeSerialDevice::PurgeInput()
{
    m_calls.append(QStringLiteral("purge"));
}

int FakeSerialDevice::Write(const quint8 *bytes, int count)
{
    // With a limit of 2 and count 4, only 2 bytes are taken and logged; a limit of 0 logs "write
    // none" and returns 0.
    const int written = m_writeLimit < 0 ? count : std::min(count, m_writeLimit);
    const QByteArray taken(reinterpret_cast<const char *>(bytes), written);
    m_calls.append(QStringLiteral("write ") + (written > 0 ? Hex(taken) : QStringLiteral("none")));
    return written;
}

int FakeSerialDevice::Read(quint8 *bytes, int count)
{
    // Each Read consumes one whole reply: with count 1 and a reply of 06 07, only 06 is given and
    // 07 is lost, not kept for the next read.
    const QByteArray reply = m_replies.isEmpty() ? QByteArray() : m_replies.takeFirst();
    const int given = std::min(count, int(reply.size()));
    std::memcpy(bytes, reply.constData(), size_t(given));
    m_calls.append(QStringLiteral("read %1 -> %2")
                       .arg(count)
                       .arg(given > 0 ? Hex(reply.first(given)) : QStringLiteral("none")));
    return given;
}

void FakeSerialDevice::Pause(int milliseconds)
{
    // Only records the pause and never waits, so scripted exchanges run without delay.
    m_calls.append(QStringLiteral("pause %1").arg(milliseconds));
}

} // namespace talvex::test
