// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "channels/ChirpCsv.h"
#include "data/DataFile.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// The header row of a CHIRP channel list, with CRLF line ends; an import without --format
// recognises a CHIRP list by it, and a list whose header lacks Location or Frequency is refused
// when read as CHIRP.
const QByteArray kChirpHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,"
                                "Power,Comment\r\n";

// One CHIRP row for Location 1 at 446.1 MHz with an 88.5 tone; it starts with the one-digit
// location and a comma, so mid(1) keeps everything from that comma on and any location number can
// be put in front.
const QByteArray kChirpRow =
    "1,,446.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,\r\n";

// Writes the start, then `filler` `count` times, a megabyte at a time.
void WriteLargeFile(const QString &path, const QByteArray &start, const QByteArray &filler,
                    qint64 count)
{
    QFile file(path);
    // A failed QVERIFY here returns from this helper only; the failure is still recorded against
    // the test that called it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(start);
    // The copies of the filler that fit in one megabyte, never fewer than one: a two-byte "\r\n"
    // gives 524,288 per chunk, so 50 Mi copies take exactly 100 writes, and 1 Mi copies of "x"
    // fill one chunk.
    const qint64 perChunk = qMax<qint64>(1, (1 << 20) / filler.size());
    const QByteArray chunk = filler.repeated(perChunk);
    // Each pass writes a whole chunk except possibly the last, which writes only the count -
    // written copies still due, so the file holds exactly count fillers after the start.
    for (qint64 written = 0; written < count; written += perChunk)
        file.write(written + perChunk <= count ? chunk : filler.repeated(count - written));
}

// A record in the 400-480 band with channels 1 and 3 in use and 2 left free; the diff and CHIRP
// tests compare channel 3's 88.5 RX tone, and the free channel 2 is where an import moves channel
// 3.
RadioData SampleRecord()
{
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    QString text = "446.00625";
    NewChannel(data, 1, text);
    text = "446.10000";
    NewChannel(data, 3, text);
    text = "88.5";
    StoreChannelField(data, LanguageTexts(), 3, kColumnRxTone, text, true);
    return data;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that its partner
// reads with QFETCH.
class TestCliInterchange : public QObject
{
    Q_OBJECT

private slots:
    void diffListsDifferences();
    void diffRefusesBadArguments_data();
    void diffRefusesBadArguments();
    void chirpExportAndImport();
    void chirpImportRefusesBrokenFile();
    void formatOptions_data();
    void formatOptions();
    void hugeListIsRefused_data();
    void hugeListIsRefused();
    void longListWarnsInOneLine();
    void pipedAndEncodedLists_data();
    void pipedAndEncodedLists();
};

// Two records that differ in one channel field and one settings byte: a file against itself exits
// 0 with nothing printed, and two different files exit 1 with one stdout line per difference, in
// the language --lang picks. Swapping the files swaps the sides of each arrow.
void TestCliInterchange::diffListsDifferences()
{
    CliFolder folder;
    const RadioData a = SampleRecord();
    RadioData b = a;
    QString text = "DN023";
    StoreChannelField(b, LanguageTexts(), 3, kColumnRxTone, text, true);
    // A raw settings byte outside any channel; the expected line reports it as block 5 byte 40,
    // with a's value 0xFF.
    b.Blocks[kSettingsBlock].data[40] = 0x34;
    QVERIFY(SaveDataFile(folder.Path("a.tw"), a, nullptr));
    QVERIFY(SaveDataFile(folder.Path("b.tw"), b, nullptr));

    const ProcessResult same = folder.Cli({"diff", "a.tw", "a.tw"});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(same.out, QByteArray());
    const ProcessResult english = folder.Cli({"diff", "a.tw", "b.tw", "--lang", "2"});
    QCOMPARE(english.exitCode, 1);
    QCOMPARE(english.out, QByteArray("CH 3, RX Tone: 88.5 -> DN023\n"
                                     "other bytes differ: block 5 byte 40 (0xFF -> 0x34)\n"));
    QCOMPARE(english.err, QByteArray());
    // Only the first line of the Chinese output is checked, with the tone going from DN023 back to
    // 88.5.
    const ProcessResult chinese = folder.Cli({"diff", "b.tw", "a.tw", "--lang", "0"});
    QCOMPARE(chinese.exitCode, 1);
    QVERIFY2(chinese.out.startsWith("信道 3, 接收亚音: DN023 -> 88.5\n"), chinese.out.constData());
}

// Each row gives the arguments and a text stderr must contain; every row must end with exit 2 and
// nothing on stdout. Only a.tw is saved, so none.tw names a missing file.
void TestCliInterchange::diffRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("one file") << QStringList{"diff", "a.tw"}
                              << QByteArray("usage: talvex-cli diff A.tw B.tw [--lang N]");
    QTest::newRow("missing second file")
        << QStringList{"diff", "a.tw", "none.tw"} << QByteArray("none.tw");
    QTest::newRow("missing first file")
        << QStringList{"diff", "none.tw", "a.tw"} << QByteArray("none.tw");
    QTest::newRow("not a data file")
        << QStringList{"diff", "a.tw", "lang.csv"} << QByteArray("lang.csv");
    QTest::newRow("no such language")
        << QStringList{"diff", "a.tw", "a.tw", "--lang", "7"} << QByteArray("no language column 7");
}

