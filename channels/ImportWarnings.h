// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace talvex {

// What a channel list import left out or changed, one warning per row and
// matter, and the same as a summary short enough to read: a list of 10,000
// rows gives one line for the rows the radio has no room for, not 9,984.
class ImportWarnings
{
public:
    // A warning about the file as a whole.
    void AddForFile(const QString &what);
    // A warning about row `row` of the file (counted from 1), which the
    // messages name `where` ("Location 17", "channel 3").
    void Add(int row, const QString &where, const QString &what);
    void Append(const ImportWarnings &other);

    bool IsEmpty() const { return m_warnings.empty(); }
    // Every warning: "Location 17: what".
    QStringList Lines() const;
    // The same warning on consecutive rows as one line: "Location 17 to
    // Location 99 (83 rows): what"; in the order of each run's first row.
    QStringList Summary() const;

private:
    struct Warning
    {
        int row = 0; // 0 for the file as a whole
        QString where;
        QString what;
    };

    std::vector<Warning> m_warnings;
};

// The warning for a frequency of a file that the channel table did not
// store as written: clamped to the band (one below zero lies below any
// band), or rounded down to the 5 kHz and 6.25 kHz channel steps. Empty
// when it was stored as written. `side` is "receive" or "transmit".
QString FrequencyStoredWarning(const QString &side, const QString &written, const QString &stored,
                               bool clamped, int bandLow, int bandHigh);

} // namespace talvex
