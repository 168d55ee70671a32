// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "cable/CableTexts.h"
#include "channels/ChannelRecord.h"
#include "cli/TextTable.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "plan/PlanCheck.h"
#include "plan/PlanFill.h"
#include "plan/PlanLibrary.h"

#include <QFileInfo>
#include <QTextStream>

namespace talvex::cli {

namespace {

// Carries out the channel-plan parts of the tool: a new image from a plan, the guard run before a
// write, and the check and plans verbs. Each loads a plan by name through LoadNamedPlan, which
// prefixes errors with --plan, and judges the record's channels with CheckAgainstPlan. A channel
// the plan does not permit gives kExitFailed, while bad arguments or unreadable files give
// kExitUsage.
const QString kChannelsOption = QStringLiteral("channels");

bool LoadNamedPlan(const DataFolders &folders, const QString &name, ChannelPlan &plan,
                   QString *problem)
{
    TalvexError error;
    if (PlanLibrary(folders).Load(name, plan, &error))
        return true;
    *problem = QStringLiteral("--plan: %1").arg(error.message);
    return false;
}

// E.g. name N, region R, no source and checked C give "Plan: N (R)\nSource: not given; checked
// C\n". An empty region or checked value drops its part.
QString PlanHeading(const ChannelPlan &plan)
{
    QString heading = QStringLiteral("Plan: %1").arg(plan.name);
    if (!plan.region.isEmpty())
        heading += QStringLiteral(" (%1)").arg(plan.region);
    heading += QStringLiteral("\nSource: %1")
                   .arg(plan.source.isEmpty() ? QStringLiteral("not given") : plan.source);
    if (!plan.checked.isEmpty())
        heading += QStringLiteral("; checked %1").arg(plan.checked);
    return heading + QLatin1Char('\n');
}

QString CheckTable(const QList<ChannelCheck> &checks, const ChannelPlan &plan)
{
    const LanguageTexts texts = EnglishTexts();
    // The first three titles are fixed English and the rest come from EnglishTexts, so this table
    // never follows a language column.
    QList<QStringList> rows = {{QStringLiteral("Channel"), QStringLiteral("RX Freq"),
                                QStringLiteral("TX Freq"), texts[kTextPlanColumnPlanChannel],
                                texts[kTextPlanColumnVerdict], texts[kTextPlanColumnReason]}};
    for (const ChannelCheck &check : checks) {
        // A planChannel of 0 leaves that cell empty.
        rows.append({QString::number(check.channel), check.receive, check.transmit,
                     check.planChannel == 0 ? QString() : QString::number(check.planChannel),
                     VerdictText(check.verdict, texts), ReasonsText(check, plan, texts)});
    }
    return FormatTextTable(rows);
}

} // namespace

int NewFromPlan(const CommandLine &arguments, RadioSession &session, const QString &out)
{
    QString problem;
    QList<int> picked;
    // The channel list is parsed before the plan is loaded, so a bad --channels is reported first.
    if (arguments.Has(kChannelsOption) &&
        !ParseChannelList(arguments.Value(kChannelsOption), picked, &problem))
        return Report(kExitUsage, QStringLiteral("--channels: %1").arg(problem));
    ChannelPlan plan;
    if (!LoadNamedPlan(session.Folders(), arguments.Value(kPlanOption), plan, &problem))
        return Report(kExitUsage, problem);
    // No radio is at hand: the image is made for the first band of the
    // radio's list that holds the plan's channels.
    BandLimits band;
    // A missing index falls back to 0 for SaveData. band.high above 0 is what shows that a band
    // was found.
    const int index =
        ListBandForPlan(session.data.Mode, session.RangeFile(), plan, picked, band).value_or(0);
    if (band.high > 0) {
        session.data.BandLow = band.low;
        session.data.BandHigh = band.high;
        // The band goes into the record before FillFromPlan runs and before SaveData, which gets
        // the matching index.
        session.bandWords = {quint16(band.low), quint16(band.high)};
        session.PutBandWordsIntoRecord();
    }
    // FillFromPlan returns a problem only when it refuses, and nothing is saved then.
    if (const std::optional<PlanFillProblem> refused = FillFromPlan(session.data, plan, picked))
        return Report(kExitUsage, refused->Text(plan, EnglishTexts()));
    TalvexError error;
    if (!session.SaveData(out, index, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

bool PassesPlanGuard(const CommandLine &arguments, const RadioSession &session, QString &planName,
                     int &status)
{
    planName.clear();
    if (!arguments.Has(kPlanOption)) {
        // --allow-not-permitted without --plan is a usage error rather than being ignored.
        if (!arguments.Has(kAllowNotPermittedFlag))
            return true;
        status = Report(kExitUsage, QStringLiteral("--allow-not-permitted goes with --plan"));
        return false;
    }
    ChannelPlan plan;
    QString problem;
    if (!LoadNamedPlan(session.Folders(), arguments.Value(kPlanOption), plan, &problem)) {
        status = Report(kExitUsage, problem);
        return false;
    }
    planName = plan.name;
    const QList<ChannelCheck> checks = CheckAgainstPlan(session.data, plan);
    if (NotPermittedChannels(checks).isEmpty())
        return true;
    const QString channels = NotPermittedSummary(checks, plan, EnglishTexts());
    // The flag lets the write go on, but the channels are still named on stderr.
    if (arguments.Has(kAllowNotPermittedFlag)) {
        Report(kExitOk, QStringLiteral("writing although under the plan %1 these channels are not "
                                       "permitted: %2")
                            .arg(plan.name, channels));
        return true;
    }
    // kExitFailed, not kExitUsage: the arguments were valid, but the image breaks the plan.
    status = Report(kExitFailed,
                    QStringLiteral("under the plan %1 these channels are not permitted, so no "
                                   "radio was written: %2 (--allow-not-permitted writes them all "
                                   "the same)")
                        .arg(plan.name, channels));
    return false;
}

int RunCheck(const QStringList &words)
{
    // --plan is declared as a value option, so ParseExactly accepts its absence, and it is checked
    // by hand below.
    CommandLine arguments({ValueOption(kPlanOption)});
    QString problem;
    const QString usage = QStringLiteral("check FILE.tw --plan NAME");
    if (!ParseExactly(words, 1, usage, arguments, &problem))
        return Report(kExitUsage, problem);
    if (!arguments.Has(kPlanOption))
        return Report(kExitUsage,
                      QStringLiteral("--plan is required\nusage: talvex-cli %1").arg(usage));
    ChannelPlan plan;
    // The plan is loaded before the file is opened, so a bad plan name fails without reading
    // FILE.tw.
    if (!LoadNamedPlan(DataFolders::ForProgram(), arguments.Value(kPlanOption), plan, &problem))
        return Report(kExitUsage, problem);
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Positional()[0], RecordUse::Stored, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    const QList<ChannelCheck> checks = CheckAgainstPlan(session->data, plan);
    QTextStream out(stdout);
    out << PlanHeading(plan);
    if (checks.isEmpty())
        out << "No channel is programmed.\n";
    else
        out << CheckTable(checks, plan);
    return NotPermittedChannels(checks).isEmpty() ? kExitOk : kExitFailed;
}

int RunPlans(const QStringList &words)
{
    if (!words.isEmpty())
        return Report(kExitUsage, QStringLiteral("usage: talvex-cli plans"));
    // Plans are searched in the folders of a started session, while RunCheck uses
    // DataFolders::ForProgram.
    const PlanLibrary library(StartedSession().Folders());
    QList<QStringList> rows = {{QStringLiteral("Plan"), QStringLiteral("Region"),
                                QStringLiteral("Channels"), QStringLiteral("File")}};
    for (const ChannelPlan &plan : library.Plans()) {
        // A plan with no channel list shows "ranges" in the Channels column.
        const QString size = plan.channels.isEmpty() ? QStringLiteral("ranges")
                                                     : QString::number(plan.channels.size());
        rows.append({plan.name, plan.region, size, ShownPath(plan.path)});
    }
    // The table, possibly only its header, is printed before the warnings. Finding no plans at all
    // still ends in a usage status.
    QTextStream(stdout) << FormatTextTable(rows);
    for (const QString &problem : library.Problems())
        Report(kExitOk, QStringLiteral("warning: not read: %1").arg(problem));
    if (library.Plans().isEmpty())
        return Report(kExitUsage, QStringLiteral("no channel plan in %1").arg(library.Searched()));
    return kExitOk;
}

} // namespace talvex::cli
