// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "session/ImageDiff.h"

#include <QTextStream>

namespace talvex::cli {

int RunDiff(const QStringList &words)
{
    // --lang is the only option.
    CommandLine arguments({ValueOption(QStringLiteral("lang"))});
    QString problem;
    if (!ParseExactly(words, 2, QStringLiteral("diff A.tw B.tw [--lang N]"), arguments, &problem))
        return Report(kExitUsage, problem);
    // The first file is opened for showing; its texts are the ones used to word the differences.
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Positional()[0], RecordUse::Shown, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    // The second file is read into a RadioData that starts from the first file's data.
    RadioData second = session->data;
    TalvexError error;
    // A missing or unreadable second file is a usage error (status 2), the same as for the first
    // file.
    if (!OpenDataFile(arguments.Positional()[1], second, &error))
        return Report(kExitUsage, error.message);
    const QStringList differences = DescribeDifferences(session->data, second, session->texts);
    QTextStream out(stdout);
    for (const QString &line : differences)
        out << line << '\n';
    // Each difference goes to stdout on its own line. The status is 1 when there is at least one
    // line and 0 when the files match.
    return differences.isEmpty() ? kExitOk : kExitDifferent;
}

} // namespace talvex::cli
