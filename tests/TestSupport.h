// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace talvex::test {

// Writes bytes to a file, creating or replacing it; fails the test on error.
void WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

// The committed assets folder (lang.csv and friends).
QString AssetsDir();

struct ProcessResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end in the given working directory; `input`, when
// given, is its standard input, a pipe closed after it.
ProcessResult RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                         int timeoutMs = 120000, const std::optional<QByteArray> &input = {});

// A named pipe; a copy of the null device (root only). False when the
// system refuses.
bool MakeFifo(const QString &path);
bool MakeNullDevice(const QString &path);

// A file system of a few kibibytes, mounted on a temporary folder for as
// long as this object lives: a disk that fills up on cue. Only root may
// mount it: Mounted() is false where it cannot be made, and the test skips.
class TinyTmpfs
{
public:
    explicit TinyTmpfs(int kibibytes);
    ~TinyTmpfs();
    TinyTmpfs(const TinyTmpfs &) = delete;
    TinyTmpfs &operator=(const TinyTmpfs &) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// A folder on a 64 KB file system filled to its last byte, for saves that
// must fail without harm. Ready() is false where it cannot be mounted.
class FullDisk
{
public:
    // `files` are written into it before the rest is filled.
    explicit FullDisk(const QMap<QString, QByteArray> &files = {});

    bool Ready() const { return m_disk.Mounted(); }
    QString Path(const QString &name) const { return m_disk.Path(name); }
    // Each file but the filler, with its bytes: what a failed save must leave.
    QMap<QString, QByteArray> Files() const;

private:
    TinyTmpfs m_disk{64};
};

// The text of a PDF file as a reader copies it, from pdftotext
// (poppler-utils): page `page` alone, or every page when it is 0; each page
// ends in a form feed. Empty, with a warning, when pdftotext fails.
QString PdfText(const QString &path, int page = 0);

// A temporary folder with the committed lang.csv, to run talvex-cli in.
class CliFolder
{
public:
    CliFolder();

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    ProcessResult Cli(const QStringList &arguments,
                      const std::optional<QByteArray> &input = {}) const;

private:
    QTemporaryDir m_dir;
};

} // namespace talvex::test
