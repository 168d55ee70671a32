// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/CsvText.h"
#include "channels/ImportWarnings.h"
#include "data/PrintableText.h"
#include "session/FleetWrite.h"

#include <QBuffer>
#include <QTest>

using namespace talvex;

namespace {

// Every line the reader gives as "line:field|field", then "end" or the
// error it stopped with.
QStringList ReadAll(const QByteArray &bytes)
{
    // The bytes are read from an in-memory QBuffer opened read-only, through the same QIODevice
    // interface CsvReader uses for files.
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    CsvReader reader(file);
    QStringList read;
    CsvRecord record;
    TalvexError error;
    // Next returns false both at the end and when it stops on an error; Failed() tells them apart,
    // and only then is error.message appended.
    while (reader.Next(record, &error))
        read.append(QString::number(record.line) + ':' + record.fields.join('|'));
    read.append(reader.Failed() ? error.message : QStringLiteral("end"));
    return read;
}

// Each line is "n,446.1" for n from 0 to count - 1; Rows(3), for example, gives rows 0, 1 and 2.
QByteArray Rows(int count)
{
    QByteArray rows;
    for (int row = 0; row < count; ++row)
        rows += QByteArray::number(row) + ",446.1\n";
    return rows;
}

} // namespace

class TestCsvText : public QObject
{
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void writesFieldsQuotedOnlyWhenNeeded_data();
    void writesFieldsQuotedOnlyWhenNeeded();
    void fleetLogUsesTheFieldWriter();
    void readerLinesAndLimits_data();
    void readerLinesAndLimits();
    void peekLeavesTheLine();
    void summaryJoinsRunsOfOneWarning_data();
    void summaryJoinsRunsOfOneWarning();
    void quotedFieldIsCut_data();
    void quotedFieldIsCut();
};

void TestCsvText::splitsLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("closed");
    // Unquoted fields are trimmed, and an empty field between two commas stays as an empty string.
    QTest::newRow("plain, trimmed") << " a , b,,c " << QStringList{"a", "b", "", "c"} << true;
    QTest::newRow("every field quoted")
        << "\"1\",\"446.10000\",\"\"" << QStringList{"1", "446.10000", ""} << true;
    QTest::newRow("comma and doubled quote inside")
        << "\"Rep, \"\"north\"\"\",x" << QStringList{"Rep, \"north\"", "x"} << true;
    // A quote opens a quoted field only at the start of a field; elsewhere it is ordinary text.
    QTest::newRow("quote inside a plain field is kept")
        << "5\" dish,x" << QStringList{"5\" dish", "x"} << true;
    // An unclosed quote runs to the end of the line, comma included; SplitCsvLine returns false
    // but still fills the fields.
    QTest::newRow("open quote") << "a,\"b,c" << QStringList{"a", "b,c"} << false;
}

void TestCsvText::splitsLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(bool, closed);
    QStringList split;
    QCOMPARE(SplitCsvLine(line, split), closed);
    QCOMPARE(split, fields);
}

void TestCsvText::writesFieldsQuotedOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "446.10000"
                           << "446.10000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line end") << "a\nb"
                              << "\"a\nb\"";
}

// What the writer quotes, the reader gives back as it was.
void TestCsvText::writesFieldsQuotedOnlyWhenNeeded()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(CsvField(field), written);
    // SplitCsvLine takes one line, so a field with a line end is checked only as written, not read
    // back.
    if (field.contains('\n'))
        return;
    QStringList fields;
    QVERIFY(SplitCsvLine(CsvLine({field, "x"}), fields));
    QCOMPARE(fields, (QStringList{field, "x"}));
}