void TestCliInterchange::diffRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("a.tw"), SampleRecord(), nullptr));
    const ProcessResult result = folder.Cli(arguments);
    // Exit 2 marks refused arguments or inputs, apart from the exit 1 that diffListsDifferences
    // gets for files that differ.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.contains(message), result.err.constData());
}

// The CLI's export with --first-location 0 must equal ExportChirpCsv(data, 0) byte for byte;
// importing it back places the rows one after another, so channel 3 lands on 2 and 3 stays free. A
// row with a name and a DV mode still imports, with one warning line for each.
void TestCliInterchange::chirpExportAndImport()
{
    CliFolder folder;
    const RadioData data = SampleRecord();
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), data, nullptr));
    QCOMPARE(
        folder
            .Cli({"export", "radio.tw", "radio.csv", "--format", "chirp", "--first-location", "0"})
            .exitCode,
        0);
    QCOMPARE(ReadFile(folder.Path("radio.csv")), ExportChirpCsv(data, 0).toUtf8());

    // Recognised by its header; channel 3 moves up to 2 as the second row.
    const ProcessResult again = folder.Cli({"import", "radio.tw", "radio.csv", "again.tw"});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.err, QByteArray());
    RadioData imported;
    QVERIFY(OpenDataFile(folder.Path("again.tw"), imported, nullptr));
    QCOMPARE(ChannelCellText(imported, LanguageTexts(), 2, kColumnRxFreq), QString("446.10000"));
    QCOMPARE(ChannelView::Find(imported, 2)->RxTone(), ChannelView::Find(data, 3)->RxTone());
    QVERIFY(!ChannelInUse(imported, 3));

    // The name Home and the mode DV are what the two expected warnings are about.
    WriteFile(folder.Path("named.csv"),
              kChirpHeader + "1,Home,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,"
                             "DV,5.00,,5.0W,\r\n");
    const ProcessResult warned = folder.Cli({"import", "radio.tw", "named.csv", "named.tw"});
    QCOMPARE(warned.exitCode, 0);
    QCOMPARE(warned.err, QByteArray("talvex-cli: warning: the radio stores no channel names; the "
                                    "names of the file are left out\n"
                                    "talvex-cli: warning: Location 1: the radio has no mode "
                                    "\"DV\"; stored as wide FM\n"));
    QVERIFY(QFile::exists(folder.Path("named.tw")));
}

void TestCliInterchange::chirpImportRefusesBrokenFile()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    WriteFile(folder.Path("broken.csv"), kChirpHeader + "1,,446.000000,,0,,88.5,88.5,023,NN,023,"
                                                        "Tone->Tone,FM,5.00,,5.0W,\r\n"
                                                        "2,\"Home,446.1,,0\r\n");
    const ProcessResult broken = folder.Cli({"import", "radio.tw", "broken.csv", "out.tw"});
    QCOMPARE(broken.exitCode, 2);
    QCOMPARE(broken.err,
             QByteArray("talvex-cli: broken.csv: line 3: a quoted field has no closing quote\n"));
    QVERIFY(!QFile::exists(folder.Path("out.tw")));
}

