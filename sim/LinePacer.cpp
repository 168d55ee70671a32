// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/LinePacer.h"

#include <algorithm>

namespace talvex::sim {

void LinePacer::Schedule(Timed *queue, qint64 *lineFreeAt, const QByteArray &bytes, qint64 atNs,
                         qint64 byteTimeNs)
{
    for (char byte : bytes) {
        *lineFreeAt = std::max(*lineFreeAt, atNs) + byteTimeNs;
        queue->emplace_back(quint8(byte), *lineFreeAt);
    }
}

void LinePacer::Arrive(const QByteArray &bytes, qint64 nowNs)
{
    Schedule(&m_received, &m_receiveLineFreeAt, bytes, nowNs, m_byteTimeNs);
}

std::optional<std::pair<quint8, qint64>> LinePacer::TakeReceived(qint64 nowNs)
{
    // Deadlines in a queue never decrease, so if the front byte is not due yet, none behind it is.
    if (m_received.empty() || m_received.front().second > nowNs)
        return std::nullopt;
    const auto byte = m_received.front();
    m_received.pop_front();
    return byte;
}

void LinePacer::Send(const QByteArray &bytes, qint64 atNs)
{
    Schedule(&m_sent, &m_sendLineFreeAt, bytes, atNs, m_byteTimeNs);
}

QByteArray LinePacer::TakeSendable(qint64 nowNs)
{
    QByteArray bytes;
    while (!m_sent.empty() && m_sent.front().second <= nowNs) {
        bytes.append(char(m_sent.front().first));
        m_sent.pop_front();
    }
    return bytes;
}

std::optional<qint64> LinePacer::NextDeadline() const
{
    std::optional<qint64> deadline;
    for (const Timed *queue : {&m_received, &m_sent}) {
        if (!queue->empty())
            deadline = std::min(deadline.value_or(queue->front().second), queue->front().second);
    }
    return deadline;
}

} // namespace talvex::sim
