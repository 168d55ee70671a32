// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/FleetLog.h"
#include "frame/FleetWrite.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

namespace talvex {

// One fleet write: a radio per target, all at once, each result written to
// the log (when there is one) and then reported, one result at a time.
class FleetJob
{
public:
    using FinishedCallback = std::function<void(int index, const FleetResult &result)>;
    using ProgressCallback = std::function<void(int index, int value)>;

    FleetJob(const RadioSession &session, const QList<FleetTarget> &targets,
             const FleetOptions &options);
    ~FleetJob();

    int Count() const { return int(m_radios.size()); }
    const FleetResult &Planned(int index) const { return m_radios[std::size_t(index)]->Planned(); }

    // Starts every radio. With `resume`, a radio whose last row in the log
    // passed with the same port, device, ID code and image is not touched:
    // it is reported as skipped (and logged so) before Start returns. The
    // callbacks come from the radios' threads.
    void Start(FleetLog *log, bool resume, FinishedCallback finished,
               ProgressCallback progress = {});
    void Wait();
    // False once a row could not be written to the log.
    bool LogKept() const { return m_logKept; }

private:
    void Report(int index, const FleetResult &result);

    std::vector<std::unique_ptr<FleetRadio>> m_radios;
    FleetLog *m_log = nullptr;
    FinishedCallback m_finished;
    QMutex m_reporting;
    bool m_logKept = true;
};

} // namespace talvex