// Rows give the arguments, the exit code and a text stderr must contain. --format is
// case-sensitive, so "CHIRP" is refused; forcing a format on a list of the other kind fails at its
// first line, while own.csv read as talvex succeeds.
void TestCliInterchange::formatOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("export, unknown format")
        << QStringList{"export", "radio.tw", "out.csv", "--format", "csv"} << 2
        << QByteArray("--format is chirp or talvex, not \"csv\"");
    QTest::newRow("export, location without CHIRP")
        << QStringList{"export", "radio.tw", "out.csv", "--first-location", "5"} << 2
        << QByteArray("--first-location goes with --format chirp");
    // Given after '=', the value -1 is refused for not being a whole number.
    QTest::newRow("export, negative location")
        << QStringList{"export", "radio.tw", "out.csv", "--format", "chirp", "--first-location=-1"}
        << 2 << QByteArray("--first-location needs a whole number, not \"-1\"");
    QTest::newRow("import, unknown format")
        << QStringList{"import", "radio.tw", "own.csv", "out.tw", "--format", "CHIRP"} << 2
        << QByteArray("--format is chirp or talvex, not \"CHIRP\"");
    QTest::newRow("import, own file read as CHIRP")
        << QStringList{"import", "radio.tw", "own.csv", "out.tw", "--format", "chirp"} << 2
        << QByteArray("own.csv: line 1: the header lacks the columns Location, Frequency");
    QTest::newRow("import, own file as itself")
        << QStringList{"import", "radio.tw", "own.csv", "out.tw", "--format", "talvex"} << 0
        << QByteArray();
    QTest::newRow("import, CHIRP file read as own")
        << QStringList{"import", "radio.tw", "chirp.csv", "out.tw", "--format", "talvex"} << 2
        << QByteArray("chirp.csv: line 1 is neither the header");
}

// own.csv and chirp.csv hold the same record, in the program's own CSV and in CHIRP's. The empty
// message of the success row is contained in any stderr.
void TestCliInterchange::formatOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    CliFolder folder;
    const RadioData data = SampleRecord();
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), data, nullptr));
    WriteFile(folder.Path("own.csv"), ExportChannelsCsv(data).toUtf8());
    WriteFile(folder.Path("chirp.csv"), ExportChirpCsv(data).toUtf8());
    const ProcessResult result = folder.Cli(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), result.err.constData());
    // out.tw must exist exactly when the exit code is 0, and out.csv never, since every export row
    // is refused.
    QCOMPARE(QFile::exists(folder.Path("out.tw")), exitCode == 0);
    QVERIFY(!QFile::exists(folder.Path("out.csv")));
}

void TestCliInterchange::hugeListIsRefused_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("100 MB of blank lines")
        << kChirpHeader + kChirpRow << QByteArray("\r\n") << qint64(50) * 1024 * 1024
        << QByteArray("Cannot read huge.csv: it is larger than 4 MB, far larger than any channel "
                      "list.");
    QTest::newRow("own format, blank lines")
        << QByteArray("1,446.10000,,,,0,0,1,1,1,0\n") << QByteArray("\n") << qint64(5) * 1024 * 1024
        << QByteArray("Cannot read huge.csv: it is larger than 4 MB");
    QTest::newRow("a 1 MB field") << kChirpHeader + "1,\"" << QByteArray("x") << qint64(1 << 20)
                                  << QByteArray("huge.csv: line 2 is longer than 4,096 bytes");
    QTest::newRow("10,001 rows") << kChirpHeader << kChirpRow << qint64(10001)
                                 << QByteArray("huge.csv: line 10002: more than 10,000 rows");
}

