// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace talvex::test {

// Runs talvex-radiosim for the length of a test: starts it with the given
// arguments, waits for the device path it prints, and stops it with SIGTERM
// when destroyed.
class RadioSimProcess
{
public:
    explicit RadioSimProcess(const QStringList &arguments, int startTimeoutMs = 20000);
    ~RadioSimProcess();
    RadioSimProcess(const RadioSimProcess &) = delete;
    RadioSimProcess &operator=(const RadioSimProcess &) = delete;

    // True once the simulator has printed its device path.
    bool IsReady() const { return !m_devicePath.isEmpty(); }
    QString DevicePath() const { return m_devicePath; }

    // Sends SIGTERM and waits; the exit code, or -1 if it crashed or hung.
    int Stop();
    QByteArray StandardError() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QString m_devicePath;
};

} // namespace talvex::test
