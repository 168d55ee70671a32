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

} // namespace talvex::test
