// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/FleetPlan.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace talvex {

// One fleet write: a radio per target of the plan, all at once, each result
// written to the plan's log (when it has one) and then reported, one result
// at a time. A radio is started only once its start row is in the log; once
// a row could not be written, no further radio starts.
class FleetJob
{
public:
    using FinishedCallback = std::function<void(int index, const FleetResult &result)>;
    using ProgressCallback = std::function<void(int index, int value)>;

    FleetJob(const RadioSession &session, FleetPlan plan);
    ~FleetJob();

    int Count() const { return int(m_radios.size()); }
    const FleetResult &Planned(int index) const { return m_radios[std::size_t(index)]->Planned(); }

    // Starts every radio. With `resume`, a radio whose last row in the log
    // passed with the same port, device, ID code and image is not touched:
    // it is reported as skipped (and logged so) before Start returns. The
    // callbacks come from the radios' threads.
    void Start(bool resume, FinishedCallback finished, ProgressCallback progress = {});
    void Wait();
    // False once a row could not be written to the log.
    bool LogKept() const;
    // When the log was not kept: why, which radios ended without their row
    // (with how they ended) and which were not started. After Wait.
    QString LogProblem() const;

private:
    QString PassedBefore(int index) const;
    bool BeginRadio(int index);
    void Report(int index, const FleetResult &result);

    // The radios end before the log that takes their rows.
    std::unique_ptr<FleetLog> m_log;
    std::vector<std::unique_ptr<FleetRadio>> m_radios;
    FinishedCallback m_finished;
    mutable QMutex m_reporting;
    QString m_logFault;        // why a row could not be written
    QStringList m_rowsMissing; // "COM1 (passed)"
    QStringList m_notStarted;
};

} // namespace talvex
