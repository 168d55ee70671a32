// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/FileInput.h"

#include "data/PrintableText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace talvex {

namespace {

// Returns false through Fail. Callers that give back an optional ignore this value and return
// nothing themselves.
bool CannotRead(TalvexError *error, const QString &path, const QString &reason)
{
    return Fail(error, QStringLiteral("Cannot read %1: %2.").arg(ShownPath(path), reason));
}

#ifdef Q_OS_UNIX

// Closes the descriptor on every way out.
class Descriptor
{
public:
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. O_NOCTTY keeps a terminal
    // from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of programs
    // started later. On failure m_fd is -1 and errno holds the reason.
    explicit Descriptor(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

enum class Kind
{
    Regular,
    Folder,
    Stream
};

// Anything that is neither a regular file nor a folder, such as a device, a pipe or a socket,
// counts as a stream.
Kind KindOf(const struct stat &status)
{
    if (S_ISREG(status.st_mode))
        return Kind::Regular;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Stream;
}

// What is open, or a stream when the system cannot tell: that is only
// read with a time limit.
Kind KindOf(int fd)
{
    struct stat status = {};
    return ::fstat(fd, &status) == 0 ? KindOf(status) : Kind::Stream;
}

// Opening a device may act on it (a serial port's lines change): only
// what is a regular file already gets opened.
bool IsRegularFile(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 &&
           KindOf(status) == Kind::Regular;
}

// Reads until the end, an error or `limit` bytes (`ended` set), or until a
// stream has nothing more for now.
bool ReadAvailable(int fd, qint64 limit, QByteArray &bytes, bool &ended, int &failure)
{
    // Each read asks for at most the room left below limit: with limit 613 the first read asks for
    // 613 bytes, not 16384.
    char buffer[16384];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(
            fd, buffer, size_t(std::min<qint64>(qint64(sizeof buffer), limit - bytes.size())));
        if (got > 0) {
            bytes.append(buffer, qsizetype(got));
        } else if (got == 0) {
            ended = true;
            return true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // EAGAIN means a non-blocking stream has nothing yet: `ended` stays false and the
            // caller polls again. EINTR only repeats the read.
            return true;
        } else if (errno != EINTR) {
            failure = errno;
            return false;
        }
    }
    // Reaching the limit counts as the end, so an endless device is read no further than limit
    // bytes.
    ended = true;
    return true;
}

// A pipe's reader opened without waiting sees "end" before any program
// has opened it for writing; poll() reports the pipe only once data or a
// writer's close came, so it is asked first, each time. A regular file is
// always ready.
bool ReadStream(int fd, const QString &path, qint64 limit, int silenceMs, QByteArray &bytes,
                TalvexError *error)
{
    bool ended = false;
    while (!ended) {
        pollfd wanted = {fd, POLLIN, 0};
        // With silenceMs 0, as ReadRegularFile passes, poll does not wait, and a regular file is
        // ready at once. With silenceMs 10000 the message says "10 seconds".
        const int ready = ::poll(&wanted, 1, silenceMs);
        // A signal that interrupts poll starts a new wait of the full silenceMs.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return CannotRead(error, path, qt_error_string(errno));
        if (ready == 0)
            return CannotRead(error, path,
                              QStringLiteral("nothing came from it for %1 seconds; it is a pipe "
                                             "or a device that no program writes to")
                                  .arg(silenceMs / 1000.0));
        int failure = 0;
        if (!ReadAvailable(fd, limit, bytes, ended, failure))
            return CannotRead(error, path, qt_error_string(failure));
    }
    return true;
}

#endif

// Whole units, rounded down: 1536 gives "1 KB", and 5 MB plus one byte gives "5 MB".
QString SizeText(qint64 bytes)
{
    constexpr qint64 kKb = 1024;
    if (bytes >= kKb * kKb)
        return QStringLiteral("%1 MB").arg(bytes / (kKb * kKb));
    if (bytes >= kKb)
        return QStringLiteral("%1 KB").arg(bytes / kKb);
    return QStringLiteral("%1 bytes").arg(bytes);
}

std::optional<QByteArray> AsUtf8(const QString &path, const QByteArray &bytes, TalvexError *error)
{
    // An encoding is reported from a byte order mark. A UTF-8 mark falls through, so the mark
    // stays in the bytes returned.
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        const QString text = decoder.decode(bytes);
        return text.toUtf8();
    }
    // The NUL check runs only on text that was not converted above, where UTF-16 without its mark
    // would otherwise pass as UTF-8.
    if (bytes.contains('\0')) {
        CannotRead(error, path,
                   QStringLiteral("it holds NUL bytes, so it is not text in UTF-8; it may be "
                                  "UTF-16 without a byte order mark: save it as UTF-8"));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadInputFile(const QString &path, qint64 maxBytes, TalvexError *error,
                                        int silenceMs)
{
    const qint64 limit = maxBytes + 1;
    QByteArray bytes;
#ifdef Q_OS_UNIX
    const Descriptor file(path);
    if (file.Fd() < 0) {
        CannotRead(error, path, qt_error_string(errno));
        return std::nullopt;
    }
    // Opening a folder read-only can succeed on Unix, so its kind is checked on the open
    // descriptor.
    if (KindOf(file.Fd()) == Kind::Folder) {
        CannotRead(error, path, QStringLiteral("it is a folder"));
        return std::nullopt;
    }
    if (!ReadStream(file.Fd(), path, limit, silenceMs, bytes, error))
        return std::nullopt;
    return bytes;
#else
    Q_UNUSED(silenceMs);
    const QFileInfo info(path);
    // A path that does not exist passes this check and then fails at the open below with the
    // system's reason.
    if (info.exists() && !info.isFile()) {
        CannotRead(error, path, QStringLiteral("it is not a regular file"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CannotRead(error, path, file.errorString());
        return std::nullopt;
    }
    bytes = file.read(limit);
    return bytes;
#endif
}

std::optional<QByteArray> ReadTextFile(const QString &path, qint64 maxBytes, const QString &kind,
                                       TalvexError *error)
{
    const std::optional<QByteArray> bytes = ReadInputFile(path, maxBytes, error);
    if (!bytes)
        return std::nullopt;
    // ReadInputFile returns up to maxBytes + 1 bytes, so a size above maxBytes means the file is
    // larger than allowed.
    if (bytes->size() > maxBytes) {
        CannotRead(error, path,
                   QStringLiteral("it is larger than %1, far larger than any %2")
                       .arg(SizeText(maxBytes), kind));
        return std::nullopt;
    }
    return AsUtf8(path, *bytes, error);
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
    // The path is checked with stat before any open, so a device is never opened. The descriptor
    // is checked again after opening, since by then the path may name something else.
    if (!IsRegularFile(path))
        return std::nullopt;
    const Descriptor file(path);
    QByteArray bytes;
    // With limit maxBytes, no wait and no error to fill, at most maxBytes bytes come back; any
    // failure gives nothing.
    if (file.Fd() < 0 || KindOf(file.Fd()) != Kind::Regular ||
        !ReadStream(file.Fd(), path, maxBytes, 0, bytes, nullptr))
        return std::nullopt;
    return bytes;
#else
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(maxBytes);
#endif
}

} // namespace talvex
