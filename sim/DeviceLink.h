// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QString>

namespace talvex::sim {

// A symbolic link to the terminal device that lives as long as this object,
// giving tests and users a fixed name for a device path that changes.
class DeviceLink
{
public:
    DeviceLink() = default;
    DeviceLink(const DeviceLink &) = delete;
    DeviceLink &operator=(const DeviceLink &) = delete;
    // Removes the link unless someone has pointed it elsewhere meanwhile.
    ~DeviceLink();

    // Replaces an existing symbolic link; refuses to replace anything else.
    bool Create(const QString &linkPath, const QString &target, TalvexError *error);

private:
    QString m_linkPath;
    QString m_target;
};

} // namespace talvex::sim
