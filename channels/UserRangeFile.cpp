// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/UserRangeFile.h"

#include <QDir>

#include "channels/DecimalText.h"
#include "data/PrintableText.h"

#include <QFile>
#include <QSaveFile>

namespace talvex {

namespace {

const QStringList kDefaultRanges = {
    QStringLiteral("136-174MHZ"), QStringLiteral("350-370MHZ"), QStringLiteral("370-390MHZ"),
    QStringLiteral("400-480MHZ"), QStringLiteral("440-480MHZ"), QStringLiteral("470-512MHZ"),
};
const QString kDefaultSelected = QStringLiteral("400-480MHZ");

// A record holds at most ten characters and its terminating zero.
QByteArray Record(const QString &text)
{
    QByteArray record = text.toLatin1().left(UserRangeFile::kRecordSize - 1);
    record.append(UserRangeFile::kRecordSize - record.size(), '\0');
    return record;
}

QString RecordText(const QByteArray &record)
{
    const int end = record.indexOf('\0');
    return QString::fromLatin1(end < 0 ? record : record.left(end));
}

int LeadingNumber(const QByteArray &text)
{
    return int(ReadDecimalText(QString::fromLatin1(text), 0).Scaled(0));
}

QList<QByteArray> ReadRecords(QFile &file)
{
    QList<QByteArray> records;
    for (QByteArray record = file.read(UserRangeFile::kRecordSize);
         record.size() == UserRangeFile::kRecordSize;
         record = file.read(UserRangeFile::kRecordSize))
        records.append(record);
    return records;
}

} // namespace

QString UserRangeFile::RangeText(int low, int high)
{
    return QStringLiteral("%1-%2MHZ").arg(low).arg(high);
}

bool UserRangeFile::ParseRangeText(const QByteArray &text, BandLimits &limits)
{
    const QByteArray shown = text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    const int dash = shown.indexOf('-');
    if (dash < 0)
        return false;
    limits = {LeadingNumber(shown), -LeadingNumber(shown.mid(dash))};
    return true;
}

bool UserRangeFile::ReadSelected(BandLimits &limits) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray record = file.read(kRecordSize);
    return record.size() == kRecordSize && ParseRangeText(record, limits);
}

bool UserRangeFile::LoadOrCreate(Contents &contents, TalvexError *error) const
{
    QFile file(m_path);
    if (!file.exists()) {
        contents = {kDefaultSelected, kDefaultRanges};
        return Rewrite(contents, error);
    }
    // A file that exists but cannot be read keeps the user's ranges: it is
    // reported, never replaced by the defaults.
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("Cannot read the range file %1: %2")
                               .arg(QDir::toNativeSeparators(m_path), file.errorString()));
    const QList<QByteArray> records = ReadRecords(file);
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
    if (low >= high)
        return false;
    const QString text = RangeText(low, high);
    contents.ranges.append(text);
    QFile file(m_path);
    if (!file.open(QIODevice::Append) || file.write(Record(text)) != kRecordSize)
        return Fail(error, QStringLiteral("Cannot add the range to %1: %2")
                               .arg(ShownPath(m_path), file.errorString()));
    return true;
}

bool UserRangeFile::Delete(int index, Contents &contents, TalvexError *error) const
{
    if (contents.ranges.size() <= 2 || index < 0 || index >= contents.ranges.size())
        return false;
    contents.ranges.removeAt(index);
    contents.selected = contents.ranges[index < 2 ? 1 : index - 1];
    return Rewrite(contents, error);
}

bool UserRangeFile::Select(const QString &text, TalvexError *error) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return Fail(
            error, QStringLiteral("Cannot open %1: %2").arg(ShownPath(m_path), file.errorString()));
    if (file.write(Record(text)) != kRecordSize)
        return Fail(
            error,
            QStringLiteral("Cannot write %1: %2").arg(ShownPath(m_path), file.errorString()));
    return true;
}

bool UserRangeFile::Rewrite(const Contents &contents, TalvexError *error) const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(
            error,
            QStringLiteral("Cannot create %1: %2").arg(ShownPath(m_path), file.errorString()));
    file.write(Record(contents.selected));
    for (const QString &range : contents.ranges)
        file.write(Record(range));
    if (!file.commit())
        return Fail(
            error,
            QStringLiteral("Cannot write %1: %2").arg(ShownPath(m_path), file.errorString()));
    return true;
}

} // namespace talvex
