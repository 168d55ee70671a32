/*
 * Runs a transfer worker's whole job on its own Qt thread.
 */
#include "link/TestThread.h"

#include "link/TransferWorker.h"

namespace talvex {

void CTestThread::run()
{
    m_pWorker->Run();
}

} // namespace talvex
