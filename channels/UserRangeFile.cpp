// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/UserRangeFile.h"

#include "channels/DecimalText.h"
#include "data/FileInput.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"

#include <QFile>

namespace talvex {

namespace {

// Written when no file exists, after the kDefaultSelected record.
const QStringList kDefaultRanges = {
    QStringLiteral("136-174MHZ"), QStringLiteral("350-370MHZ"), QStringLiteral("370-390MHZ"),
    QStringLiteral("400-480MHZ"), QStringLiteral("440-480MHZ"), QStringLiteral("470-512MHZ"),
};
const QString kDefaultSelected = QStringLiteral("400-480MHZ");

// A record holds at most ten characters and its terminating zero.
QByteArray Record(const QString &text)
{
    // Cut to kRecordSize - 1 bytes, then zero-padded to exactly kRecordSize, so every record keeps
    // at least one terminating zero.
    QByteArray record = text.toLatin1().left(UserRangeFile::kRecordSize - 1);
    record.append(UserRangeFile::kRecordSize - record.size(), '\0');
    return record;
}

QString RecordText(const QByteArray &record)
{
    // A record without a zero is taken whole.
    const int end = record.indexOf('\0');
    return QString::fromLatin1(end < 0 ? record : record.left(end));
}

int LeadingNumber(const QByteArray &text)
{
    // Reads digits up to the first non-digit: "400-480MHZ" gives 400.
    return int(ReadDecimalText(QString::fromLatin1(text), 0).Scaled(0));
}

QList<QByteArray> SplitRecords(const QByteArray &bytes)
{
    QList<QByteArray> records;
    // A trailing piece shorter than a record is dropped.
    for (qsizetype at = 0; at + UserRangeFile::kRecordSize <= bytes.size();
         at += UserRangeFile::kRecordSize)
        records.append(bytes.mid(at, UserRangeFile::kRecordSize));
    return records;
}

} // namespace

QString UserRangeFile::RangeText(int low, int high)
{
    return QStringLiteral("%1-%2MHZ").arg(low).arg(high);
}

bool UserRangeFile::ParseRangeText(const QByteArray &text, BandLimits &limits)
{
    // Anything after the first zero is ignored.
    const QByteArray shown = text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    const int dash = shown.indexOf('-');
    if (dash < 0)
        return false;
    // For "400-480MHZ", the low limit reads 400. The part from the dash, "-480MHZ", reads as -480,
    // and negating it gives a high limit of 480.
    limits = {LeadingNumber(shown), -LeadingNumber(shown.mid(dash))};
    return true;
}

bool UserRangeFile::ReadSelected(BandLimits &limits) const
{
    // Only the first record is read, and read errors are not reported.
    const std::optional<QByteArray> bytes = ReadInputFile(m_path, kRecordSize, nullptr);
    return bytes && bytes->size() >= kRecordSize &&
           ParseRangeText(bytes->left(kRecordSize), limits);
}

bool UserRangeFile::LoadOrCreate(Contents &contents, TalvexError *error) const
{
    // A missing file is created with the defaults at once; the result is that write's result.
    if (!QFile::exists(m_path)) {
        contents = {kDefaultSelected, kDefaultRanges};
        return Rewrite(contents, error);
    }
    // A file that exists but cannot be read keeps the user's ranges: it is
    // reported, never replaced by the defaults.
    const std::optional<QByteArray> bytes = ReadInputFile(m_path, kMaxFileSize, error);
    if (!bytes)
        return false;
    // The first record is the selection and the rest are ranges. An empty file gives an empty
    // selection and no ranges.
    const QList<QByteArray> records = SplitRecords(bytes->left(kMaxFileSize));
    contents = {};
    for (int i = 0; i < records.size(); ++i) {
        if (i == 0)
            contents.selected = RecordText(records[i]);
        else
            contents.ranges.append(RecordText(records[i]));
    }
    return true;
}

bool UserRangeFile::Add(int low, int high, Contents &contents, TalvexError *error) const
{
    // Empty or reversed ranges leave both the contents and the file untouched.
    if (low >= high)
        return false;
    const QString text = RangeText(low, high);
    contents.ranges.append(text);
    // Only the new record is appended; the selected record on disk stays as it was.
    return AppendFileContents(m_path, Record(text), error);
}

bool UserRangeFile::Delete(int index, Contents &contents, TalvexError *error) const
{
    // At least two ranges always remain.
    if (contents.ranges.size() <= 2 || index < 0 || index >= contents.ranges.size())
        return false;
    contents.ranges.removeAt(index);
    // Deleting index 0 or 1 selects the new index 1; deleting index 4 selects index 3.
    contents.selected = contents.ranges[index < 2 ? 1 : index - 1];
    return Rewrite(contents, error);
}

bool UserRangeFile::Select(const QString &text, TalvexError *error) const
{
    // Checked before reading, so nothing is read when the file cannot be saved.
    if (!CheckSaveTarget(m_path, error))
        return false;
    std::optional<QByteArray> bytes = ReadInputFile(m_path, kMaxFileSize, error);
    if (!bytes)
        return false;
    if (bytes->size() > kMaxFileSize)
        return Fail(error,
                    QStringLiteral("%1 is far larger than a range file; nothing was changed.")
                        .arg(ShownPath(m_path)));
    // Only the first record is overwritten; the range records stay byte for byte.
    bytes->replace(0, kRecordSize, Record(text));
    return SaveFileContents(m_path, *bytes, error);
}

bool UserRangeFile::Rewrite(const Contents &contents, TalvexError *error) const
{
    // The selection first, then the ranges in order: the layout LoadOrCreate reads back.
    QByteArray bytes = Record(contents.selected);
    for (const QString &range : contents.ranges)
        bytes += Record(range);
    return SaveFileContents(m_path, bytes, error);
}

} // namespace talvex
