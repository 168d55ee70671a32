// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "data/DataFile.h"

#include <QBuffer>
#include <QTest>

using namespace talvex;

namespace {

// No language loaded: a frequency cell needs no words.
const LanguageTexts kNoTexts;

} // namespace

// Each slot builds its own RadioData from SampleRecord(), so no test sees changes made by another;
// the image is compared as a whole through EncodeDataFile wherever a test checks that something
// was applied or left untouched.
class TestChannelCsv : public QObject
{
    Q_OBJECT

private slots:
    void exportShowsChannelsAsStored();
    void exportThenImportReproducesImage();
    void importUsesTableOperations();
    void clampedFrequencyIsAcceptedWithWarning();
    void spreadsheetFormsReadAlike_data();
    void spreadsheetFormsReadAlike();
    void frequencyOffTheStepsIsRounded_data();
    void frequencyOffTheStepsIsRounded();
    void malformedLineChangesNothing_data();
    void malformedLineChangesNothing();
    void headerTakesColumnsByName();
    void badFirstLineIsRefused_data();
    void badFirstLineIsRefused();
};

// The export writes this exact first line. Tests that import prepend it, and the tests that omit
// it show that a file may also begin directly with a channel line.
static const QString kHeader =
    "Channel,RxFrequency,TxFrequency,RxTone,TxTone,Narrow,LowPower,ScanAdd,PttIdOff,"
    "BusyLockoutOff,ScanResumeTime";

// Wraps the text in an in-memory QBuffer so ImportChannelsCsv reads it like a file. The result is
// whatever ImportChannelsCsv returns, and error may be null when a test expects success.
static bool Import(const QString &csv, RadioData &data, QStringList &warnings, TalvexError *error)
{
    QBuffer file;
    // Encoding as UTF-8 turns a leading QChar(0xFEFF) into real byte-order-mark bytes, so the
    // reader sees what a spreadsheet would save.
    file.setData(csv.toUtf8());
    file.open(QIODevice::ReadOnly);
    CsvReader reader(file);
    ImportWarnings found;
    const bool imported = ImportChannelsCsv(reader, data, found, error);
    // Warnings are appended, not assigned, so two imports sharing one list accumulate into it;
    // spreadsheetFormsReadAlike relies on this to check that neither import warned.
    warnings += found.Lines();
    return imported;
}

// Channel 1 in use with odd stored values, channel 2 erased, channel 3
// erased except for a stray tone, channel 16 in use.
static RadioData SampleRecord()
{
    RadioData data;
    // The 136 to 174 band sets the clamping limit: clampedFrequencyIsAcceptedWithWarning expects
    // 520.5 to be stored as 174.00000.
    data.BandLow = 136;
    data.BandHigh = 174;
    // Each channel takes 16 bytes, the size of the hex below, so channel 3 starts at offset 32 of
    // this block and channel 16 at offset 48 of Blocks[4].
    auto &channels = data.Blocks[1].data;
    const QByteArray one = QByteArray::fromHex("10255114"
                                               "00000000"
                                               "7503"
                                               "1328"
                                               "F3CF"
                                               "1234");
    std::copy(one.begin(), one.end(), channels.begin());
    channels[32 + 8] = 0x9E; // channel 3 receive tone 67.0 on an empty channel
    channels[32 + 9] = 0x02;
    const QByteArray sixteen = QByteArray::fromHex("00000045"
                                                   "FFFFFFFF"
                                                   "13A8"
                                                   "FFFF"
                                                   "0000"
                                                   "FFFF");
    std::copy(sixteen.begin(), sixteen.end(), data.Blocks[4].data.begin() + 48);
    return data;
}

void TestChannelCsv::exportShowsChannelsAsStored()
{
    // The export ends with a line end, so splitting yields a trailing empty string: 1 header + 16
    // channels + 1 empty = 18.
    const QStringList lines = ExportChannelsCsv(SampleRecord()).split('\n');
    QCOMPARE(lines.size(), 18); // header, 16 channels, final line end
    QCOMPARE(lines[0], kHeader);
    QCOMPARE(lines[1], QString("1,145.12510,0.00000,88.5,DN023,0,0,1,1,1,0"));
    // An erased channel prints every field empty, while channel 3 below still shows its stray
    // tone; the export reports stored bytes rather than hiding them.
    QCOMPARE(lines[2], QString("2,,,,,,,,,,"));
    QCOMPARE(lines[3], QString("3,,,67.0,,,,,,,"));
    QCOMPARE(lines[16], QString("16,450.00000,,DI023,,0,0,0,0,0,0"));
    QCOMPARE(lines[17], QString());
}

