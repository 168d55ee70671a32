// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Verbs.h"
#include "print/ReportPdf.h"

namespace talvex::cli {

// Writes a data file's report as PDF. OpenRecord opens FILE.tw for Shown use, so --lang picks the
// language column, and WriteReportPdf draws session->data with session->texts into OUT.pdf. A
// failure in either step gives kExitUsage with its message.
int RunPrint(const QStringList &words)
{
    CommandLine arguments({ValueOption(QStringLiteral("lang"))});
    QString problem;
    if (!ParseExactly(words, 2, QStringLiteral("print FILE.tw OUT.pdf [--lang N]"), arguments,
                      &problem))
        return Report(kExitUsage, problem);
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Positional()[0], RecordUse::Shown, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    TalvexError error;
    if (!WriteReportPdf(session->data, session->texts, arguments.Positional()[1], &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

} // namespace talvex::cli
