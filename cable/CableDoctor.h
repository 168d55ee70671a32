// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cable/CableReport.h"
#include "cable/UserIdentity.h"
#include "link/PortStatus.h"

#include <QString>

#include <functional>

namespace talvex {

// Where the cable check reads the system and for whom it judges: this
// system's own files by default, made-up trees in tests. The same files are
// read either way; only the folders change. Windows has none of these
// files: there the check asks the system's device list, and only `probe`
// counts.
struct CableSources
{
    QString sysfs = QStringLiteral("/sys");
    QString proc = QStringLiteral("/proc");
    // The device files (/dev) and udev's database and rules (see UdevFacts)
    // are read below this folder.
    QString root = QStringLiteral("/");
    QStringList portsFolders; // where ports.cfg is looked for, in order
    UserIdentity user;
    // Opens a device to see whether it can be used. Unset, or for a file
    // that is no device, the file's mode decides for `user`.
    std::function<PortStatus(const QString &location)> probe;

    // This system and its user, with ports.cfg looked for in `portsFolders`.
    static CableSources System(const QStringList &portsFolders);
    // Where the file of a device path is read: a path in /dev below the root.
    QString Located(const QString &path) const;
};

// Looks at every serial device and every COMn of ports.cfg (on Windows
// every COM port and USB-serial adapter) and says what keeps a cable from
// working.
CableReport ExamineCables(const CableSources &sources);

} // namespace talvex
