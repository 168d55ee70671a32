// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"

#include <QString>
#include <QStringList>

namespace talvex::cli {

// Exit statuses of talvex-cli.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // radio not found, password refused, transfer failed
constexpr int kExitUsage = 2;     // usage or file error
constexpr int kExitDifferent = 1; // diff: the files differ

// Prints "talvex-cli: <message>" on stderr and returns the status.
int Report(int status, const QString &message);

// The options of a verb: one that takes a value, and a flag.
QCommandLineOption ValueOption(const QString &name);
QCommandLineOption Flag(const QString &name);

// Reads the words after the verb into `arguments`; false with the message
// naming the option at fault.
bool ParseWords(const QStringList &words, CommandLine &arguments, QString *error);

// The same; false with the usage line as well when the number of
// positional words is not `positional`.
bool ParseExactly(const QStringList &words, int positional, const QString &usage,
                  CommandLine &arguments, QString *error);

// A non-negative whole number, `fallback` without the option; false with a
// message when it is not one.
bool WholeNumber(const CommandLine &arguments, const QString &name, int fallback, int &value,
                 QString *error);

} // namespace talvex::cli
