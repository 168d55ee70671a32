// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <deque>
#include <optional>
#include <utility>

namespace talvex::sim {

// Gives a pseudo-terminal, where bytes move at once, the speed of a serial
// line. A byte from the PC counts as received one byte time after the
// previous one finished (or after it arrived, on an idle line); the
// simulator's bytes leave one byte time apart. Deadlines are absolute
// times on a monotonic clock, so a late wake-up does not shift later bytes.
class LinePacer
{
public:
    // 9600 baud with one start, eight data and two stop bits; rounded up so
    // that the simulated line is never faster than a real one.
    static constexpr qint64 kRealtimeByteNs = (11 * 1'000'000'000LL + 9599) / 9600;

    // A byte time of 0 passes bytes on at once.
    explicit LinePacer(qint64 byteTimeNs) : m_byteTimeNs(byteTimeNs) {}

    void Arrive(const QByteArray &bytes, qint64 nowNs);
    // Takes the next received byte whose time has come, with that time.
    std::optional<std::pair<quint8, qint64>> TakeReceived(qint64 nowNs);

    // Queues bytes the simulator decided to send at `atNs`.
    void Send(const QByteArray &bytes, qint64 atNs);
    QByteArray TakeSendable(qint64 nowNs);

    // The earliest time at which a queued byte is due.
    std::optional<qint64> NextDeadline() const;
    int PendingReceived() const { return int(m_received.size()); }
    int PendingSent() const { return int(m_sent.size()); }

private:
    using Timed = std::deque<std::pair<quint8, qint64>>;

    static void Schedule(Timed *queue, qint64 *lineFreeAt, const QByteArray &bytes, qint64 atNs,
                         qint64 byteTimeNs);

    qint64 m_byteTimeNs;
    Timed m_received;
    Timed m_sent;
    qint64 m_receiveLineFreeAt = 0;
    qint64 m_sendLineFreeAt = 0;
};

} // namespace talvex::sim
