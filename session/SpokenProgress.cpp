// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SpokenProgress.h"

namespace talvex {

void SpokenProgress::Restart(qint64 nowMs)
{
    m_next = kStep;
    m_saidAtMs = nowMs;
}

bool SpokenProgress::Due(int percent, qint64 nowMs)
{
    constexpr int kFull = 100;
    if (percent < m_next || percent >= kFull || nowMs - m_saidAtMs < kPauseMs)
        return false;
    // The next threshold is the quarter above percent: after 30 is said, m_next becomes (30/25 +
    // 1) x 25 = 50, so 45 stays silent.
    m_next = (percent / kStep + 1) * kStep;
    m_saidAtMs = nowMs;
    return true;
}

} // namespace talvex
