#pragma once

#include <QThread>

namespace talvex {

class CTransferWorker;

// The thread one read or write of the radio runs on; it ends when the job
// has ended.
class CTestThread : public QThread
{
    Q_OBJECT

public:
    explicit CTestThread(CTransferWorker *worker, QObject *parent = nullptr)
        : QThread(parent), m_pWorker(worker)
    {
    }

protected:
    void run() override;

private:
    CTransferWorker *m_pWorker;
};

} // namespace talvex
