// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/BandTable.h"
#include "data/TalvexError.h"

#include <QString>
#include <QStringList>

namespace talvex {

// The user frequency ranges file "inf.cfg": 11-byte records, each a
// zero-terminated text "%d-%dMHZ". Record 0 is the selected range, the
// records after it the ranges the range dialog offers.
class UserRangeFile
{
public:
    static constexpr char kFileName[] = "inf.cfg";
    static constexpr int kRecordSize = 11;
    // Thousands of records, far more than a user ever adds.
    static constexpr qint64 kMaxFileSize = 64 * 1024;
    static constexpr int kMinLimit = 136;
    static constexpr int kMaxLimit = 650;

    struct Contents
    {
        QString selected;
        QStringList ranges;
    };

    explicit UserRangeFile(QString path) : m_path(std::move(path)) {}

    static QString RangeText(int low, int high);
    static bool IsValidLimit(int mhz) { return mhz >= kMinLimit && mhz <= kMaxLimit; }
    // Lower limit = the number at the start, upper = the number after the
    // first "-"; false when the text has no "-".
    static bool ParseRangeText(const QByteArray &text, BandLimits &limits);

    // Record 0 into limits; false (limits unchanged) when the file is missing
    // or holds no whole record.
    bool ReadSelected(BandLimits &limits) const;

    // What the range dialog shows when it opens; creates the file with the
    // default ranges when it is missing.
    bool LoadOrCreate(Contents &contents, TalvexError *error) const;

    // Adds "low-highMHZ" to the list and to the end of the file when low is
    // below high; false when nothing was added.
    bool Add(int low, int high, Contents &contents, TalvexError *error) const;

    // Deletes list item `index` when the list holds more than two, selects
    // item 1 when the deleted index was below 2 and the item before it
    // otherwise, and rewrites the file.
    bool Delete(int index, Contents &contents, TalvexError *error) const;

    // Makes `text` the selected range (record 0) of an existing file.
    bool Select(const QString &text, TalvexError *error) const;

private:
    bool Rewrite(const Contents &contents, TalvexError *error) const;

    QString m_path;
};

} // namespace talvex
