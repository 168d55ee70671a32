// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace talvex {

// When a job's percentage is worth saying aloud: from each quarter on, and
// never sooner than a pause after the last thing said, so that the speech
// keeps up with a fast radio instead of queueing behind it. The end of a
// phase is told by what follows it, so 100 is never said.
class SpokenProgress
{
public:
    static constexpr int kStep = 25;
    static constexpr qint64 kPauseMs = 1000;

    // Something was said at `nowMs` (a phase's start): the count starts again.
    void Restart(qint64 nowMs);
    // True when `percent` is to be said now; it then counts as said.
    bool Due(int percent, qint64 nowMs);

private:
    int m_next = kStep;
    qint64 m_saidAtMs = 0;
};

} // namespace talvex
