// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThread>

namespace talvex {

class CTransferWorker;

// The thread one read or write of the radio runs on; it ends when the job
// has ended.
class TransferThread : public QThread
{
    Q_OBJECT

public:
    explicit TransferThread(CTransferWorker *worker, QObject *parent = nullptr)
        : QThread(parent), m_worker(worker)
    {
    }

protected:
    void run() override;

private:
    CTransferWorker *m_worker;
};

} // namespace talvex