void TestCsvText::fleetLogUsesTheFieldWriter()
{
    FleetResult result;
    result.target.port = "COM1";
    result.outcome = TransferOutcome::VerifyFailed;
    // The problem has a comma and quotes, so it must come out quoted with doubled quotes; the
    // backup path has only a space and stays unquoted.
    result.problem = "address 0x0010, \"block\" 2";
    result.backup = "/tmp/a b/x.tw";
    const QString line = result.LogRow().Line();
    // For this outcome the problem is prefixed "verify failed: ", and a comma before the line end
    // leaves an empty last field.
    QVERIFY2(line.contains(",COM1,") && line.contains(",/tmp/a b/x.tw,") &&
                 line.endsWith(",\"verify failed: address 0x0010, \"\"block\"\" 2\",\n"),
             qPrintable(line));
}

void TestCsvText::readerLinesAndLimits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("BOM, CR LF, blank lines skipped") << QByteArray("\xEF\xBB\xBF"
                                                                   "a,b\r\n\r\n  \r\n\"c\",d\r\ne")
                                                     << QStringList{"1:a|b", "4:c|d", "5:e", "end"};
    QTest::newRow("open quote stops")
        << QByteArray("a\n\"b\nc\n")
        << QStringList{"1:a", "line 2: a quoted field has no closing quote"};
    // A line of exactly kMaxLineBytes bytes passes, since its CR LF is not counted; one more byte
    // stops the reader.
    const QByteArray longest(CsvReader::kMaxLineBytes, 'x');
    QTest::newRow("longest line") << "h\n" + longest + "\r\n"
                                  << QStringList{"1:h", "2:" + QString(longest), "end"};
    QTest::newRow("line one byte too long")
        << "h\n" + longest + "y\r\nz\n"
        << QStringList{"1:h", "line 2 is longer than 4,096 bytes, far longer than any channel "
                              "row"};
    QTest::newRow("10,000 rows after the header")
        << "h\n" + Rows(CsvReader::kMaxRows) + "\n\n\n"
        << QStringList{"1:h", "2:0|446.1", "10001:9999|446.1", "end"};
    QTest::newRow("10,001 rows")
        << "h\n\n" + Rows(CsvReader::kMaxRows + 1)
        << QStringList{"1:h", "3:0|446.1", "10002:9999|446.1",
                       "line 10003: more than 10,000 rows, far more than any radio holds"};
    // Blank lines of 1 KiB, then a last line that fills the file up to the limit.
    const QByteArray start = "h\n" + (QByteArray(1023, ' ') + '\n').repeated(4095);
    const QByteArray last = "a" + QByteArray(CsvReader::kMaxFileBytes - start.size() - 2, ' ');
    QTest::newRow("blank lines up to the size limit") << start + last + "\n"
                                                      << QStringList{"1:h", "4097:a", "end"};
    QTest::newRow("one byte over the size limit")
        << start + last + " \n"
        << QStringList{"1:h", "the file is larger than 4 MB, far larger than any channel list"};
}

void TestCsvText::readerLinesAndLimits()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, read);
    QStringList got = ReadAll(file);
    // Only the first and last two lines of a long list.
    if (got.size() > 4)
        got = QStringList{got.first()} + got.mid(1, 1) + got.mid(got.size() - 2);
    QCOMPARE(got, read);
}

void TestCsvText::peekLeavesTheLine()
{
    QBuffer file;
    file.setData("\n a,b\nc\n");
    file.open(QIODevice::ReadOnly);
    CsvReader reader(file);
    CsvRecord peeked;
    CsvRecord record;
    // Peeking twice gives the same record without moving on; the leading blank line is skipped, so
    // the peeked line is 2 and its fields are trimmed to "a" and "b".
    QVERIFY(reader.Peek(peeked, nullptr));
    QVERIFY(reader.Peek(peeked, nullptr));
    QVERIFY(reader.Next(record, nullptr));
    QCOMPARE(record.line, 2);
    QCOMPARE(record.fields, peeked.fields);
    QVERIFY(reader.Next(record, nullptr));
    QCOMPARE(record.fields, QStringList{"c"});
    // At the end Peek and Next both return false while Failed() stays false; a null error pointer
    // is accepted throughout.
    QVERIFY(!reader.Peek(record, nullptr));
    QVERIFY(!reader.Next(record, nullptr));
    QVERIFY(!reader.Failed());

    // A line that stops the reader stops every later call with its reason.
    QBuffer broken;
    broken.setData("\"a\nb\n");
    broken.open(QIODevice::ReadOnly);
    CsvReader stopped(broken);
    TalvexError error;
    QVERIFY(!stopped.Peek(record, &error));
    // Cleared so the check below shows that Next reports the same reason again by itself.
    error = {};
    QVERIFY(!stopped.Next(record, &error));
    QVERIFY(stopped.Failed());
    QCOMPARE(error.message, QString("line 1: a quoted field has no closing quote"));
}

