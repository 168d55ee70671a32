// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Verbs.h"
#include "print/ReportPdf.h"

namespace talvex::cli {

int RunPrint(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {QStringLiteral("lang")}, 2,
                      QStringLiteral("print FILE.tw OUT.pdf [--lang N]"), arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    if (!OpenShownRecord(arguments, session, &problem))
        return Report(kExitUsage, problem);
    const QString &out = arguments.Positional()[1];
    TalvexError error;
    if (!WriteReportPdf(session.data, session.texts, out, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

} // namespace talvex::cli
