// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/RadioSimProcess.h"

#include <QDeadlineTimer>

namespace talvex::test {

namespace {
// How long Stop waits after SIGTERM before it kills the process.
constexpr int kStopTimeoutMs = 10000;
} // namespace

RadioSimProcess::RadioSimProcess(const QStringList &arguments, int startTimeoutMs)
{
    m_process.start(QStringLiteral(TALVEX_RADIOSIM), arguments);
    const QDeadlineTimer deadline(startTimeoutMs);
    // Loops because a wake-up may bring only part of a line; gives up early once the simulator has
    // exited, for example on a usage error.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    // With no line, the device path stays empty and IsReady reports false.
    if (m_process.canReadLine())
        m_devicePath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

RadioSimProcess::~RadioSimProcess()
{
    Stop();
}

int RadioSimProcess::Stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kStopTimeoutMs)) {
            m_process.kill();
            // Waits again after the kill so that the process is reaped; a hang counts as -1.
            m_process.waitForFinished();
            return -1;
        }
    }
    // Also reached when the process had already exited; a crash gives -1 instead of an exit code.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace talvex::test
