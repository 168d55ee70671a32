// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// Runs a program to its end in the given working directory.
ProcessResult RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                         int timeoutMs = 120000);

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
    ProcessResult Cli(const QStringList &arguments) const;

private:
    QTemporaryDir m_dir;
};

} // namespace talvex::test
