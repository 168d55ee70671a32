// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/TransferThread.h"
#include "link/TransferWorker.h"

#include <QObject>
#include <QStringList>

namespace talvex::gui {

// Runs reads and writes of the radio for the main window: one worker for the
// program's life, a new thread for every job. It carries the worker's calls
// to the owner over to the window's thread, whatever they are: notices as
// queued calls, questions as blocking queued calls, so the owner answers
// them as it would a sent message while the worker waits.
class TransferController : public QObject, public OwnerCalls
{
    Q_OBJECT

public:
    explicit TransferController(QObject *parent = nullptr);
    ~TransferController() override;

    // Starts a job on a copy of what it needs from the record; `owner`
    // answers on this object's thread. False while another job runs.
    bool Start(TransferMode mode, TransferOwner &owner, const RadioData &data,
               const QString &rangeFile, const QStringList &portsFolders, WriteSafety safety = {});
    // True while the job's thread runs.
    bool IsBusy() const { return m_thread != nullptr; }
    // Waits for a running job to end; for tests and for leaving the program.
    bool WaitForJob(int milliseconds);

    void Post(std::function<void()> call) override;
    void Ask(const std::function<void()> &call) override;

signals:
    void BusyChanged(bool busy);

private:
    void OnThreadFinished();

    CTransferWorker m_worker;
    TransferThread *m_thread = nullptr;
};

} // namespace talvex::gui
