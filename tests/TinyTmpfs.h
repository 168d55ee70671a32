// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace talvex::test {

// A file system of a few pages, mounted on a temporary folder for as long as
// this object lives: a disk that fills up on cue. Mounting needs root; a
// test that gets no mount skips.
class TinyTmpfs
{
public:
    explicit TinyTmpfs(int kibibytes)
    {
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
        m_mounted = m_dir.isValid() && ::mount("tmpfs", m_dir.path().toLocal8Bit().constData(),
                                               "tmpfs", 0, options.constData()) == 0;
    }
    ~TinyTmpfs()
    {
        if (m_mounted)
            ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs &) = delete;
    TinyTmpfs &operator=(const TinyTmpfs &) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace talvex::test
