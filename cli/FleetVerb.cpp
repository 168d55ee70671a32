#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "frame/FleetWrite.h"

#include <QDir>
#include <QMutex>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace talvex::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: talvex-cli fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw "
    "[--log FILE.csv] [--backup DIR] [--verify]");

} // namespace

int RunFleet(const QStringList &words)
{
    if (words.value(0) != QLatin1String("write"))
        return Report(kExitUsage, kUsage);
    Arguments arguments;
    QString problem;
    const QStringList options = {QStringLiteral("ports"), QStringLiteral("password"),
                                 QStringLiteral("in"), QStringLiteral("log"),
                                 QStringLiteral("backup")};
    if (!arguments.Parse(words.mid(1), options, &problem, {QStringLiteral("verify")}))
        return Report(kExitUsage, problem);
    for (const char *required : {"ports", "password", "in"}) {
        if (!arguments.Has(QString::fromLatin1(required)))
            return Report(
                kExitUsage,
                QStringLiteral("--%1 is required\n%2").arg(QString::fromLatin1(required), kUsage));
    }
    const QString password = arguments.Value(QStringLiteral("password"));
    if (!IsValidRadioPassword(password))
        return Report(kExitUsage,
                      QStringLiteral("--password takes 1 to 8 printable ASCII characters"));
    QStringList names;
    QStringList devices;
    if (!ResolveFleetPorts(arguments.Value(QStringLiteral("ports")),
                           PortMap::FromDirectory(QDir::currentPath()), names, devices, &problem))
        return Report(kExitUsage, QStringLiteral("--ports: %1").arg(problem));
    RadioSession session = StartedSession();
    TalvexError error;
    if (!session.OpenData(arguments.Value(QStringLiteral("in")), &error))
        return Report(kExitUsage, error.message);
    std::unique_ptr<QSaveFile> log;
    const QString logPath = arguments.Value(QStringLiteral("log"));
    if (!logPath.isEmpty()) {
        log = std::make_unique<QSaveFile>(logPath);
        if (!log->open(QIODevice::WriteOnly | QIODevice::Text))
            return Report(kExitUsage,
                          QStringLiteral("cannot write the log %1").arg(ShownPath(logPath)));
        log->write(kFleetLogHeader);
    }

    const PasswordEntry entry{true, password.toLatin1(), {}};
    std::vector<std::unique_ptr<FleetRadio>> radios;
    for (int i = 0; i < names.size(); ++i)
        radios.push_back(std::make_unique<FleetRadio>(session, names[i], devices[i], entry,
                                                      arguments.Value(QStringLiteral("backup")),
                                                      arguments.Has(QStringLiteral("verify"))));
    QMutex reporting;
    int failures = 0;
    const auto finished = [&](const FleetResult &result) {
        const QMutexLocker lock(&reporting);
        QTextStream(stdout) << QStringLiteral("%1  %2  %3 s  %4\n")
                                   .arg(EscapeControls(result.port), result.Passed()
                                                                         ? QStringLiteral("PASS")
                                                                         : QStringLiteral("FAIL"))
                                   .arg(result.seconds, 0, 'f', 2)
                                   .arg(result.Text())
                            << Qt::flush;
        if (log)
            log->write(result.LogLine().toUtf8());
        failures += result.Passed() ? 0 : 1;
    };
    for (auto &radio : radios)
        radio->Start(finished);
    for (auto &radio : radios)
        radio->Wait();
    if (log && !log->commit())
        return Report(kExitUsage,
                      QStringLiteral("cannot write the log %1").arg(ShownPath(logPath)));
    return failures == 0 ? kExitOk : kExitFailed;
}

} // namespace talvex::cli
