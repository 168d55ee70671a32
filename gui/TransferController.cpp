// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TransferController.h"

#include <QThread>

namespace talvex::gui {

TransferController::TransferController(QObject *parent)
    : QObject(parent), m_worker(SystemPortFactory())
{
}

TransferController::~TransferController()
{
    WaitForJob(-1);
}

bool TransferController::Start(TransferMode mode, TransferOwner &owner, const RadioData &data,
                               const QString &rangeFile, const QStringList &portsFolders,
                               WriteSafety safety)
{
    if (IsBusy())
        return false;
    m_worker.Init(&owner, &data, rangeFile, this);
    m_worker.SetPortMap(PortMap::FromFolders(portsFolders));
    m_worker.SetWriteSafety(safety);
    if (!m_worker.SetMode(mode))
        return false;
    m_thread = new TransferThread(&m_worker, this);
    connect(m_thread, &QThread::finished, this, &TransferController::OnThreadFinished);
    emit BusyChanged(true);
    m_thread->start();
    return true;
}

bool TransferController::WaitForJob(int milliseconds)
{
    if (!m_thread)
        return true;
    const bool ended = milliseconds < 0 ? m_thread->wait() : m_thread->wait(milliseconds);
    if (ended)
        OnThreadFinished();
    return ended;
}

void TransferController::OnThreadFinished()
{
    if (!m_thread)
        return;
    m_thread->deleteLater();
    m_thread = nullptr;
    emit BusyChanged(false);
}

// A notice: the owner handles it when this thread's event loop gets to it.
void TransferController::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// A question: the worker waits for the owner's answer. Notices posted
// before it are handled first, as they are queued ahead of it.
void TransferController::Ask(const std::function<void()> &call)
{
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

} // namespace talvex::gui
