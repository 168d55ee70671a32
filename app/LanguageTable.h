// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// "lang.csv": UTF-8 text, fields separated by commas without quoting. Line 1
// names the languages, one per column; line 2 + n holds language text n in
// every column.
inline constexpr char kLanguageFileName[] = "lang.csv";
constexpr int kFieldLimit = 68;
constexpr int kMaxLanguageNames = 32;

struct ParsedField
{
    QString text;
    qsizetype next = 0;     // where the following field starts
    bool endOfLine = false; // the field ran up to the end of the line
};

// Reads one field from `position`: up to a comma, the end of the line or
// `limit` characters. The character that ends the field is passed over, so
// a longer field loses its 69th character and goes on as a new field.
ParsedField ParseField(const QString &line, qsizetype position, int limit = kFieldLimit);

// The language names of line 1, at most 32, ending at the first empty one.
// `ok` is false when the file is missing or empty.
QStringList ReadLanguageNames(const QString &path, bool *ok = nullptr);

// Whether the file holds the language table: a line of language names,
// then at least the 217 text lines of the original program. False with the
// reason in `problem` otherwise.
bool HoldsLanguageTable(const QString &path, QString *problem);

// Loads column `column` into `texts`: a line short of that column gives an
// empty text, texts the file has no line for keep their contents. False,
// with nothing changed, when the file is missing or empty or the column is
// negative.
bool LoadLanguageTexts(const QString &path, int column, LanguageTexts &texts);

// The column to use at start-up: the stored one when it names a language of
// the file, otherwise the one of the system locale.
int ChooseLanguageColumn(std::optional<int> stored, int nameCount, const QLocale &locale);

} // namespace talvex
