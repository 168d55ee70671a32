// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cable/UserIdentity.h"

#include <QFileDevice>
#include <QString>

namespace talvex {

// The device file of a serial device: who owns it and who may open it.
struct DeviceFile
{
    bool exists = false;
    bool characterDevice = false; // a real device, not a file standing in for one
    QString owner;
    QString group;
    QString mode; // as ls shows it: "crw-rw----"
    QFileDevice::Permissions permissions;

    // Joining the group would let a user open it.
    bool GroupMayOpen() const;
    // Whether the mode lets the user read and write it.
    bool LetsOpen(const UserIdentity &user) const;
};

// Reads the file at `location` without opening it.
DeviceFile ReadDeviceFile(const QString &location);

} // namespace talvex
