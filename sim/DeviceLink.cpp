// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/DeviceLink.h"

#include <QFile>
#include <QFileInfo>

namespace talvex::sim {

DeviceLink::~DeviceLink()
{
    // An empty path means Create never succeeded; otherwise the link is removed only while it
    // still points at the target it was created with.
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_target)
        QFile::remove(m_linkPath);
}

bool DeviceLink::Create(const QString &linkPath, const QString &target, TalvexError *error)
{
    const QFileInfo existing(linkPath);
    // A symbolic link here, even one whose target is gone, is replaced; any other existing entry
    // is refused and left untouched.
    if (existing.isSymLink()) {
        if (!QFile::remove(linkPath))
            return Fail(error, QStringLiteral("cannot replace the link %1").arg(linkPath));
    } else if (existing.exists()) {
        return Fail(error, QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath));
    }
    if (!QFile::link(target, linkPath))
        return Fail(error, QStringLiteral("cannot create the link %1").arg(linkPath));
    m_linkPath = linkPath;
    m_target = target;
    return true;
}

} // namespace talvex::sim
