// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"
#include "session/FleetWrite.h"

#include <QFile>
#include <QList>

namespace talvex {

// Where the desktop program keeps its fleet log unless the user chooses:
// "fleet-log.csv" beside "sys.ini".
inline constexpr char kFleetLogName[] = "fleet-log.csv";
QString DefaultFleetLogPath(const RadioSession &session);

// The record of fleet jobs: a CSV file that only ever grows, two rows per
// radio of every job given it, one as it starts and one as it ends. Each row
// is pushed to the disk before the job goes on, so a job cut short (a bench
// that lost power) leaves each radio it touched with a row that says so, and
// a job given the log again can skip the radios that ended passed.
class FleetLog
{
public:
    // Opens the file for appending and reads the rows already there. A new
    // or empty file gets the header; a file that starts with another line
    // is refused, so no row lands under columns that do not match.
    bool Open(const QString &path, TalvexError *error);

    // The time of the last row that touched this radio's cable (its port or
    // its device; skipped rows touch nothing) when that row passed with the
    // same port, device, ID code and image hash; otherwise empty. Any other
    // last row (another image, a failure, a start without an end) means the
    // radio may hold something else, so it is written again.
    QString PassedBefore(const FleetResult &planned) const;

    // Appends the row and pushes it to the disk; false with the system's
    // reason when it could not. Not safe for two threads at once.
    bool Append(const FleetLogRow &row, TalvexError *error);

private:
    bool ReadRows(TalvexError *error);
    bool WriteLine(const QByteArray &bytes, TalvexError *error);

    QFile m_file;
    QList<FleetLogRow> m_rows;
    bool m_cutShort = false; // the file ends inside a row
    bool m_withPlan = true;  // the file has the plan column
};

} // namespace talvex
