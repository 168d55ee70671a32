// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Arguments.h"
#include "session/RadioSession.h"

#include <QStringList>

#include <optional>

namespace talvex::cli {

// Each verb takes the words after its name and returns the exit status.
int RunNew(const QStringList &words);
int RunShow(const QStringList &words);
int RunExport(const QStringList &words);
int RunImport(const QStringList &words);
int RunPorts(const QStringList &words);
int RunDoctor(const QStringList &words);
int RunRead(const QStringList &words);
int RunWrite(const QStringList &words);
int RunPrint(const QStringList &words);
int RunDiff(const QStringList &words);
int RunFleet(const QStringList &words);
int RunCheck(const QStringList &words);
int RunPlans(const QStringList &words);

// Channel plans: --plan NAME, and the flag that writes channels the plan
// does not permit.
inline const QString kPlanOption = QStringLiteral("plan");
inline const QString kAllowNotPermittedFlag = QStringLiteral("allow-not-permitted");
// new OUT.tw --plan NAME [--channels LIST].
int NewFromPlan(const CommandLine &arguments, RadioSession &session, const QString &out);
// Before a write with --plan: true when every channel is permitted or
// --allow-not-permitted says to write anyway; otherwise false with the
// channels named on stderr and the exit status in `status`. `planName` is
// the plan's name, empty without --plan.
bool PassesPlanGuard(const CommandLine &arguments, const RadioSession &session, QString &planName,
                     int &status);

// The record as the desktop program holds it after start-up; the tool only
// reads the settings files, never repairs them.
RadioSession StartedSession();

// What a verb does with the data file it opens.
enum class RecordUse
{
    Stored,  // takes it as stored: export, import, check
    Shown,   // prints it in the language column of --lang (the settings
             // file's one without it), warning on stderr when there is no
             // language file or one was skipped: show, diff, print
    Written, // writes it to radios, opened as the desktop program's File >
             // Open opens it: write, fleet
};

// Every verb's first step on its data file: the started session with the
// file at `path` in its record; none, with the message, when the file cannot
// be opened or --lang names no language column.
std::optional<RadioSession> OpenRecord(const CommandLine &arguments, const QString &path,
                                       RecordUse use, QString *problem);

} // namespace talvex::cli
