#include "gui/TransferController.h"

#include "link/QtSerialDevice.h"

#include <QThread>

namespace talvex::gui {

CTransferController::CTransferController(LinkWindow &window, QObject *parent)
    : QObject(parent), m_window(window), m_worker([] {
          return std::make_unique<CCommPort>(std::make_unique<QtSerialDevice>(),
                                             PortMap::FromEntries({}));
      })
{
}

CTransferController::~CTransferController()
{
    WaitForJob(-1);
}

bool CTransferController::Start(TransferMode mode, const RadioData &data, const QString &rangeFile,
                                const QString &portsFolder, WriteSafety safety)
{
    if (IsBusy())
        return false;
    m_worker.Init(this, &data, rangeFile);
    m_worker.SetPortMap(PortMap::FromDirectory(portsFolder));
    m_worker.SetWriteSafety(safety);
    if (!m_worker.SetMode(mode))
        return false;
    m_thread = new CTestThread(&m_worker, this);
    connect(m_thread, &QThread::finished, this, &CTransferController::OnThreadFinished);
    emit BusyChanged(true);
    m_thread->start();
    return true;
}

quint32 CTransferController::ProbePorts(const QString &portsFolder)
{
    m_worker.SetPortMap(PortMap::FromDirectory(portsFolder));
    return m_worker.ProbePorts();
}

bool CTransferController::WaitForJob(int milliseconds)
{
    if (!m_thread)
        return true;
    const bool ended = milliseconds < 0 ? m_thread->wait() : m_thread->wait(milliseconds);
    if (ended)
        OnThreadFinished();
    return ended;
}

void CTransferController::OnThreadFinished()
{
    if (!m_thread)
        return;
    m_thread->deleteLater();
    m_thread = nullptr;
    emit BusyChanged(false);
}

// A notice: the window handles it when its event loop gets to it.
template <typename Call> void CTransferController::Post(Call call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// A question: the worker waits for the window's answer. Notices posted
// before it are handled first, as they are queued ahead of it.
template <typename Call> void CTransferController::Ask(Call call)
{
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, std::move(call), Qt::BlockingQueuedConnection);
}

void CTransferController::Progress(int value)
{
    Post([this, value] { m_window.OnLinkProgress(value); });
}

void CTransferController::RadioNotFound(const SearchSeen &seen)
{
    Post([this, seen] { m_window.OnRadioNotFound(seen); });
}

int CTransferController::CheckPassword(TransferMode mode, const RadioFound &found,
                                       RadioImage *image)
{
    int result = 0;
    Ask([&] { result = m_window.OnPasswordRequest(mode, found, image); });
    return result;
}

bool CTransferController::AskRetry(TransferFailure failure, const SearchSeen &seen)
{
    bool retry = false;
    Ask([&] { retry = m_window.AskRetry(failure, seen); });
    return retry;
}

void CTransferController::Resending()
{
    Post([this] { m_window.OnResending(); });
}

bool CTransferController::KeepBackup(const RadioFound &found, const RadioImage &radio)
{
    bool keep = false;
    Ask([&] { keep = m_window.OnKeepBackup(found, radio); });
    return keep;
}

void CTransferController::VerifyFailed(int address)
{
    Post([this, address] { m_window.OnVerifyFailed(address); });
}

void CTransferController::ReadDone(const RadioFound &found, const RadioImage &image)
{
    Post([this, found, image] { m_window.OnReadDone(found, image); });
}

void CTransferController::ShowCompleted(TransferMode mode)
{
    Ask([&] { m_window.ShowCompleted(mode); });
}

} // namespace talvex::gui
