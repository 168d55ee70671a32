#pragma once

#include "frame/RadioSession.h"

#include <QStringList>

namespace talvex::cli {

// Each verb takes the words after its name and returns the exit status.
int RunNew(const QStringList &words);
int RunShow(const QStringList &words);
int RunExport(const QStringList &words);
int RunImport(const QStringList &words);
int RunPorts(const QStringList &words);
int RunRead(const QStringList &words);
int RunWrite(const QStringList &words);

// The record as the desktop program holds it after start-up; the tool only
// reads the settings files, never repairs them.
RadioSession StartedSession();

// Prints "talvex-cli: <message>" on stderr and returns the status.
int Report(int status, const QString &message);

} // namespace talvex::cli
