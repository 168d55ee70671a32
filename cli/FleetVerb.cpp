// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "session/FleetJob.h"

#include <QTextStream>

namespace talvex::cli {

namespace {

// This is printed whenever the verb is not "write", and again after any missing required option.
const QString kUsage = QStringLiteral(
    "usage: talvex-cli fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw\n"
    "        [--id-sequence START[:STEP] | --id-list FILE] [--log FILE.csv [--resume]]\n"
    "        [--backup DIR] [--verify] [--allow-other-band]\n"
    "        [--plan NAME [--allow-not-permitted]]");

const QString kPorts = QStringLiteral("ports");
const QString kPassword = QStringLiteral("password");
const QString kIn = QStringLiteral("in");
const QString kSequence = QStringLiteral("id-sequence");
const QString kList = QStringLiteral("id-list");
const QString kLog = QStringLiteral("log");
const QString kResume = QStringLiteral("resume");

// Every fleet option is declared here, including --backup, --verify and the plan options, which
// are read later by name.
CommandLine FleetArguments()
{
    return CommandLine({ValueOption(kPorts), ValueOption(kPassword), ValueOption(kIn),
                        ValueOption(kLog), ValueOption(QStringLiteral("backup")),
                        ValueOption(kSequence), ValueOption(kList), ValueOption(kPlanOption),
                        Flag(QStringLiteral("verify")), Flag(kResume),
                        Flag(QStringLiteral("allow-other-band")), Flag(kAllowNotPermittedFlag)});
}

// The request the options make; false with the message for options that
// are missing or go against each other.
bool ReadRequest(const CommandLine &arguments, FleetRequest &request, QString *problem)
{
    // --ports, --password and --in are all required. The first one missing is named, followed by
    // the full usage text.
    for (const QString &required : {kPorts, kPassword, kIn}) {
        if (!arguments.Has(required)) {
            *problem = QStringLiteral("--%1 is required\n%2").arg(required, kUsage);
            return false;
        }
    }
    // --resume without --log is refused before any plan is made.
    if (arguments.Has(kResume) && !arguments.Has(kLog)) {
        *problem = QStringLiteral("--resume needs the --log of the earlier job");
        return false;
    }
    if (arguments.Has(kSequence) && arguments.Has(kList)) {
        *problem = QStringLiteral("--id-sequence and --id-list exclude each other");
        return false;
    }
    using Kind = FleetIdCodeSource::Kind;
    // The id code source is set by whichever option was given. With neither, it is None, and its
    // value is read from --id-list, which is then empty.
    const Kind codes = arguments.Has(kSequence) ? Kind::Sequence
                       : arguments.Has(kList)   ? Kind::List
                                                : Kind::None;
    // The brace order has to follow the field order of FleetRequest: ports, password, id codes,
    // backup folder, verify, other band.
    request = {arguments.Value(kPorts),
               arguments.Value(kPassword),
               {codes, arguments.Value(codes == Kind::Sequence ? kSequence : kList)},
               arguments.Value(QStringLiteral("backup")),
               arguments.Has(QStringLiteral("verify")),
               arguments.Has(QStringLiteral("allow-other-band"))};
    return true;
}

// The refusal in the words of the options.
QString RefusalText(const FleetRefusal &refusal, const FleetRequest &request)
{
    // Each refusal is prefixed with the option that caused it. A log refusal falls through to the
    // bare message.
    switch (refusal.field) {
    case FleetRefusal::Field::Password:
        return QStringLiteral("--%1 %2").arg(kPassword, refusal.message);
    case FleetRefusal::Field::Ports:
        return QStringLiteral("--%1: %2").arg(kPorts, refusal.message);
    case FleetRefusal::Field::IdCodes:
        return QStringLiteral("--%1: %2")
            .arg(request.idCodes.kind == FleetIdCodeSource::Kind::Sequence ? kSequence : kList,
                 refusal.message);
    case FleetRefusal::Field::Log:
        break;
    }
    return refusal.message;
}

QString StatusWord(const FleetResult &result)
{
    // Skipped is checked first, so a skipped radio is never shown as FAIL.
    if (result.Skipped())
        return QStringLiteral("SKIP");
    return result.Passed() ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

// Writes every radio of the job, a line on stdout for each as it ends.
int RunJob(const RadioSession &session, FleetPlan fleet, bool resume)
{
    FleetJob job(session, std::move(fleet));
    int failures = 0;
    // The callback runs once for each radio as it ends, and the radio's index is ignored.
    // `failures` is captured by reference, which holds because Wait returns before RunJob does.
    job.Start(resume, [&failures](int, const FleetResult &result) {
        // Each line gives the escaped port, PASS, FAIL or SKIP, the id code, the seconds with two
        // decimals, and the result text. Each line is flushed so that it appears at once even when
        // stdout is a pipe.
        QTextStream(stdout) << QStringLiteral("%1  %2  %3  %4 s  %5\n")
                                   .arg(EscapeControls(result.target.port), StatusWord(result),
                                        result.target.idCode)
                                   .arg(result.seconds, 0, 'f', 2)
                                   .arg(result.Text() + (result.rowMissing
                                                             ? QStringLiteral("; no row in the log")
                                                             : QString()))
                            << Qt::flush;
        // Only results that neither passed nor were skipped count as failures.
        failures += result.Passed() || result.Skipped() ? 0 : 1;
    });
    job.Wait();
    // A log that could not be kept gives status 2, even when every radio passed.
    if (!job.LogKept())
        return Report(kExitUsage, job.LogProblem());
    // Any failed radio makes the status 1.
    return failures == 0 ? kExitOk : kExitFailed;
}

} // namespace

int RunFleet(const QStringList &words)
{
    // "write" is the only fleet verb; anything else, or no word at all, prints the usage.
    if (words.value(0) != QLatin1String("write"))
        return Report(kExitUsage, kUsage);
    CommandLine arguments = FleetArguments();
    QString problem;
    FleetRequest request;
    // words.mid(1) leaves out "write" itself.
    if (!ParseWords(words.mid(1), arguments, &problem) ||
        !ReadRequest(arguments, request, &problem))
        return Report(kExitUsage, problem);
    FleetRefusal refusal;
    // The fleet is planned from the options and the port map before the input file is opened, so
    // an invalid port list fails without reading FILE.tw.
    std::optional<FleetPlan> fleet = PlanFleet(
        request, PortMap::FromFolders(DataFolders::ForProgram().PortsFolders()), &refusal);
    if (!fleet)
        return Report(kExitUsage, RefusalText(refusal, request));
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Value(kIn), RecordUse::Written, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    int status = kExitOk;
    // The plan guard decides the status itself when it refuses.
    if (!PassesPlanGuard(arguments, *session, fleet->options.plan, status))
        return status;
    // The log is begun only for a job that will run.
    if (arguments.Has(kLog) && !OpenFleetLog(arguments.Value(kLog), *fleet, &refusal))
        return Report(kExitUsage, RefusalText(refusal, request));
    // --resume goes to the job only here; the log, when given, was opened just before.
    return RunJob(*session, std::move(*fleet), arguments.Has(kResume));
}

} // namespace talvex::cli
