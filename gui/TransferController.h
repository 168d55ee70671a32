#pragma once

#include "gui/LinkWindow.h"
#include "link/TestThread.h"
#include "link/TransferWorker.h"

#include <QObject>
#include <QPointer>

namespace talvex::gui {

// Runs reads and writes of the radio for the main window: one worker for the
// program's life, a new thread for every job. The worker's calls arrive on
// its thread and are carried to the window's thread: notices as queued
// calls, questions as blocking queued calls, so the window answers them as
// it would a sent message while the worker waits.
class CTransferController : public QObject, public TransferOwner
{
    Q_OBJECT

public:
    explicit CTransferController(LinkWindow &window, QObject *parent = nullptr);
    ~CTransferController() override;

    // Starts a job on a copy of what it needs from the record; false while
    // another job runs.
    bool Start(TransferMode mode, const RadioData &data, const QString &rangeFile,
               const QString &portsFolder, WriteSafety safety = {});
    // True while the job's thread runs.
    bool IsBusy() const { return m_thread != nullptr; }
    // Bit n set: COMn can be opened now. Only while no job runs.
    quint32 ProbePorts(const QString &portsFolder);
    // Waits for a running job to end; for tests and for leaving the program.
    bool WaitForJob(int milliseconds);

    void Progress(int value) override;
    void RadioNotFound(const SearchSeen &seen) override;
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    bool AskRetry(TransferFailure failure, const SearchSeen &seen) override;
    void Resending() override;
    bool KeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void VerifyFailed(int address) override;
    void ReadDone(const RadioFound &found, const RadioImage &image) override;
    void ShowCompleted(TransferMode mode) override;

signals:
    void BusyChanged(bool busy);

private:
    template <typename Call> void Post(Call call);
    template <typename Call> void Ask(Call call);
    void OnThreadFinished();

    LinkWindow &m_window;
    CTransferWorker m_worker;
    CTestThread *m_thread = nullptr;
};

} // namespace talvex::gui
