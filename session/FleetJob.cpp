// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FleetJob.h"

#include "data/PrintableText.h"

#include <QDateTime>

namespace talvex {

// One FleetRadio per target, in plan order, so a radio's index in m_radios is its target's index.
FleetJob::FleetJob(const RadioSession &session, FleetPlan plan) : m_log(std::move(plan.log))
{
    for (const FleetTarget &target : plan.targets)
        m_radios.push_back(std::make_unique<FleetRadio>(session, target, plan.options));
}

FleetJob::~FleetJob()
{
    // Waits for every radio before the members go, because each radio's result callback captures
    // `this`.
    Wait();
}

void FleetJob::Start(bool resume, FinishedCallback finished, ProgressCallback progress)
{
    // Stored before any radio starts, since BeginRadio and Report call it, Report also from the
    // radios' own threads.
    m_finished = std::move(finished);
    for (int index = 0; index < Count(); ++index) {
        FleetRadio &radio = *m_radios[std::size_t(index)];
        // Only a resumed job asks the log; a radio the log shows as passed is reported as skipped,
        // with the time it passed, and is not started.
        const QString passedAt = resume ? PassedBefore(index) : QString();
        if (!passedAt.isEmpty()) {
            FleetResult skipped = radio.Planned();
            skipped.passedAt = passedAt;
            skipped.time = QDateTime::currentDateTime().toString(Qt::ISODate);
            Report(index, skipped);
            continue;
        }
        // After a failed start row, BeginRadio has already reported NotStarted; since m_logFault
        // stays set, every later radio is refused the same way.
        if (!BeginRadio(index))
            continue;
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

bool FleetJob::LogKept() const
{
    const QMutexLocker lock(&m_reporting);
    return m_logFault.isEmpty();
}

QString FleetJob::LogProblem() const
{
    const QMutexLocker lock(&m_reporting);
    // The parts are joined as "FAULT; written without their row in it: PORT (WORD); not started:
    // PORT".
    QString text = m_logFault;
    if (!m_rowsMissing.isEmpty())
        text += QStringLiteral("; written without their row in it: ") +
                m_rowsMissing.join(QStringLiteral(", "));
    if (!m_notStarted.isEmpty())
        text += QStringLiteral("; not started: ") + m_notStarted.join(QStringLiteral(", "));
    return text;
}

// The radios started before this one append their rows to the log as
// they end, on their own threads.
QString FleetJob::PassedBefore(int index) const
{
    // Locked because radios already started append to the log from their threads.
    const QMutexLocker lock(&m_reporting);
    return m_log ? m_log->PassedBefore(Planned(index)) : QString();
}

// The start row goes to the disk before a byte goes to the radio, so that a
// job cut short leaves no touched radio whose last row says it passed.
bool FleetJob::BeginRadio(int index)
{
    const QMutexLocker lock(&m_reporting);
    FleetResult result = Planned(index);
    TalvexError error;
    // Once the log has failed, no further radio starts, even if a later append would succeed.
    if (m_logFault.isEmpty() && (!m_log || m_log->Append(result.StartRow(), &error)))
        return true;
    if (m_logFault.isEmpty())
        m_logFault = error.message;
    result.outcome = TransferOutcome::NotStarted;
    result.problem = m_logFault;
    result.time = QDateTime::currentDateTime().toString(Qt::ISODate);
    m_notStarted.append(EscapeControls(result.target.port));
    m_finished(index, result);
    return false;
}

void FleetJob::Report(int index, const FleetResult &result)
{
    const QMutexLocker lock(&m_reporting);
    TalvexError error;
    // Without a log, every result passes straight to m_finished.
    if (!m_log || m_log->Append(result.LogRow(), &error)) {
        m_finished(index, result);
        return;
    }
    if (m_logFault.isEmpty())
        m_logFault = error.message;
    FleetResult unlogged = result;
    // rowMissing tells the caller that the result is not in the log; skipped radios are marked too
    // but are left out of m_rowsMissing.
    unlogged.rowMissing = true;
    if (!result.Skipped())
        m_rowsMissing.append(QStringLiteral("%1 (%2)").arg(EscapeControls(result.target.port),
                                                           result.OutcomeWord()));
    m_finished(index, unlogged);
}

} // namespace talvex
