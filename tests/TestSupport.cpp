// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace talvex::test {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QFAIL(qPrintable("cannot write " + path));
    file.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString AssetsDir()
{
    return QStringLiteral(TALVEX_SOURCE_DIR "/assets");
}

ProcessResult RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                         int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(program, args);
    ProcessResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QString PdfText(const QString &path, int page)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    const ProcessResult result = RunProgram(QStringLiteral("pdftotext"), args, QString());
    if (result.exitCode != 0)
        qWarning("pdftotext (poppler-utils) failed on %s: %s", qPrintable(path),
                 result.err.constData());
    return QString::fromUtf8(result.out);
}

CliFolder::CliFolder()
{
    QFile::copy(AssetsDir() + "/lang.csv", Path("lang.csv"));
}

ProcessResult CliFolder::Cli(const QStringList &arguments) const
{
    return RunProgram(TALVEX_CLI, arguments, m_dir.path());
}

} // namespace talvex::test
