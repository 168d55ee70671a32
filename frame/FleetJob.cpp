// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/FleetJob.h"

#include <QDateTime>

namespace talvex {

FleetJob::FleetJob(const RadioSession &session, const QList<FleetTarget> &targets,
                   const FleetOptions &options)
{
    for (const FleetTarget &target : targets)
        m_radios.push_back(std::make_unique<FleetRadio>(session, target, options));
}

// Waiting here keeps the radios' threads from calling Report on a job that is already destroyed.
FleetJob::~FleetJob()
{
    Wait();
}

void FleetJob::Start(FleetLog *log, bool resume, FinishedCallback finished,
                     ProgressCallback progress)
{
    // The log and the callback are stored before any radio starts, since a radio's thread may
    // report at once.
    m_log = log;
    m_finished = std::move(finished);
    for (int index = 0; index < Count(); ++index) {
        FleetRadio &radio = *m_radios[std::size_t(index)];
        const QString passedAt = resume && log ? log->PassedBefore(radio.Planned()) : QString();
        // A skipped radio is reported on the calling thread, through Report, so it is also logged;
        // the other radios report from their own threads.
        if (!passedAt.isEmpty()) {
            FleetResult skipped = radio.Planned();
            skipped.passedAt = passedAt;
            skipped.time = QDateTime::currentDateTime().toString(Qt::ISODate);
            Report(index, skipped);
            continue;
        }
        radio.Start([this, index](const FleetResult &result) { Report(index, result); },
                    [progress, index](int value) {
                        if (progress)
                            progress(index, value);
                    });
    }
}

void FleetJob::Wait()
{
    for (auto &radio : m_radios)
        radio->Wait();
}

void FleetJob::Report(int index, const FleetResult &result)
{
    // One lock covers both the log row and the callback, so results from several threads never
    // interleave. A failed append clears m_logKept for good.
    const QMutexLocker lock(&m_reporting);
    if (m_log && !m_log->Append(result))
        m_logKept = false;
    m_finished(index, result);
}

} // namespace talvex