void TestChannelCsv::exportThenImportReproducesImage()
{
    RadioData data = SampleRecord();
    // The encoded image is the reference; exporting and re-importing into the same record must
    // leave it byte for byte equal.
    const QByteArray before = EncodeDataFile(data);
    QStringList warnings;
    TalvexError error;
    QVERIFY2(Import(ExportChannelsCsv(data), data, warnings, &error), qPrintable(error.message));
    QCOMPARE(EncodeDataFile(data), before);
    // Block 1 is also compared raw, so bytes the import does not write, such as channel 1's last
    // two, must survive the round trip.
    QCOMPARE(data.Blocks[1].data, SampleRecord().Blocks[1].data);
    QVERIFY(warnings.isEmpty());
}

void TestChannelCsv::importUsesTableOperations()
{
    RadioData data = SampleRecord();
    // Line ends are mixed, CR LF then a bare LF, and only channels 2, 1 and 16 are listed, so
    // every other channel must stay as SampleRecord left it.
    const QString csv = kHeader + "\r\n"
                                  "2,145.000,145.6,,,0,0,1,1,1,0\r\n" // new channel
                                  "1,,,,,,,,,,\r\n"                   // cleared channel
                                  "16,450.00000,,DI023,,1,1,0,0,1,1\n";
    QStringList warnings;
    QVERIFY(Import(csv, data, warnings, nullptr));
    // Find returns an optional; dereferencing it assumes the import put channel 2 in use.
    const ChannelView two = *ChannelView::Find(data, 2);
    // The expected values are the raw stored words for 145.000 and 145.6, which shows that short
    // decimal forms are accepted.
    QCOMPARE(two.RxFreq(), 0x14500000u);
    QCOMPARE(two.TxFreq(), 0x14560000u);
    QCOMPARE(two.RxTone(), quint16(0xFFFF));
    QCOMPARE(two.Options() & 0x7038, 0x4030);
    const ChannelView one = *ChannelView::Find(data, 1);
    // A line with only the channel number clears the channel, so both the receive frequency and
    // the tone read back as all ones.
    QCOMPARE(one.RxFreq(), 0xFFFFFFFFu);
    QCOMPARE(one.TxTone(), quint16(0xFFFF));
    QCOMPARE(data.Blocks[1].data[14], quint8(0x12)); // bytes 14 and 15 stay
    QCOMPARE(ChannelView::Find(data, 16)->Options(), quint16(0x7008));
}

