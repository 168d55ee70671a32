// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"

#include "app/SettingsFile.h"
#include "app/TextLines.h"
#include "data/FileInput.h"

#include <QBuffer>

namespace talvex {

namespace {

// Lines are kept to 269 characters after decoding.
constexpr qsizetype kLineLimit = 269;
// A UTF-8 character takes at most 4 bytes; the first line may start with
// the 3 bytes of a byte order mark.
constexpr qsizetype kLineByteLimit = 4 * kLineLimit + 3;
// A name field must start before character 256 to be read.
constexpr qsizetype kNamesEnd = 256;
constexpr QChar kByteOrderMark(0xFEFF);
// Every line at its longest: far more than any language table.
constexpr qint64 kLanguageFileLimit = (kLanguageTextCount + 1) * (kLineByteLimit + 2);

// The whole file as UTF-8, a UTF-16 one converted; nothing, with the
// reason, for a file that cannot be read as text.
std::optional<QByteArray> ReadLanguageFile(const QString &path, QString *problem = nullptr)
{
    // `problem` is optional here; only the reason of a failed read is written to it.
    TalvexError error;
    std::optional<QByteArray> text =
        ReadTextFile(path, kLanguageFileLimit, QStringLiteral("language table"), &error);
    if (!text && problem)
        *problem = error.message;
    return text;
}

std::optional<QString> ReadTextLine(QIODevice &device)
{
    // No line from ReadCappedLine gives none here, which the callers take as the end of the file.
    const std::optional<QByteArray> bytes = ReadCappedLine(device, kLineByteLimit);
    if (!bytes)
        return std::nullopt;
    QString line = QString::fromUtf8(*bytes);
    // The mark is removed from any line that starts with it, not only the first.
    if (line.startsWith(kByteOrderMark))
        line.remove(0, 1);
    // Truncation comes after decoding, because the byte limit admits up to 4 × 269 + 3 bytes,
    // which can decode to more than 269 characters.
    line.truncate(kLineLimit);
    return line;
}

QStringList NamesOf(const QString &line)
{
    QStringList names;
    qsizetype position = 0;
    // Stops at 32 names, at character 256, at an empty field or at the line's end: "A,B,,C" gives
    // A and B.
    while (position < kNamesEnd && names.size() < kMaxLanguageNames) {
        const ParsedField field = ParseField(line, position);
        if (field.text.isEmpty())
            break;
        names.append(field.text);
        if (field.endOfLine)
            break;
        position = field.next;
    }
    return names;
}

QString ColumnOf(const QString &line, int column)
{
    qsizetype position = 0;
    // The guard stops skipping once past the line's end; ParseField then finds no characters and
    // gives an empty text. Column 2 of "a,b" is empty.
    for (int skipped = 0; skipped < column && position <= line.size(); ++skipped)
        position = ParseField(line, position).next;
    return ParseField(line, position).text;
}

} // namespace

ParsedField ParseField(const QString &line, qsizetype position, int limit)
{
    ParsedField field;
    qsizetype end = position;
    // A field over 68 characters is cut there, so it shifts every later column by one.
    while (end < line.size() && line[end] != u',' && end - position < limit)
        ++end;
    if (end > position)
        field.text = line.mid(position, end - position);
    // For "abc,de" from 0: text "abc", next 4, not at the end; from 4: "de", at the end, next 7.
    field.endOfLine = end >= line.size();
    field.next = end + 1;
    return field;
}

QStringList ReadLanguageNames(const QString &path, bool *ok)
{
    std::optional<QByteArray> text = ReadLanguageFile(path);
    std::optional<QString> firstLine;
    if (text) {
        QBuffer file(&*text);
        file.open(QIODevice::ReadOnly);
        firstLine = ReadTextLine(file);
    }
    if (ok)
        *ok = firstLine.has_value();
    return firstLine ? NamesOf(*firstLine) : QStringList();
}

bool HoldsLanguageTable(const QString &path, QString *problem)
{
    std::optional<QByteArray> text = ReadLanguageFile(path, problem);
    if (!text)
        return false;
    QBuffer file(&*text);
    file.open(QIODevice::ReadOnly);
    const std::optional<QString> names = ReadTextLine(file);
    if (!names || NamesOf(*names).isEmpty()) {
        *problem = QStringLiteral("it has no line of language names");
        return false;
    }
    int lines = 0;
    // Only the 217 original lines are required; added lines are not counted.
    while (lines < kOriginalTextCount && ReadTextLine(file))
        ++lines;
    if (lines < kOriginalTextCount) {
        *problem =
            QStringLiteral("it has %1 of the %2 text lines").arg(lines).arg(kOriginalTextCount);
        return false;
    }
    return true;
}

bool LoadLanguageTexts(const QString &path, int column, LanguageTexts &texts)
{
    // Checked before the file is read, so a negative column leaves `texts` untouched.
    if (column < 0)
        return false;
    std::optional<QByteArray> text = ReadLanguageFile(path);
    if (!text)
        return false;
    QBuffer file(&*text);
    file.open(QIODevice::ReadOnly);
    // The names line is passed over; a file without one changes nothing.
    if (!ReadTextLine(file))
        return false;
    // English goes in first, so added rows the file lacks or leaves empty keep their English
    // words.
    FillAddedTextFallbacks(texts);
    for (int n = 0; n < kLanguageTextCount; ++n) {
        const std::optional<QString> line = ReadTextLine(file);
        if (!line)
            break;
        const QString text = ColumnOf(*line, column);
        // Original rows always take the file's text, even an empty one; an added row only a
        // non-empty one.
        if (n < kOriginalTextCount || !text.isEmpty())
            texts[n] = text;
    }
    return true;
}

int ChooseLanguageColumn(std::optional<int> stored, int nameCount, const QLocale &locale)
{
    // A stored 5 with three names falls back to the locale's column, which is not checked against
    // `nameCount`.
    if (stored && *stored >= 0 && *stored < nameCount)
        return *stored;
    return DefaultLanguageForLocale(locale);
}

} // namespace talvex
