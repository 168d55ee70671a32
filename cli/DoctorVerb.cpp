// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "cable/CableDoctor.h"
#include "cable/CableTexts.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace talvex::cli {

namespace {

const QString kRoot = QStringLiteral("root");
const QString kSysfs = QStringLiteral("sysfs");
const QString kProc = QStringLiteral("proc");

// --root DIR reads every system file below DIR; --sysfs and --proc then
// move those two trees on their own.
bool ReadFolders(const CommandLine &arguments, CableSources &sources, QString *error)
{
    // Every given folder is checked before any is used, so a bad --proc fails even when --root is
    // good.
    for (const QString &option : {kRoot, kSysfs, kProc}) {
        if (arguments.Has(option) && !QFileInfo(arguments.Value(option)).isDir()) {
            *error = QStringLiteral("--%1: no such folder %2")
                         .arg(option, ShownPath(arguments.Value(option)));
            return false;
        }
    }
    // --root fills all three sources. For example, --root /tmp/r gives sysfs /tmp/r/sys and proc
    // /tmp/r/proc.
    if (arguments.Has(kRoot)) {
        const QDir root(arguments.Value(kRoot));
        sources.root = root.path();
        sources.sysfs = root.filePath(QStringLiteral("sys"));
        sources.proc = root.filePath(QStringLiteral("proc"));
    }
    // These are applied after --root, so they replace the subfolder that --root derived.
    if (arguments.Has(kSysfs))
        sources.sysfs = arguments.Value(kSysfs);
    if (arguments.Has(kProc))
        sources.proc = arguments.Value(kProc);
    return true;
}

} // namespace

// Prints the cable report; the status says whether a cable can be used.
int RunDoctor(const QStringList &words)
{
    CommandLine arguments({ValueOption(kRoot), ValueOption(kSysfs), ValueOption(kProc)});
    QString problem;
    // The sources start from the system defaults with the program's ports folders, and each option
    // replaces only what it names.
    CableSources sources = CableSources::System(DataFolders::ForProgram().PortsFolders());
    // The command takes no positional words. The folders are read only when parsing succeeded,
    // because the || stops at the first failure.
    if (!ParseExactly(words, 0, QStringLiteral("doctor [--root DIR] [--sysfs DIR] [--proc DIR]"),
                      arguments, &problem) ||
        !ReadFolders(arguments, sources, &problem))
        return Report(kExitUsage, problem);
    const CableReport report = ExamineCables(sources);
    QTextStream out(stdout);
    for (const QString &line : CableReportLines(report, EnglishTexts()))
        out << line << '\n';
    // The whole report is printed even when no cable is usable; in that case the status is 1.
    return report.Usable() ? kExitOk : kExitFailed;
}

} // namespace talvex::cli