void TestChannelCsv::clampedFrequencyIsAcceptedWithWarning()
{
    RadioData data = SampleRecord();
    QStringList warnings;
    // No header line here. 520.5 lies above BandHigh (174), so the import succeeds, stores the
    // band edge and reports exactly one warning naming the channel and the stored value.
    QVERIFY(Import("5,520.5,,,,0,0,1,1,1,0\n", data, warnings, nullptr));
    QCOMPARE(ChannelCellText(data, kNoTexts, 5, kColumnRxFreq), QString("174.00000"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains("channel 5"));
    QVERIFY(warnings[0].contains("174.00000"));
}

void TestChannelCsv::spreadsheetFormsReadAlike_data()
{
    QTest::addColumn<QString>("csv");
    // Splits the header on commas and rejoins with "," so that every column name ends up in double
    // quotes.
    const QString quotedHeader = "\"" + kHeader.split(',').join("\",\"") + "\"";
    QTest::newRow("every field quoted")
        << quotedHeader +
               "\n\"4\",\"146.10000\",\"\",\"88.5\",\"\",\"0\",\"1\",\"1\",\"1\",\"1\",\"0\"\n";
    // This row adds a byte order mark, an empty line, spaces around unquoted fields and the short
    // form "146.1", all of which must read as the plain line.
    QTest::newRow("BOM, CR LF, quotes and spaces")
        << QString(QChar(0xFEFF)) + kHeader +
               "\r\n\r\n 4 , \"146.1\" ,,\"88.5\",\"\",0,1,1,1,1,0\r\n";
}

// A spreadsheet that quotes fields, or saves with a byte order mark and
// CR LF, gives the same channels as the export's own form.
void TestChannelCsv::spreadsheetFormsReadAlike()
{
    QFETCH(QString, csv);
    QStringList warnings;
    RadioData plain = SampleRecord();
    // Baseline: the same channel 4 written the way the export writes it.
    QVERIFY(Import(kHeader + "\n4,146.10000,,88.5,,0,1,1,1,1,0\n", plain, warnings, nullptr));
    RadioData data = SampleRecord();
    TalvexError error;
    QVERIFY2(Import(csv, data, warnings, &error), qPrintable(error.message));
    QCOMPARE(EncodeDataFile(data), EncodeDataFile(plain));
    QCOMPARE(ChannelCellText(data, kNoTexts, 4, kColumnRxFreq), QString("146.10000"));
    // Both imports shared this list, so an empty result means neither produced a warning.
    QCOMPARE(warnings, QStringList());
}

void TestChannelCsv::frequencyOffTheStepsIsRounded_data()
{
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    // Receive and transmit cells joined by a comma, as built in the test body.
    QTest::addColumn<QString>("stored"); // receive, transmit
    QTest::addColumn<QString>("warning");
    // The sixth decimal makes the value fall between channel steps; it is rounded down and the
    // full warning text is checked as a prefix.
    QTest::newRow("sixth decimal")
        << "146.006251"
        << "146.00625"
        << "146.00625,146.00625"
        << "channel 4: the receive frequency 146.006251 lies between the "
           "5 kHz and 6.25 kHz channel steps and was rounded down to "
           "146.00625";
    // 146.00300 lies between 146.00000 and the next step, so it becomes 146.00000; only the start
    // of the warning is compared.
    QTest::newRow("between the steps, transmit") << "146.0"
                                                 << "146.00300"
                                                 << "146.00000,146.00000"
                                                 << "channel 4: the transmit frequency 146.00300";
    // Zeros past the fifth decimal add no precision, so 146.0062500000 is stored without a
    // warning.
    QTest::newRow("trailing zeros are no decimals") << "146.0062500000"
                                                    << "146.1"
                                                    << "146.00625,146.10000"
                                                    << "";
}

void TestChannelCsv::frequencyOffTheStepsIsRounded()
{
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(QString, stored);
    QFETCH(QString, warning);
    RadioData data = SampleRecord();
    QStringList warnings;
    QVERIFY(Import(QString("4,%1,%2,,,0,0,1,1,1,0\n").arg(rx, tx), data, warnings, nullptr));
    QCOMPARE(ChannelCellText(data, kNoTexts, 4, kColumnRxFreq) + "," +
                 ChannelCellText(data, kNoTexts, 4, kColumnTxFreq),
             stored);
    // At most one warning is expected, and none when the row gives no warning text.
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(warnings[0].startsWith(warning), qPrintable(warnings[0]));
}

void TestChannelCsv::malformedLineChangesNothing_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown channel") << "17,145.0,,,,0,0,1,1,1,0"
                                     << "line 3: unknown channel";
    QTest::newRow("frequency not a number") << "4,14x.0,,,,0,0,1,1,1,0"
                                            << "line 3: the receive";
    QTest::newRow("not a tone") << "4,145.0,,88.4,,0,0,1,1,1,0"
                                << "line 3: \"88.4\" is not";
    QTest::newRow("option 2") << "4,145.0,,,,0,2,1,1,1,0"
                              << "line 3: option \"2\"";
    QTest::newRow("option on empty channel") << "4,,,,,0,,,,,"
                                             << "line 3: channel 4 has no";
    QTest::newRow("too few fields") << "4,145.0,,,,0,0,1,1,1"
                                    << "line 3: 10 fields";
    QTest::newRow("repeated channel") << "2,145.0,,,,0,0,1,1,1,0"
                                      << "line 3: channel 2 appears";
    // A 4000-digit channel number is cut to its first 40 characters plus an ellipsis, which also
    // keeps the message under the 100-character limit checked below.
    QTest::newRow("huge field is cut in the message")
        << QString(4000, '7') + ",145.0,,,,0,0,1,1,1,0"
        << "line 3: unknown channel \"" + QString(40, '7') + QChar(0x2026) + "\"";
}

