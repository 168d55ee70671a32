// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TransferThread.h"

#include "link/TransferWorker.h"

namespace talvex {

void TransferThread::run()
{
    m_worker->Run();
}

} // namespace talvex
