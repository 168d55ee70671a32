// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "frame/ImageDiff.h"

#include <QTextStream>

namespace talvex::cli {

int RunDiff(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {QStringLiteral("lang")}, 2,
                      QStringLiteral("diff A.tw B.tw [--lang N]"), arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    if (!OpenShownRecord(arguments, session, &problem))
        return Report(kExitUsage, problem);
    RadioData second = session.data;
    TalvexError error;
    if (!OpenDataFile(arguments.Positional()[1], second, &error))
        return Report(kExitUsage, error.message);
    const QStringList differences = DescribeDifferences(session.data, second, session.texts);
    QTextStream out(stdout);
    for (const QString &line : differences)
        out << line << '\n';
    return differences.isEmpty() ? kExitOk : kExitDifferent;
}

} // namespace talvex::cli