// The limit is named and no output file is written; the memory a 100 MB
// file costs is measured by hand, not here.
void TestCliInterchange::hugeListIsRefused()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, filler);
    QFETCH(qint64, count);
    QFETCH(QByteArray, message);
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    WriteLargeFile(folder.Path("huge.csv"), start, filler, count);
    const ProcessResult result = folder.Cli({"import", "radio.tw", "huge.csv", "out.tw"});
    QCOMPARE(result.exitCode, 2);
    // The message must come first on stderr and be its only line: one newline in all.
    QVERIFY2(result.err.startsWith("talvex-cli: " + message) && result.err.count('\n') == 1,
             result.err.constData());
    QVERIFY(!QFile::exists(folder.Path("out.tw")));
}

// 10,000 rows for a radio of 16 channels: one line names the rows left out.
void TestCliInterchange::longListWarnsInOneLine()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    QByteArray list = kChirpHeader;
    for (int location = 1; location <= 10000; ++location)
        list += QByteArray::number(location) + kChirpRow.mid(1);
    WriteFile(folder.Path("long.csv"), list);
    const ProcessResult result = folder.Cli({"import", "radio.tw", "long.csv", "out.tw"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray("talvex-cli: warning: Location 17 to Location 10000 (9,984 "
                                    "rows): left out: the radio holds 16 channels\n"));
    RadioData imported;
    QVERIFY(OpenDataFile(folder.Path("out.tw"), imported, nullptr));
    // Channel 16, the last one the radio holds, must carry the row's frequency.
    QCOMPARE(ChannelCellText(imported, LanguageTexts(), 16, kColumnRxFreq), QString("446.10000"));
}

void TestCliInterchange::pipedAndEncodedLists_data()
{
    // Encodes the text as UTF-16 little endian with the byte order mark first; mid(2) on the
    // result drops that two-byte mark.
    const QByteArray list = kChirpHeader + kChirpRow;
    const auto utf16 = [](const QByteArray &text) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromUtf8(text)));
    };
    QTest::addColumn<QByteArray>("piped"); // the standard input when not empty
    QTest::addColumn<QByteArray>("file");  // list.csv when not empty
    QTest::addColumn<QString>("problem");  // empty: imported
    // The rows are the list piped on standard input, the list as a UTF-16 file, the same file
    // without its mark, and neither a file nor any piped bytes.
    QTest::newRow("standard input") << list << QByteArray() << "";
    QTest::newRow("UTF-16 file") << QByteArray() << utf16(list) << "";
    QTest::newRow("UTF-16 without its mark")
        << QByteArray() << utf16(list).mid(2) << "UTF-16 without a byte order mark";
    QTest::newRow("nothing on standard input")
        << QByteArray() << QByteArray() << "the file is empty";
}

// A list from a pipe is read to its end; one in UTF-16 is read as text, or
// refused naming its encoding. The result equals the plain file's import.
void TestCliInterchange::pipedAndEncodedLists()
{
    QFETCH(QByteArray, piped);
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    CliFolder folder;
    // radio.tw is a default record; expected.tw, imported from the plain UTF-8 file, is what each
    // accepted row must match byte for byte.
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), RadioData(), nullptr));
    WriteFile(folder.Path("plain.csv"), kChirpHeader + kChirpRow);
    QCOMPARE(folder.Cli({"import", "radio.tw", "plain.csv", "expected.tw"}).exitCode, 0);
    if (!file.isEmpty())
        WriteFile(folder.Path("list.csv"), file);
    // With no file the tool reads /dev/stdin, which gets the piped bytes, and nothing at all in
    // the last row.
    const QString input = file.isEmpty() ? "/dev/stdin" : "list.csv";
    const ProcessResult result = folder.Cli({"import", "radio.tw", input, "out.tw"}, piped);
    // A refused list exits 2, names its problem on stderr and leaves no out.tw; for accepted rows
    // the empty problem matches any stderr.
    QCOMPARE(result.exitCode, problem.isEmpty() ? 0 : 2);
    QVERIFY2(result.err.contains(problem.toUtf8()), result.err.constData());
    if (problem.isEmpty())
        QCOMPARE(ReadFile(folder.Path("out.tw")), ReadFile(folder.Path("expected.tw")));
    else
        QVERIFY(!QFile::exists(folder.Path("out.tw")));
}

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCliInterchange)
#include "test_cli_interchange.moc"
