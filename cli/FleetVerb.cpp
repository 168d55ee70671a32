// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "frame/FleetIdCodes.h"
#include "frame/FleetJob.h"

#include <QTextStream>

namespace talvex::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: talvex-cli fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw\n"
    "        [--id-sequence START[:STEP] | --id-list FILE] [--log FILE.csv [--resume]]\n"
    "        [--backup DIR] [--verify] [--allow-other-band]\n"
    "        [--plan NAME [--allow-not-permitted]]");

const QString kSequence = QStringLiteral("id-sequence");
const QString kList = QStringLiteral("id-list");
const QString kLog = QStringLiteral("log");
const QString kResume = QStringLiteral("resume");

// The ID code of each radio, in port order; empty codes keep the image's.
bool IdCodes(const Arguments &arguments, int count, QStringList &codes, QString *problem)
{
    if (arguments.Has(kSequence) && arguments.Has(kList)) {
        *problem = QStringLiteral("--id-sequence and --id-list exclude each other");
        return false;
    }
    if (!arguments.Has(kSequence) && !arguments.Has(kList)) {
        codes = QStringList(count);
        return true;
    }
    const bool sequence = arguments.Has(kSequence);
    QString fault;
    const bool read = sequence ? IdCodeSequence(arguments.Value(kSequence), count, codes, &fault)
                               : ReadIdCodeFile(arguments.Value(kList), count, codes, &fault);
    if (!read)
        *problem = QStringLiteral("--%1: %2").arg(sequence ? kSequence : kList, fault);
    return read;
}

QString StatusWord(const FleetResult &result)
{
    if (result.Skipped())
        return QStringLiteral("SKIP");
    return result.Passed() ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

} // namespace

int RunFleet(const QStringList &words)
{
    if (words.value(0) != QLatin1String("write"))
        return Report(kExitUsage, kUsage);
    Arguments arguments;
    QString problem;
    const QStringList options = {QStringLiteral("ports"),
                                 QStringLiteral("password"),
                                 QStringLiteral("in"),
                                 kLog,
                                 QStringLiteral("backup"),
                                 kSequence,
                                 kList,
                                 kPlanOption};
    const QStringList flags = {QStringLiteral("verify"), kResume,
                               QStringLiteral("allow-other-band"), kAllowNotPermittedFlag};
    if (!arguments.Parse(words.mid(1), options, &problem, flags))
        return Report(kExitUsage, problem);
    for (const char *required : {"ports", "password", "in"}) {
        if (!arguments.Has(QString::fromLatin1(required)))
            return Report(
                kExitUsage,
                QStringLiteral("--%1 is required\n%2").arg(QString::fromLatin1(required), kUsage));
    }
    if (arguments.Has(kResume) && !arguments.Has(kLog))
        return Report(kExitUsage, QStringLiteral("--resume needs the --log of the earlier job"));
    const QString password = arguments.Value(QStringLiteral("password"));
    if (!IsValidRadioPassword(password))
        return Report(kExitUsage,
                      QStringLiteral("--password takes 1 to 8 printable ASCII characters"));
    QStringList names;
    QStringList devices;
    if (!ResolveFleetPorts(arguments.Value(QStringLiteral("ports")),
                           PortMap::FromFolders(DataFolders::ForProgram().PortsFolders()), names,
                           devices, &problem))
        return Report(kExitUsage, QStringLiteral("--ports: %1").arg(problem));
    QStringList codes;
    if (!IdCodes(arguments, int(names.size()), codes, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    TalvexError error;
    if (!session.OpenData(arguments.Value(QStringLiteral("in")), &error))
        return Report(kExitUsage, error.message);
    QString plan;
    int status = kExitOk;
    if (!PassesPlanGuard(arguments, session, plan, status))
        return status;
    FleetLog log;
    const bool logged = arguments.Has(kLog);
    if (logged && !log.Open(arguments.Value(kLog), &error))
        return Report(kExitUsage, error.message);

    QList<FleetTarget> targets;
    for (int i = 0; i < names.size(); ++i)
        targets.append({names[i], devices[i], codes[i]});
    const FleetOptions fleetOptions{{true, password.toLatin1(), {}},
                                    arguments.Value(QStringLiteral("backup")),
                                    arguments.Has(QStringLiteral("verify")),
                                    arguments.Has(QStringLiteral("allow-other-band")),
                                    plan};
    FleetJob job(session, targets, fleetOptions);
    int failures = 0;
    job.Start(logged ? &log : nullptr, arguments.Has(kResume),
              [&failures](int, const FleetResult &result) {
                  QTextStream(stdout)
                      << QStringLiteral("%1  %2  %3  %4 s  %5\n")
                             .arg(EscapeControls(result.target.port), StatusWord(result),
                                  result.target.idCode)
                             .arg(result.seconds, 0, 'f', 2)
                             .arg(result.Text() + (result.rowMissing
                                                       ? QStringLiteral("; no row in the log")
                                                       : QString()))
                      << Qt::flush;
                  failures += result.Passed() || result.Skipped() ? 0 : 1;
              });
    job.Wait();
    if (!job.LogKept())
        return Report(kExitUsage, job.LogProblem());
    return failures == 0 ? kExitOk : kExitFailed;
}

} // namespace talvex::cli
