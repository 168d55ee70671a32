// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvex {

// A program that has a device open.
struct DeviceHolder
{
    qint64 pid = 0;
    QString name; // the process's command name

    bool operator==(const DeviceHolder &) const = default;
};

// The running processes and the files each has open, from a proc tree
// (/proc/PID/comm and the links in /proc/PID/fd). Processes of other users
// whose open files may not be read count as running, holding nothing.
class ProcessTable
{
public:
    static ProcessTable Read(const QString &procRoot);

    // A process whose command name starts with `name` runs.
    bool Runs(const QString &name) const;
    // The processes that have any of these paths open, each once.
    QList<DeviceHolder> Holders(const QStringList &paths) const;

private:
    QList<DeviceHolder> m_processes;
    QHash<QString, QList<DeviceHolder>> m_openFiles; // link target -> processes
};

} // namespace talvex
