// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"
#include "frame/FleetWrite.h"

#include <QFile>
#include <QList>

namespace talvex {

// Where the desktop program keeps its fleet log unless the user chooses:
// "fleet-log.csv" beside "sys.ini".
inline constexpr char kFleetLogName[] = "fleet-log.csv";
QString DefaultFleetLogPath(const RadioSession &session);

// The record of fleet jobs: a CSV file that only ever grows, one row per
// radio of every job given it. Each row is pushed to the disk as its radio
// ends, so a job cut short (a bench that lost power) keeps the rows of the
// radios that ended, and a job given the log again can skip those.
class FleetLog
{
public:
    // Opens the file for appending and reads the rows already there. A new
    // or empty file gets the header; a file that starts with another line
    // is refused, so no row lands under columns that do not match.
    bool Open(const QString &path, TalvexError *error);

    // When the last row of this radio (its port, device, ID code and image
    // hash) says passed: that row's time; otherwise empty. A later row that
    // failed means the radio may hold a broken write, so it is written again.
    QString PassedBefore(const FleetResult &planned) const;

    // Appends the result's row; false when it could not be written. Not
    // safe for two threads at once.
    bool Append(const FleetResult &result);

private:
    bool ReadRows(TalvexError *error);

    QFile m_file;
    QList<FleetLogRow> m_rows;
    bool m_cutShort = false; // the file ends inside a row
    bool m_withPlan = true;  // the file has the plan column
};

} // namespace talvex
