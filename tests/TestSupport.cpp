// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace talvex::test {

// QFAIL records the failure and returns only from this helper, so the calling test goes on to its
// next line; a test that must stop has to check for the failure itself.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QFAIL(qPrintable("cannot write " + path));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// alike in the tests that use this.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString AssetsDir()
{
    // TALVEX_SOURCE_DIR is a string literal fixed at build time; it is joined to "/assets" by
    // literal concatenation.
    return QStringLiteral(TALVEX_SOURCE_DIR "/assets");
}

ProcessResult RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                         int timeoutMs, const std::optional<QByteArray> &input)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    // Closing the write channel after the bytes gives the child an end of input; a program that
    // reads standard input to its end would otherwise wait until the timeout.
    if (input) {
        process.write(*input);
        process.closeWriteChannel();
    }
    ProcessResult result;
    // On timeout the child is killed and reaped before returning; the result keeps exitCode -1 and
    // empty output, the same as a crash.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash also maps to -1, so an exitCode of 0 means the program returned 0 normally.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

bool MakeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool MakeNullDevice(const QString &path)
{
    // The node gets the character device numbers major 1, minor 3 named by these constants; mknod
    // of a character device needs privilege, so ordinary users get false.
    constexpr unsigned kMemoryMajor = 1;
    constexpr unsigned kNullMinor = 3;
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666,
                   makedev(kMemoryMajor, kNullMinor)) == 0;
}

TinyTmpfs::TinyTmpfs(int kibibytes)
{
    // For example, 64 gives the option string "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
    // The mount is tried only when the temporary folder exists; m_mounted records success so that
    // the destructor unmounts only what this object mounted.
    m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(),
                                           "tmpfs", 0, options.constData()) == 0;
}

TinyTmpfs::~TinyTmpfs()
{
    // MNT_DETACH unmounts even while files are still open; it runs before m_dir is destroyed, so
    // the folder is then removed from the disk beneath rather than from the tmpfs.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

FullDisk::FullDisk(const QMap<QString, QByteArray> &files)
{
    // Without a mount nothing is written, so no file or filler lands on the real disk.
    if (!Ready())
        return;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        WriteFile(Path(file.key()), file.value());
    // The filler is written after the given files so they keep their full contents; writing
    // 4096-byte blocks until write returns 0 or -1 uses every free block.
    const int filler =
        ::open(QFile::encodeName(Path("filler")).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const QByteArray block(4096, '\0');
    while (::write(filler, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(filler);
}

QMap<QString, QByteArray> FullDisk::Files() const
{
    QMap<QString, QByteArray> files;
    const QDir dir(m_disk.Folder());
    // Hidden entries are listed too, so a dot-file left behind by a failed save shows up in the
    // comparison.
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String("filler"))
            files.insert(name, ReadFile(dir.filePath(name)));
    }
    return files;
}

QString PdfText(const QString &path, int page)
{
    QStringList args;
    // A page of 0 or less passes no -f/-l range, so pdftotext converts the whole document.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The output file "-" sends the text to standard output, which RunProgram collects.
    args << path << QStringLiteral("-");
    const ProcessResult result = RunProgram(QStringLiteral("pdftotext"), args, QString());
    if (result.exitCode != 0)
        qWarning("pdftotext (poppler-utils) failed on %s: %s", qPrintable(path),
                 result.err.constData());
    return QString::fromUtf8(result.out);
}

CliFolder::CliFolder()
{
    // Cli runs in this folder, so the copy sits in its working directory.
    QFile::copy(AssetsDir() + "/lang.csv", Path("lang.csv"));
}

ProcessResult CliFolder::Cli(const QStringList &arguments,
                             const std::optional<QByteArray> &input) const
{
    // 120000 ms allows each CLI run two minutes.
    return RunProgram(TALVEX_CLI, arguments, m_dir.path(), 120000, input);
}

} // namespace talvex::test
