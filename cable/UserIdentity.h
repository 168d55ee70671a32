// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace talvex {

// Who is asking to open a device, as the permission check sees it.
struct UserIdentity
{
    QString name;
    bool superUser = false; // may open any device file
    QStringList groups;     // of this login
    // The groups the system's group list names the user in; one this login
    // does not have yet takes effect at the next login.
    QStringList listedGroups;
};

// The user running this program; on systems without users and groups in the
// POSIX sense only the name is known.
UserIdentity CurrentUser();

} // namespace talvex