void TestCsvText::summaryJoinsRunsOfOneWarning_data()
{
    // Each warning as "row:what" (row 0 for the file).
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("summary");
    QTest::newRow("one") << QStringList{"3:x"} << QStringList{"R3: x"};
    // Consecutive rows with the same text join into one entry naming the first and last labels and
    // the row count.
    QTest::newRow("run") << QStringList{"17:out", "18:out", "19:out"}
                         << QStringList{"R17 to R19 (3 rows): out"};
    QTest::newRow("interleaved runs")
        << QStringList{"0:names", "1:mode", "1:tone", "2:mode", "2:tone", "3:mode"}
        << QStringList{"names", "R1 to R3 (3 rows): mode", "R1 to R2 (2 rows): tone"};
    QTest::newRow("gap starts a new run") << QStringList{"1:x", "2:x", "4:x", "5:y"}
                                          << QStringList{"R1 to R2 (2 rows): x", "R4: x", "R5: y"};
    QTest::newRow("file warning does not join a row")
        << QStringList{"0:x", "1:x", "2:x"} << QStringList{"x", "R1 to R2 (2 rows): x"};
}

void TestCsvText::summaryJoinsRunsOfOneWarning()
{
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, summary);
    ImportWarnings collected;
    QStringList lines;
    for (const QString &warning : warnings) {
        const int row = warning.section(':', 0, 0).toInt();
        const QString what = warning.section(':', 1);
        if (row == 0) {
            collected.AddForFile(what);
            lines.append(what);
        } else {
            // The label passed here is what Summary prints; Lines() keeps each warning separately
            // as "R<row>: what", with file warnings bare.
            collected.Add(row, "R" + QString::number(row), what);
            lines.append(QString("R%1: %2").arg(row).arg(what));
        }
    }
    QCOMPARE(collected.Summary(), summary);
    QCOMPARE(collected.Lines(), lines);
}

void TestCsvText::quotedFieldIsCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("quoted");
    const QString forty(kShownFieldLength, 'a');
    QTest::newRow("short") << "AM"
                           << "\"AM\"";
    // The escape character comes out as the four characters \x1b, so no raw control code reaches
    // the quoted text.
    QTest::newRow("controls escaped") << "a\x1b[2J"
                                      << "\"a\\x1b[2J\"";
    QTest::newRow("40 characters kept") << forty << "\"" + forty + "\"";
    // A longer field is cut to kShownFieldLength characters and ends with U+2026 inside the
    // quotes.
    QTest::newRow("1 MB cut") << QString(1 << 20, 'a') << "\"" + forty + QChar(0x2026) + "\"";
    // The four-byte UTF-8 character becomes two UTF-16 units at positions kShownFieldLength - 1
    // and kShownFieldLength; a cut at kShownFieldLength would split them, so the cut falls one
    // earlier and the ellipsis follows kShownFieldLength - 1 'a's.
    QTest::newRow("no half character")
        << QString(kShownFieldLength - 1, 'a') + QString::fromUtf8("\xF0\x9F\x93\xBB") + "b"
        << "\"" + forty.chopped(1) + QChar(0x2026) + "\"";
}

void TestCsvText::quotedFieldIsCut()
{
    QFETCH(QString, field);
    QFETCH(QString, quoted);
    QCOMPARE(QuotedField(field), quoted);
}

QTEST_GUILESS_MAIN(TestCsvText)
#include "test_csvtext.moc"
