// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/UserIdentity.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#endif

namespace talvex {

namespace {

#ifdef Q_OS_UNIX
QString GroupName(gid_t id)
{
    // A gid with no group entry is shown by its number.
    const group *entry = getgrgid(id);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(id);
}

QStringList GroupNames(const std::vector<gid_t> &ids)
{
    QStringList names;
    for (gid_t id : ids)
        names.append(GroupName(id));
    // The primary group can also be among the supplementary ones, so it would otherwise appear
    // twice.
    names.removeDuplicates();
    return names;
}

QStringList LoginGroups()
{
    // The first call only counts the groups. A failing call (-1) is held at zero, so the vector
    // never gets a negative size.
    std::vector<gid_t> ids(std::max(getgroups(0, nullptr), 0));
    ids.resize(std::max(getgroups(int(ids.size()), ids.data()), 0));
    // getgroups need not list the process's own group, so the real group id is added, and
    // GroupNames drops any repeat.
    ids.push_back(getgid());
    return GroupNames(ids);
}

// getgrouplist says how many groups there are when the first guess is short.
QStringList ListedGroups(const QByteArray &name, gid_t primary)
{
    int count = 32;
    std::vector<gid_t> ids;
    for (;;) {
        ids.resize(std::size_t(count));
        const int previous = count;
        // On a short buffer, getgrouplist returns -1 and sets count to the number it needs, and
        // the loop retries with that size. If count did not grow, the call failed for some other
        // reason; no groups are given, which also ends the loop.
        if (getgrouplist(name.constData(), primary, ids.data(), &count) >= 0) {
            ids.resize(std::size_t(count));
            return GroupNames(ids);
        }
        if (count <= previous)
            return {};
    }
}
#endif

} // namespace

UserIdentity CurrentUser()
{
    UserIdentity user;
#ifdef Q_OS_UNIX
    // Super user is judged by the effective uid.
    user.superUser = geteuid() == 0;
    user.groups = LoginGroups();
    if (const passwd *entry = getpwuid(geteuid())) {
        const QByteArray name(entry->pw_name);
        user.name = QString::fromLocal8Bit(name);
        // The group file's list is known only when the user has a passwd entry. Otherwise
        // listedGroups stays empty and the name is the uid.
        user.listedGroups = ListedGroups(name, entry->pw_gid);
    } else {
        user.name = QString::number(geteuid());
    }
#else
    user.name = qEnvironmentVariable("USERNAME");
#endif
    return user;
}

} // namespace talvex
