// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

namespace talvex::sim {

// Turns SIGINT, SIGTERM and SIGHUP into a readable pipe, so that the poll
// loop notices them without a race and the program can save and clean up.
class StopSignals
{
public:
    StopSignals() = default;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;
    ~StopSignals();

    bool Install(TalvexError *error);
    // Becomes readable once a stop signal arrived.
    int Fd() const { return m_readFd; }

private:
    int m_readFd = -1;
    int m_writeFd = -1;
};

} // namespace talvex::sim
