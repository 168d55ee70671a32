// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/CsvText.h"

#include <QLocale>

#include <array>

namespace talvex {

namespace {

const QChar kSeparator = QLatin1Char(',');
const QChar kQuote = QLatin1Char('"');
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
// Turns kMaxFileBytes into the MB count of the message.
constexpr qint64 kBytesPerMb = 1024 * 1024;
// "\r\n", one byte more, so that a line just over the limit is read far
// enough to be seen as too long, and the terminating zero readLine() adds.
constexpr qint64 kLineEndRoom = 4;

// "10,000": the messages are English.
QString Count(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

} // namespace

QString CsvField(const QString &text)
{
    // Quoted only when needed: a,b becomes "a,b", say "hi" becomes "say ""hi""" and FM stays as it
    // is.
    const bool plain = !text.contains(kSeparator) && !text.contains(kQuote) &&
                       !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + quoted + kQuote;
}

QString CsvLine(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written.append(CsvField(field));
    return written.join(kSeparator);
}

bool SplitCsvLine(QStringView line, QStringList &fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes "" adds one quote and skips the second.
        if (quoted && c == kQuote && i + 1 < line.size() && line[i + 1] == kQuote) {
            field += kQuote;
            ++i;
        } else if (c == kQuote && (quoted || field.trimmed().isEmpty())) {
            if (!quoted)
                field.clear();
            quoted = !quoted;
        } else if (c == kSeparator && !quoted) {
            fields.append(field.trimmed());
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is always added, so an empty line gives one empty field and "a," gives two.
    fields.append(field.trimmed());
    return !quoted;
}

bool CsvReader::Next(CsvRecord &record, TalvexError *error)
{
    // A line Peek already read is handed out before reading on.
    if (!m_pending)
        return Read(record, error);
    record = std::move(*m_pending);
    m_pending.reset();
    return true;
}

bool CsvReader::Peek(CsvRecord &record, TalvexError *error)
{
    if (!m_pending) {
        // On failure nothing stays pending; Stop has kept the reason in m_problem.
        if (!Read(m_pending.emplace(), error)) {
            m_pending.reset();
            return false;
        }
    }
    record = *m_pending;
    return true;
}

bool CsvReader::Read(CsvRecord &record, TalvexError *error)
{
    // After Stop every later call fails with the same message.
    if (Failed())
        return Fail(error, m_problem);
    QString line;
    do {
        if (!ReadLine(line, error))
            return false;
    } while (line.trimmed().isEmpty());
    // m_records counts the header line too, hence kMaxRows + 1.
    if (++m_records > kMaxRows + 1)
        return Stop(QStringLiteral("line %1: more than %2 rows, far more than any radio holds")
                        .arg(m_line)
                        .arg(Count(kMaxRows)),
                    error);
    if (!SplitCsvLine(line, record.fields))
        return Stop(QStringLiteral("line %1: a quoted field has no closing quote").arg(m_line),
                    error);
    record.line = m_line;
    return true;
}

bool CsvReader::ReadLine(QString &line, TalvexError *error)
{
    if (m_device.atEnd())
        return false;
    // readLine stores at most size - 1, 4099 bytes: a 4097-byte line with CR LF fits and is 4097
    // after chopping, so too long; a longer line arrives cut off, still over 4096.
    std::array<char, kMaxLineBytes + kLineEndRoom> buffer;
    const qint64 size = m_device.readLine(buffer.data(), qint64(buffer.size()));
    // atEnd was false, so reading nothing is a read error.
    if (size <= 0)
        return Stop(QStringLiteral("the file cannot be read: %1").arg(m_device.errorString()),
                    error);
    ++m_line;
    // Blank lines count toward the size though not as records.
    m_bytes += size;
    if (m_bytes > kMaxFileBytes)
        return Stop(QStringLiteral("the file is larger than %1 MB, far larger than any channel "
                                   "list")
                        .arg(kMaxFileBytes / kBytesPerMb),
                    error);
    QByteArrayView bytes(buffer.data(), size);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (bytes.size() > kMaxLineBytes)
        return Stop(QStringLiteral("line %1 is longer than %2 bytes, far longer than any channel "
                                   "row")
                        .arg(m_line)
                        .arg(Count(kMaxLineBytes)),
                    error);
    // A UTF-8 byte order mark is dropped from the first line only.
    if (m_line == 1 && bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    line = QString::fromUtf8(bytes);
    return true;
}

bool CsvReader::Stop(const QString &problem, TalvexError *error)
{
    m_problem = problem;
    return Fail(error, problem);
}

} // namespace talvex
