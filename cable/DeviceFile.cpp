// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/DeviceFile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace talvex {

namespace {

using Permission = QFileDevice::Permission;

// The read and write pair that each class of user needs; execute bits are not asked for.
constexpr QFileDevice::Permissions kOwnerReadWrite = Permission::ReadOwner | Permission::WriteOwner;
constexpr QFileDevice::Permissions kGroupReadWrite = Permission::ReadGroup | Permission::WriteGroup;
constexpr QFileDevice::Permissions kOtherReadWrite = Permission::ReadOther | Permission::WriteOther;

// The first letter of an ls mode: c for a character device, - for a file.
QChar TypeLetter(const QString &location, bool *characterDevice)
{
    *characterDevice = false;
#ifdef Q_OS_UNIX
    struct stat status = {};
    // stat follows symbolic links, so a link is judged by the file it points to; a failed stat
    // gives '?' and leaves characterDevice false.
    if (stat(QFile::encodeName(location).constData(), &status) != 0)
        return u'?';
    *characterDevice = S_ISCHR(status.st_mode);
    if (*characterDevice)
        return u'c';
    if (S_ISBLK(status.st_mode))
        return u'b';
    if (S_ISDIR(status.st_mode))
        return u'd';
    // Anything else, such as a socket or a pipe, shows as '?'.
    return S_ISREG(status.st_mode) ? u'-' : u'?';
#else
    // Without stat, every file reads as '-' and never counts as a character device.
    Q_UNUSED(location);
    return u'-';
#endif
}

QString ModeText(QChar type, QFileDevice::Permissions permissions)
{
    // The bits in ls order, owner then group then other: read and write for owner and group only
    // gives "crw-rw----" for a character device.
    const std::pair<Permission, char> bits[] = {
        {Permission::ReadOwner, 'r'}, {Permission::WriteOwner, 'w'}, {Permission::ExeOwner, 'x'},
        {Permission::ReadGroup, 'r'}, {Permission::WriteGroup, 'w'}, {Permission::ExeGroup, 'x'},
        {Permission::ReadOther, 'r'}, {Permission::WriteOther, 'w'}, {Permission::ExeOther, 'x'}};
    QString text(type);
    for (const auto &[bit, letter] : bits)
        text += permissions.testFlag(bit) ? QLatin1Char(letter) : QLatin1Char('-');
    return text;
}

} // namespace

bool DeviceFile::GroupMayOpen() const
{
    // Needs a known group name and both group read and group write; group read alone is not
    // enough.
    return !group.isEmpty() && (permissions & kGroupReadWrite) == kGroupReadWrite;
}

bool DeviceFile::LetsOpen(const UserIdentity &user) const
{
    // Only one class of bits decides: the owner's for the owner, else the group's for a member,
    // else the others'. An owner with r-- is refused even when the other bits allow rw.
    if (user.superUser)
        return true;
    QFileDevice::Permissions needed = kOtherReadWrite;
    if (owner == user.name)
        needed = kOwnerReadWrite;
    else if (user.groups.contains(group))
        needed = kGroupReadWrite;
    return (permissions & needed) == needed;
}

DeviceFile ReadDeviceFile(const QString &location)
{
    DeviceFile file;
    const QFileInfo info(location);
    file.exists = info.exists();
    if (!file.exists)
        return file;
    // An owner or group with no name shows its numeric id instead.
    file.owner = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
    file.group = info.group().isEmpty() ? QString::number(info.groupId()) : info.group();
    file.permissions = info.permissions();
    // TypeLetter also sets characterDevice while it reads the file type.
    file.mode = ModeText(TypeLetter(location, &file.characterDevice), file.permissions);
    return file;
}

} // namespace talvex
