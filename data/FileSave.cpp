// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileSave.h"

#include "data/PrintableText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace talvex {

namespace {

bool CannotSave(TalvexError *error, const QString &path, const QString &reason)
{
    const QString text = QFileInfo::exists(path)
                             ? QStringLiteral("Cannot save %1: %2. The file was left as it was.")
                             : QStringLiteral("Cannot save %1: %2.");
    return Fail(error, text.arg(ShownPath(path), reason));
}

bool Refuse(TalvexError *error, const QString &path, const QString &reason)
{
    return Fail(
        error,
        QStringLiteral("Cannot save %1: %2; nothing was written.").arg(ShownPath(path), reason));
}

// The data must be on the disk before the file counts as saved: a disk
// that runs full can refuse it only now.
bool SyncToDisk(QFileDevice &file, QString *reason)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        *reason = qt_error_string(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(reason);
#endif
    return true;
}

// Unbuffered, so that the system's answer to every write is seen here and
// not lost in a flush on closing.
constexpr QIODevice::OpenMode kUnbuffered = QIODevice::Unbuffered;

// A write the disk takes only in part is followed by one for the rest,
// which then fails with the system's reason.
bool WriteAll(QFileDevice &file, const QByteArray &bytes, QString *reason)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            *reason = file.errorString();
            return false;
        }
        done += qsizetype(written);
    }
    return true;
}

} // namespace

bool CheckSaveTarget(const QString &path, TalvexError *error)
{
    const QFileInfo target(path);
    if (target.isDir())
        return Refuse(error, path, QStringLiteral("it is a folder"));
    if (target.exists() && !target.isFile())
        return Refuse(error, path,
                      QStringLiteral("it is a device, a pipe or a socket, not a regular file, "
                                     "and a save does not replace such a file"));
    return true;
}

bool SaveFileContents(const QString &path, const QByteArray &bytes, TalvexError *error)
{
    if (!CheckSaveTarget(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | kUnbuffered))
        return CannotSave(error, path, file.errorString());
    QString reason;
    if (WriteAll(file, bytes, &reason) && SyncToDisk(file, &reason)) {
        if (file.commit())
            return true;
        reason = file.errorString();
    }
    file.cancelWriting();
    return CannotSave(error, path, reason);
}

bool AppendFileContents(const QString &path, const QByteArray &bytes, TalvexError *error)
{
    if (!CheckSaveTarget(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::Append | kUnbuffered))
        return CannotSave(error, path, file.errorString());
    const qint64 before = file.size();
    QString reason;
    if (WriteAll(file, bytes, &reason) && SyncToDisk(file, &reason))
        return true;
    file.resize(before);
    return CannotSave(error, path, reason);
}

} // namespace talvex