void TestChannelCsv::malformedLineChangesNothing()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    RadioData data = SampleRecord();
    const QByteArray before = EncodeDataFile(data);
    QStringList warnings;
    TalvexError error;
    const QString csv = kHeader + "\n2,146.0,,,,0,0,1,1,1,0\n" + line + "\n";
    QVERIFY(!Import(csv, data, warnings, &error));
    QVERIFY2(error.message.startsWith(message), qPrintable(error.message));
    QVERIFY2(error.message.size() < 100, qPrintable(error.message));
    QCOMPARE(EncodeDataFile(data), before);
}

// Receive and transmit used to be swapped silently when the header named
// them in another order.
void TestChannelCsv::headerTakesColumnsByName()
{
    QStringList warnings;
    RadioData inOrder = SampleRecord();
    QVERIFY(
        Import(kHeader + "\n4,145.0,146.0,88.5,DN023,1,0,0,1,1,0\n", inOrder, warnings, nullptr));
    RadioData byName = SampleRecord();
    TalvexError error;
    // Columns appear in a shuffled order with mixed letter case, behind a byte order mark; the
    // values on the line are shuffled to match, so reading by name must give the same image as
    // inOrder.
    const QString header = QString(QChar(0xFEFF)) +
                           "channel,TxFrequency,RXFREQUENCY,TxTone,RxTone,ScanResumeTime,"
                           "BusyLockoutOff,PttIdOff,ScanAdd,LowPower,Narrow";
    QVERIFY2(
        Import(header + "\r\n4,146.0,145.0,DN023,88.5,0,1,1,0,0,1\r\n", byName, warnings, &error),
        qPrintable(error.message));
    QCOMPARE(ChannelCellText(byName, kNoTexts, 4, kColumnRxFreq), QString("145.00000"));
    QCOMPARE(ChannelCellText(byName, kNoTexts, 4, kColumnTxFreq), QString("146.00000"));
    QCOMPARE(EncodeDataFile(byName), EncodeDataFile(inOrder));
}

void TestChannelCsv::badFirstLineIsRefused_data()
{
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("message");
    // QString::replace and remove change the string in place, so each row starts from its own copy
    // of kHeader.
    QString unknown = kHeader;
    QTest::newRow("unknown column")
        << unknown.replace("RxTone", "RxCode")
        << "line 1: unknown column \"RxCode\"; the columns are Channel,";
    QString missing = kHeader;
    QTest::newRow("missing column") << missing.remove(",ScanResumeTime")
                                    << "line 1: the header lacks the column ScanResumeTime";
    QString twoMissing = kHeader;
    QTest::newRow("two missing columns") << twoMissing.remove(",RxTone,TxTone")
                                         << "line 1: the header lacks the columns RxTone, TxTone";
    // "narrow" repeats Narrow in a different case, so names are compared without regard to case.
    QTest::newRow("repeated column") << kHeader + ",narrow"
                                     << "line 1: the column \"narrow\" appears twice";
    // A trailing comma makes a twelfth column with an empty name.
    QTest::newRow("unnamed column") << kHeader + ","
                                    << "line 1: column 12 of the header has no name";
    // The escape byte must appear in the message as the text \x1b, not as a raw control character.
    QTest::newRow("control byte in a name") << "Channel,Rx\x1b[2JFrequency"
                                            << "line 1: unknown column \"Rx\\x1b[2JFrequency\"";
    QTest::newRow("neither header nor channel")
        << "hello world"
        << "line 1 is neither the header (Channel,RxFrequency,";
}

// Nothing of the file is applied when its first line is refused.
void TestChannelCsv::badFirstLineIsRefused()
{
    QFETCH(QString, firstLine);
    QFETCH(QString, message);
    RadioData data = SampleRecord();
    const QByteArray before = EncodeDataFile(data);
    QStringList warnings;
    TalvexError error;
    // A valid channel line follows the refused first line; the unchanged image shows it was not
    // applied.
    QVERIFY(!Import(firstLine + "\n2,146.0,,,,0,0,1,1,1,0\n", data, warnings, &error));
    QVERIFY2(error.message.startsWith(message), qPrintable(error.message));
    QCOMPARE(EncodeDataFile(data), before);
}

QTEST_GUILESS_MAIN(TestChannelCsv)
#include "test_channelcsv.moc"
