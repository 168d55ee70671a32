// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/StopSignals.h"

#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace talvex::sim {

namespace {

// The write end of the signal pipe, global because the handler can reach nothing else; -1 while no
// pipe is installed.
volatile sig_atomic_t g_writeFd = -1;

// Uses only async-signal-safe calls: one byte written makes the read end readable for the poll
// loop, and errno is restored so the interrupted code never sees a value changed by write.
void OnStopSignal(int)
{
    const int savedErrno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = write(g_writeFd, &byte, 1);
    errno = savedErrno;
}

// Non-blocking so the handler can never block on a full pipe, and close-on-exec so child processes
// inherit neither end.
bool SetFlags(int fd)
{
    return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0 &&
           fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

// Nothing to undo unless Install got as far as creating the pipe; default handlers return before
// the write end closes.
StopSignals::~StopSignals()
{
    if (m_readFd < 0)
        return;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    g_writeFd = -1;
    close(m_readFd);
    close(m_writeFd);
}

bool StopSignals::Install(TalvexError *error)
{
    int fds[2];
    if (pipe(fds) != 0)
        return Fail(error, QStringLiteral("cannot create a pipe: %1").arg(strerror(errno)));
    m_readFd = fds[0];
    m_writeFd = fds[1];
    if (!SetFlags(m_readFd) || !SetFlags(m_writeFd))
        return Fail(error,
                    QStringLiteral("cannot set up the signal pipe: %1").arg(strerror(errno)));
    // Published before any handler is installed, so a signal arriving right after sigaction
    // already finds the pipe.
    g_writeFd = m_writeFd;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (sigaction(signal, &action, nullptr) != 0)
            return Fail(
                error,
                QStringLiteral("cannot catch signal %1: %2").arg(signal).arg(strerror(errno)));
    }
    return true;
}

} // namespace talvex::sim
