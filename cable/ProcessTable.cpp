// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/ProcessTable.h"

#include "data/FileInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace talvex {

namespace {

// A command name holds 15 bytes; more is no process's.
constexpr qint64 kLongestCommandName = 256;

QString CommandName(const QString &processDir)
{
    // Reads at most kLongestCommandName bytes of comm and trims the trailing newline; when the
    // read gives nothing, the name is empty.
    const std::optional<QByteArray> comm =
        ReadRegularFile(processDir + QStringLiteral("/comm"), kLongestCommandName);
    return comm ? QString::fromLocal8Bit(*comm).trimmed() : QString();
}

// The targets of a process's descriptor links; a socket's or pipe's target
// is no path and matches no device.
QStringList OpenFiles(const QString &processDir)
{
    QStringList targets;
    // System keeps the descriptor links in the listing; an fd folder that cannot be read, as for
    // another user's process, gives no links.
    QDirIterator links(processDir + QStringLiteral("/fd"),
                       QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (links.hasNext()) {
        const QFileInfo link(links.next());
        // Targets are later compared as plain text with device paths, so a holder is found only
        // under the exact path its link names.
        const QString target = link.symLinkTarget();
        if (!target.isEmpty())
            targets.append(target);
    }
    return targets;
}

} // namespace

ProcessTable ProcessTable::Read(const QString &procRoot)
{
    ProcessTable table;
    const QDir root(procRoot);
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Only numeric folder names are taken as processes; names such as self are skipped.
        if (!numeric)
            continue;
        const QString processDir = root.filePath(entry);
        const DeviceHolder process{pid, CommandName(processDir)};
        table.m_processes.append(process);
        // A process that holds one path through several descriptors is listed under it once per
        // descriptor; Holders drops the repeats.
        for (const QString &target : OpenFiles(processDir))
            table.m_openFiles[target].append(process);
    }
    return table;
}

bool ProcessTable::Runs(const QString &name) const
{
    // A prefix match on the command name, so a name also matches any longer command name that
    // begins with it.
    return std::any_of(m_processes.begin(), m_processes.end(),
                       [&](const DeviceHolder &process) { return process.name.startsWith(name); });
}

// Keeps the first-seen order across paths and lists a process once even if it holds several of the
// paths, judged by equal pid and name.
QList<DeviceHolder> ProcessTable::Holders(const QStringList &paths) const
{
    QList<DeviceHolder> holders;
    for (const QString &path : paths) {
        for (const DeviceHolder &holder : m_openFiles.value(path)) {
            if (!holders.contains(holder))
                holders.append(holder);
        }
    }
    return holders;
}

} // namespace talvex
