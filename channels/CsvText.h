// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace talvex {

// Comma-separated text as spreadsheets and CHIRP write it: a field in
// double quotes may hold commas and quotes (doubled), lines end in LF or
// CR LF, and a UTF-8 file may start with a byte order mark.

// A field as written: in double quotes, with its quotes doubled, only when
// it holds a comma, a quote or a line end.
QString CsvField(const QString &text);
// The fields as one line, without a line end.
QString CsvLine(const QStringList &fields);

// Splits a line at the commas outside double quotes; inside quotes a
// doubled quote is one quote. Fields are trimmed. False when a quote is
// left open.
bool SplitCsvLine(QStringView line, QStringList &fields);

// A line of the file that is not blank, split into its fields.
struct CsvRecord
{
    int line = 0; // counted from 1, blank lines included
    QStringList fields;
};

// Reads a channel list line by line, so that a file of any size costs
// little memory, and stops at a file far larger than any channel list: more
// than kMaxFileBytes, a line longer than kMaxLineBytes, or more than
// kMaxRows rows after the first line (blank lines count toward the size
// only).
class CsvReader
{
public:
    // A CHIRP row takes about 80 bytes: 10,000 of them, names and comments
    // included, stay well inside 4 MB.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype kMaxLineBytes = 4096;
    static constexpr int kMaxRows = 10000;

    explicit CsvReader(QIODevice &device) : m_device(device) {}

    // The next line that is not blank. False at the end of the file, and
    // when the file cannot be read on: then Failed(), and `error` says why
    // on this and every later call.
    bool Next(CsvRecord &record, TalvexError *error);
    // The line Next() gives next, left for it.
    bool Peek(CsvRecord &record, TalvexError *error);
    bool Failed() const { return !m_problem.isEmpty(); }

private:
    bool Read(CsvRecord &record, TalvexError *error);
    // The next line, without its end; false at the end of the file too.
    bool ReadLine(QString &line, TalvexError *error);
    bool Stop(const QString &problem, TalvexError *error);

    QIODevice &m_device;
    qint64 m_bytes = 0;
    int m_line = 0;
    int m_records = 0;
    std::optional<CsvRecord> m_pending;
    QString m_problem;
};

} // namespace talvex
