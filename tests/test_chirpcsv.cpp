// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"
#include "channels/ChirpCsv.h"
#include "channels/ToneCodec.h"
#include "data/DataFile.h"

#include <QBuffer>
#include <QTest>

using namespace talvex;

namespace {

// No language loaded: the tone off text is empty.
const LanguageTexts kNoTexts;

// The 17 column names of a CHIRP channel list; ExportChirpCsv writes exactly this as its first
// line.
const QString kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment";

// Duplex to CrossMode of a row that needs none of them.
const QString kPlainTone = ",0.000000,,88.5,88.5,023,NN,023,Tone->Tone";

// The empty record of a 400-480 MHz radio; with kNoTexts a tone that is off
// shows as an empty cell.
RadioData EmptyRecord()
{
    // A 400-480 MHz band, so imported frequencies outside it clamp to 400.00000 or 480.00000.
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    return data;
}

QString ChirpLine(int location, const QString &frequency, const QString &duplexToCross,
                  const QString &modeSkipPower = "FM,5.00,,5.0W")
{
    // Builds a 17-field row: Location, an empty Name, Frequency, the nine fields Duplex to
    // CrossMode, then Mode, TStep, Skip and Power, and an empty Comment after the final comma.
    return QString("%1,,%2,%3,%4,\n").arg(location).arg(frequency, duplexToCross, modeSkipPower);
}

struct Imported
{
    // Replaced by the record passed to Import before the import runs.
    RadioData data = EmptyRecord();
    QStringList warnings;
    // Checked for its message only when the import fails.
    TalvexError error;
    bool ok = false;
};

// A channel list file holding the text.
struct ListFile
{
    // file is declared before reader, so it is constructed first and the reader receives a live
    // device; in the reverse order it would get an unconstructed buffer.
    QBuffer file;
    CsvReader reader{file};

    explicit ListFile(const QString &csv)
    {
        // The data is set before the buffer is opened read-only, so the reader sees the whole
        // UTF-8 text from the start.
        file.setData(csv.toUtf8());
        file.open(QIODevice::ReadOnly);
    }
};

// data arrives by value, so the caller's record stays as it was and can be compared with
// result.data afterwards.
Imported Import(const QString &csv, RadioData data = EmptyRecord())
{
    Imported result;
    result.data = data;
    ListFile list(csv);
    ImportWarnings warnings;
    // kNoTexts leaves every language text empty, so an off tone shows as an empty cell.
    result.ok = ImportChirpCsv(list.reader, result.data, kNoTexts, warnings, &result.error);
    // The warnings are taken as lines, so tests can compare them as a list.
    result.warnings = warnings.Lines();
    return result;
}

// The cells from receive frequency up to kColumnCount, read with kNoTexts.
QStringList Cells(const RadioData &data, int channel)
{
    QStringList cells;
    for (int column = kColumnRxFreq; column < kColumnCount; ++column)
        cells.append(ChannelCellText(data, kNoTexts, channel, column));
    return cells;
}

// Channels 1 to 8 in use with every tone combination CHIRP has a mode for,
// channel 9 without a transmit frequency, channel 10 left empty.
RadioData ToneRecord()
{
    RadioData data = EmptyRecord();
    // Each row gives receive frequency, transmit frequency, receive tone and transmit tone,
    // covering every tone combination the export tests expect.
    const QStringList rows[] = {
        {"446.00625", "446.00625", "", ""},
        {"446.10000", "451.10000", "", "94.8"},
        {"446.20000", "445.20000", "100.0", "100.0"},
        {"446.30000", "440.00000", "DI754", "DN754"},
        {"446.40000", "446.40000", "67.0", "91.5"},
        {"446.50000", "446.50000", "DI131", "91.5"},
        {"446.60000", "446.60000", "", "DN065"},
        {"446.70000", "446.70000", "DN023", "DN065"},
        {"446.80000", "", "67.0", ""},
    };
    // channel is incremented before NewChannel, so the nine rows land on channels 1 to 9 and
    // channel 10 stays erased.
    int channel = 0;
    // row is a copy because NewChannel takes its text by reference and rewrites it, which the
    // const array would not allow.
    for (QStringList row : rows) {
        NewChannel(data, ++channel, row[0]);
        // Channel 9 has no transmit frequency, so its transmit side is cleared; the others store
        // theirs with enabled true.
        if (row[1].isEmpty())
            ClearTransmit(data, channel);
        else
            StoreFrequencyField(data, channel, kColumnTxFreq, row[1], true);
        // Tones go through the same StoreChannelField path as grid edits, with kNoTexts, so an
        // empty tone text is a valid input.
        StoreChannelField(data, kNoTexts, channel, kColumnRxTone, row[2], true);
        StoreChannelField(data, kNoTexts, channel, kColumnTxTone, row[3], true);
    }
    // One option per channel, so the export shows NFM, low power and a skip each on a row of its
    // own.
    SetOptionBit(data, 2, kOptionColumns[0].column, 1); // narrow
    SetOptionBit(data, 3, kOptionColumns[1].column, 1); // low power
    SetOptionBit(data, 4, kOptionColumns[2].column, 0); // skipped by the scan
    return data;
}

} // namespace

// Tests of the CHIRP channel list import and export on a 400-480 MHz record.
class TestChirpCsv : public QObject
{
    Q_OBJECT

private slots:
    void detectsFormatFromFirstField_data();
    void detectsFormatFromFirstField();
    void duplexAndToneModes_data();
    void duplexAndToneModes();
    void modeSkipAndPower_data();
    void modeSkipAndPower();
    void oldHeaderAndColumnsByName();
    void quotedFields();
    void whatTheRadioCannotHoldWarns_data();
    void whatTheRadioCannotHoldWarns();
    void unreadableLineChangesNothing_data();
    void unreadableLineChangesNothing();
    void seventeenRowsFillSixteenChannels();
    void channelsWithoutRowAreCleared();
    void exportWritesLoadableRows();
    void exportThenImportGivesSameChannels();
};

void TestChirpCsv::detectsFormatFromFirstField_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<bool>("chirp");
    // The format is told from the first field of the first non-blank line: Location in any case,
    // quoted or after a byte order mark, marks CHIRP.
    QTest::newRow("CHIRP header") << kHeader + "\r\n" << true;
    QTest::newRow("blank lines, BOM, other case")
        << QString(QChar(0xFEFF)) + "\n\nlocation,frequency\n"
        << true;
    QTest::newRow("quoted") << "\"Location\",\"Frequency\"\n" << true;
    // The program's own header and its headerless lines start with something else, and an empty
    // file is not CHIRP.
    QTest::newRow("own header") << "Channel,RxFrequency,TxFrequency\n" << false;
    QTest::newRow("own lines without header") << "1,446.00000,446.00000,,,0,0,1,1,1,0\n" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChirpCsv::detectsFormatFromFirstField()
{
    QFETCH(QString, csv);
    QFETCH(bool, chirp);
    ListFile list(csv);
    QCOMPARE(DetectChannelListFormat(list.reader) == ChannelListFormat::Chirp, chirp);
}

void TestChirpCsv::duplexAndToneModes_data()
{
    QTest::addColumn<QString>("duplexToCross");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rxTone");
    QTest::addColumn<QString>("txTone");
    // Tone is left empty, so the tone values that follow are ignored, and only Duplex and Offset
    // matter in these rows.
    const QString none = ",,88.5,88.5,023,NN,023,Tone->Tone";
    // Receive is always 446.1 MHz: simplex copies it, + and - add or subtract the offset (451.1,
    // 445.5), split takes the offset as the transmit frequency, and off leaves none.
    QTest::newRow("simplex") << ",0.000000" + none << "446.10000"
                             << ""
                             << "";
    QTest::newRow("plus") << "+,5.000000" + none << "451.10000"
                          << ""
                          << "";
    QTest::newRow("minus") << "-,0.600000" + none << "445.50000"
                           << ""
                           << "";
    QTest::newRow("split") << "split,440.012500" + none << "440.01250"
                           << ""
                           << "";
    QTest::newRow("off") << "off,0.000000" + none << ""
                         << ""
                         << "";
    // An unknown duplex keeps the transmit frequency equal to the receive one and warns, the only
    // row here that does.
    QTest::newRow("unknown duplex") << "x,5" + none << "446.10000"
                                    << ""
                                    << "";
    const QString simplex = ",0.000000,";
    // Tone uses rToneFreq for transmit only, TSQL uses cToneFreq for both sides, and a tone
    // written as 67.00 reads as 67.0.
    QTest::newRow("Tone") << simplex + "Tone,91.5,100.0,023,NN,023,Tone->Tone"
                          << "446.10000"
                          << ""
                          << "91.5";
    QTest::newRow("TSQL") << simplex + "TSQL,91.5,100.0,023,NN,023,Tone->Tone"
                          << "446.10000"
                          << "100.0"
                          << "100.0";
    QTest::newRow("TSQL, other case, trailing zero")
        << simplex + "tsql,88.5,67.00,023,NN,023,Tone->Tone"
        << "446.10000"
        << "67.0"
        << "67.0";
    // DtcsPolarity gives the transmit letter first and the receive letter second, R meaning
    // inverted: RN on 754 gives transmit DI754 and receive DN754; a two-digit code such as 23
    // reads as 023.
    QTest::newRow("DTCS") << simplex + "DTCS,88.5,88.5,754,RN,023,Tone->Tone"
                          << "446.10000"
                          << "DN754"
                          << "DI754";
    QTest::newRow("DTCS, two digits") << simplex + "DTCS,88.5,88.5,23,NR,065,Tone->Tone"
                                      << "446.10000"
                                      << "DI023"
                                      << "DN023";
    // In Cross mode, rToneFreq and DtcsCode feed the transmit side named before the arrow, and
    // cToneFreq and RxDtcsCode the receive side after it; e.g. DTCS->DTCS with NR gives transmit
    // DN023 and receive DI065.
    QTest::newRow("Cross Tone->Tone") << simplex + "Cross,91.5,100.0,023,NN,065,Tone->Tone"
                                      << "446.10000"
                                      << "100.0"
                                      << "91.5";
    QTest::newRow("Cross Tone->DTCS") << simplex + "Cross,91.5,100.0,023,RR,065,Tone->DTCS"
                                      << "446.10000"
                                      << "DI065"
                                      << "91.5";
    QTest::newRow("Cross DTCS->Tone") << simplex + "Cross,91.5,100.0,023,RN,065,DTCS->Tone"
                                      << "446.10000"
                                      << "100.0"
                                      << "DI023";
    QTest::newRow("Cross DTCS->DTCS") << simplex + "Cross,91.5,100.0,023,NR,065,DTCS->DTCS"
                                      << "446.10000"
                                      << "DI065"
                                      << "DN023";
    // An empty half of the arrow leaves that side's tone off.
    QTest::newRow("Cross ->Tone") << simplex + "Cross,91.5,100.0,023,NN,065,->Tone"
                                  << "446.10000"
                                  << "100.0"
                                  << "";
    QTest::newRow("Cross ->DTCS") << simplex + "Cross,91.5,100.0,023,NR,065,->DTCS"
                                  << "446.10000"
                                  << "DI065"
                                  << "";
    QTest::newRow("Cross DTCS->") << simplex + "Cross,91.5,100.0,023,RN,065,DTCS->"
                                  << "446.10000"
                                  << ""
                                  << "DI023";
    QTest::newRow("Cross Tone->") << simplex + "Cross,91.5,100.0,023,NN,065,Tone->"
                                  << "446.10000"
                                  << ""
                                  << "91.5";
}

void TestChirpCsv::duplexAndToneModes()
{
    QFETCH(QString, duplexToCross);
    QFETCH(QString, tx);
    QFETCH(QString, rxTone);
    QFETCH(QString, txTone);
    // Each row imports one line onto channel 1, with receive 446.1 MHz and the row's nine fields.
    const Imported imported = Import(kHeader + "\n" + ChirpLine(1, "446.100000", duplexToCross));
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 1, kColumnRxFreq), QString("446.10000"));
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 1, kColumnTxFreq), tx);
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 1, kColumnRxTone), rxTone);
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 1, kColumnTxTone), txTone);
    // Only the unknown duplex row, the one starting with x, may warn.
    QCOMPARE(imported.warnings.isEmpty(), !duplexToCross.startsWith("x"));
}

void TestChirpCsv::modeSkipAndPower_data()
{
    QTest::addColumn<QStringList>("modeSkipPower");
    QTest::addColumn<QString>("narrowSkipLow"); // one "NSL" triple per row, "-" for unset
    // The watt values of one file are judged against each other: the highest is high power and any
    // lower is low, so 5.0W, 1.0W and 0.5W give high, low, low; NFM sets narrow, and S marks a
    // skip where P does not.
    QTest::newRow("watts below the highest are low")
        << QStringList{"FM,5.00,,5.0W", "NFM,5.00,S,1.0W", "FM,6.25,P,0.5W"} << "---,NSL,--L";
    // Low and l give low power; High, H and an empty Power give high.
    QTest::newRow("words") << QStringList{"FM,5.00,,Low", "FM,5.00,,l", "FM,5.00,,High",
                                          "FM,5.00,,H", "FM,5.00,,"}
                           << "--L,--L,---,---,---";
    // With a single watt value in the file, 1.0W and 1W read as low, while 5W and 5.0W read as
    // high in the next row.
    QTest::newRow("one watt value of low power")
        << QStringList{"FM,5.00,,1.0W", "FM,5.00,,1W"} << "--L,--L";
    QTest::newRow("one watt value of high power")
        << QStringList{"FM,5.00,,5W", "NFM,5.00,,5.0W"} << "---,N--";
    // Words and watts mix: Low is low, and 2.5 w, with a space and a lowercase unit, lies below 4W
    // and so is low.
    QTest::newRow("watts among words")
        << QStringList{"FM,5.00,,4W", "FM,5.00,,Low", "FM,5.00,,2.5 w"} << "---,--L,--L";
}

void TestChirpCsv::modeSkipAndPower()
{
    QFETCH(QStringList, modeSkipPower);
    QFETCH(QString, narrowSkipLow);
    QString csv = kHeader + "\n";
    // Rows fill channels in file order, so row n lands on channel n.
    for (int row = 0; row < modeSkipPower.size(); ++row)
        csv += ChirpLine(row + 1, "446.100000", kPlainTone, modeSkipPower[row]);
    const Imported imported = Import(csv);
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    QCOMPARE(imported.warnings, QStringList());
    QStringList options;
    for (int channel = 1; channel <= modeSkipPower.size(); ++channel) {
        const ChannelView view = *ChannelView::Find(imported.data, channel);
        // The scan bit reads 0 for a skipped channel, hence the reversed test for S, while narrow
        // and low power show when their bits are 1.
        options.append(QString(view.OptionBit(kOptionColumns[0].column) ? "N" : "-") +
                       (view.OptionBit(kOptionColumns[2].column) ? "-" : "S") +
                       (view.OptionBit(kOptionColumns[1].column) ? "L" : "-"));
    }
    QCOMPARE(options.join(','), narrowSkipLow);
}

// Files of older CHIRP versions lack the later columns; others carry more.
void TestChirpCsv::oldHeaderAndColumnsByName()
{
    // An older 13-column header with no Power or CrossMode; location 0 still lands on channel 1.
    const Imported old = Import("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                "DtcsCode,DtcsPolarity,Mode,TStep,Skip\r\n"
                                "0,,446.100000,+,5.000000,DTCS,88.5,88.5,023,RN,NFM,5.00,S\r\n");
    QVERIFY2(old.ok, qPrintable(old.error.message));
    QCOMPARE(Cells(old.data, 1).mid(0, 4),
             QStringList({"446.10000", "451.10000", "DN023", "DI023"}));
    const ChannelView view = *ChannelView::Find(old.data, 1);
    QCOMPARE(view.OptionBit(kOptionColumns[0].column), 1); // narrow
    QCOMPARE(view.OptionBit(kOptionColumns[1].column), 0); // no Power column: high
    QCOMPARE(view.OptionBit(kOptionColumns[2].column), 0); // skipped

    // Header names match in any case and order, and unknown columns such as URCALL and DVCODE pass
    // without a warning; location 3 fills channel 1 because rows fill channels in file order.
    const Imported reordered = Import("FREQUENCY,mode,location,URCALL,tone,ctonefreq,DVCODE\n"
                                      "446.200000,FM,3,CQCQCQ,TSQL,100.0,\n");
    QVERIFY2(reordered.ok, qPrintable(reordered.error.message));
    QCOMPARE(Cells(reordered.data, 1).mid(0, 4),
             QStringList({"446.20000", "446.20000", "100.0", "100.0"}));
    QCOMPARE(reordered.warnings, QStringList());
}

void TestChirpCsv::quotedFields()
{
    // Row 1 quotes the name, with a comma and doubled quotes, as well as the frequency, the duplex
    // and the comment; the commas inside quotes must stay within their fields.
    const Imported imported =
        Import(kHeader + "\n"
                         "1,\"Rep, \"\"north\"\"\",\"446.100000\",\"+\",5.000000,,88.5,88.5,023,NN,"
                         "023,Tone->Tone,FM,5.00,,5.0W,\"a, b\"\n"
                         "2,Second,446.200000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,"
                         ",5.0W,\n");
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    QCOMPARE(Cells(imported.data, 1).mid(0, 2), QStringList({"446.10000", "451.10000"}));
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 2, kColumnRxFreq), QString("446.20000"));
    QCOMPARE(imported.warnings.size(), 1); // once for the file's names
    QVERIFY2(imported.warnings[0].contains("names"), qPrintable(imported.warnings[0]));
}

void TestChirpCsv::whatTheRadioCannotHoldWarns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    // A plain wide FM row at 5 W with no skip.
    const QString fm = "FM,5.00,,5.0W";
    // Out-of-band frequencies clamp to the nearest band edge, here 480.00000, and the warning
    // names the original value.
    QTest::newRow("frequency above the band")
        << ChirpLine(7, "500.000000", "split,446.000000,,88.5,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: the receive frequency 500.000000 lies outside the band 400-480 MHz "
           "and was stored as 480.00000"
        << kColumnRxFreq << "480.00000";
    // 401 minus 5 gives 396, below the band, so transmit is stored as 400.00000.
    QTest::newRow("offset below the band")
        << ChirpLine(7, "401.000000", "-,5.000000,,88.5,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: the transmit frequency 396.00000 lies outside" << kColumnTxFreq
        << "400.00000";
    // A tone or code the radio lacks leaves that side's tone empty instead of failing the import.
    QTest::newRow("CTCSS tone the radio lacks")
        << ChirpLine(7, "446.100000", ",0,Tone,69.4,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: rToneFreq \"69.4\" is no CTCSS tone of the radio" << kColumnTxTone << "";
    QTest::newRow("DCS code the radio lacks")
        << ChirpLine(7, "446.100000", ",0,DTCS,88.5,88.5,024,NN,023,Tone->Tone", fm)
        << "Location 7: DtcsCode \"024\" is no DCS code" << kColumnRxTone << "";
    QTest::newRow("bad polarity") << ChirpLine(7, "446.100000",
                                               ",0,DTCS,88.5,88.5,023,XN,023,Tone->Tone", fm)
                                  << "Location 7: unknown DtcsPolarity \"XN\"" << kColumnTxTone
                                  << "";
    QTest::newRow("tone mode the radio lacks")
        << ChirpLine(7, "446.100000", ",0,DTCS-R,88.5,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: the radio has no tone mode \"DTCS-R\"" << kColumnRxTone << "";
    QTest::newRow("unknown cross mode")
        << ChirpLine(7, "446.100000", ",0,Cross,88.5,88.5,023,NN,023,Tone=>DTCS", fm)
        << "Location 7: unknown CrossMode \"Tone=>DTCS\"" << kColumnTxTone << "";
    // An unsupported mode still stores the channel with its receive frequency.
    QTest::newRow("AM") << ChirpLine(7, "446.100000", kPlainTone, "AM,5.00,,5.0W")
                        << "Location 7: the radio has no mode \"AM\"" << kColumnRxFreq
                        << "446.10000";
    // 446.1 minus 451.1 gives -5, below any band, which is stored as the band bottom.
    QTest::newRow("minus offset beyond the frequency")
        << ChirpLine(7, "446.100000", "-,451.100000,,88.5,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: the transmit frequency -5.00000 MHz lies below any band and was stored "
           "as 400.00000"
        << kColumnTxFreq << "400.00000";
    // 446.006251 fits neither a 5 kHz nor a 6.25 kHz step and is rounded down to 446.00625.
    QTest::newRow("frequency between the channel steps")
        << ChirpLine(7, "446.006251", "split,446.000000,,88.5,88.5,023,NN,023,Tone->Tone", fm)
        << "Location 7: the receive frequency 446.006251 lies between the 5 kHz and 6.25 kHz "
           "channel steps and was rounded down to 446.00625"
        << kColumnRxFreq << "446.00625";
    // A 3000-character field is quoted in the warning cut to 40 characters plus an ellipsis.
    QTest::newRow("huge field is cut")
        << ChirpLine(7, "446.100000", kPlainTone, QString(3000, 'A') + ",5.00,,5.0W")
        << "Location 7: the radio has no mode \"" + QString(40, 'A') + QChar(0x2026) +
               "\"; stored as wide FM"
        << kColumnRxFreq << "446.10000";
    QTest::newRow("row without location")
        << QString(",,446.100000,,0,,88.5,88.5,023,NN,023,Tone->Tone,WFM,5.00,,5.0W,\n")
        << "line 3: the radio has no mode \"WFM\"" << kColumnRxFreq << "446.10000";
}

// The row still imports with what the radio can hold, and so does the rest.
void TestChirpCsv::whatTheRadioCannotHoldWarns()
{
    QFETCH(QString, line);
    QFETCH(QString, warning);
    QFETCH(int, column);
    QFETCH(QString, cell);
    // The tested line sits between two good rows, so it becomes channel 2, and location 8 becomes
    // channel 3, proving that the import goes on after the warning.
    const Imported imported = Import(kHeader + "\n" + ChirpLine(1, "446.000000", kPlainTone) +
                                     line + ChirpLine(8, "446.300000", kPlainTone));
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    QCOMPARE(imported.warnings.size(), 1);
    // Only the warning's start is compared, since some warnings go on past the text checked here.
    QVERIFY2(imported.warnings[0].startsWith(warning), qPrintable(imported.warnings[0]));
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 2, column), cell);
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 3, kColumnRxFreq), QString("446.30000"));
}

void TestChirpCsv::unreadableLineChangesNothing_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("message");
    // Each file has a good row before the bad one, so the test proves that a failing line also
    // drops the rows read before it.
    const QString good = ChirpLine(1, "446.000000", kPlainTone);
    QTest::newRow("open quote") << kHeader + "\n" + good + "2,\"Rep,446.1,,0,,,,,,,,FM,5,,5W,\n"
                                << "line 3: a quoted field has no closing quote";
    QTest::newRow("frequency not a number")
        << kHeader + "\n" + good + ChirpLine(2, "4a6.1", kPlainTone)
        << "line 3: the frequency \"4a6.1\" is not a number";
    // A unit after the number is refused, not stripped.
    QTest::newRow("frequency with unit") << kHeader + "\n" + good + "2,,446.1 MHz,,0,,,\n"
                                         << "line 3: the frequency \"446.1 MHz\" is not a number";
    QTest::newRow("offset not a number")
        << kHeader + "\n" + good +
               ChirpLine(2, "446.100000", "+,five,,88.5,88.5,023,NN,023,Tone->Tone")
        << "line 3: the offset \"five\" is not a number";
    // The header puts Frequency third, but the data line holds only two fields.
    QTest::newRow("too few fields for the frequency") << "Name,Location,Frequency\nA,1\n"
                                                      << "line 2: 2 fields, too few to reach the "
                                                         "Frequency column";
    QTest::newRow("no Frequency column") << "Location,Name,Freq\n1,,446.1\n"
                                         << "line 1: the header lacks the column Frequency";
    QTest::newRow("neither required column") << "Name,Mode\nA,FM\n"
                                             << "line 1: the header lacks the columns Location, "
                                                "Frequency";
    // Only blank lines, so no header is found at all.
    QTest::newRow("no header") << "\r\n\n"
                               << "the file has no header line";
}

void TestChirpCsv::unreadableLineChangesNothing()
{
    QFETCH(QString, csv);
    QFETCH(QString, message);
    const RadioData before = ToneRecord();
    // ToneRecord gives the import something to damage; comparing the encoded files checks every
    // byte.
    const Imported imported = Import(csv, before);
    QVERIFY(!imported.ok);
    QCOMPARE(imported.error.message, message);
    QCOMPARE(EncodeDataFile(imported.data), EncodeDataFile(before));
}

void TestChirpCsv::seventeenRowsFillSixteenChannels()
{
    QString csv = kHeader + "\n";
    // Seventeen rows, with locations 100 to 116 and frequencies 440 to 456 MHz.
    for (int row = 0; row < 17; ++row) {
        csv += ChirpLine(row + 100, QString("%1.000000").arg(440 + row), kPlainTone);
        // After location 103 comes a row without a frequency; it takes no channel and raises no
        // warning, as channel n still gets 439 + n MHz.
        if (row == 3)
            csv += "103b,,,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,\n";
    }
    const Imported imported = Import(csv);
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    for (int channel = 1; channel <= 16; ++channel)
        QCOMPARE(ChannelCellText(imported.data, kNoTexts, channel, kColumnRxFreq),
                 QString("%1.00000").arg(439 + channel));
    // Rows fill channels in file order, not by location, so location 116 is the seventeenth row
    // and the only one left out.
    QCOMPARE(imported.warnings, QStringList{"Location 116: left out: the radio holds 16 channels"});
}

// An imported list is exactly the list: channels beyond its rows are
// cleared, and options CHIRP has no column for stay on channels in use.
void TestChirpCsv::channelsWithoutRowAreCleared()
{
    RadioData before = ToneRecord();
    // This option is set to 0 on channel 1 to show that the import leaves it alone on a channel in
    // use.
    const int pttId = kOptionColumns[3].column;
    SetOptionBit(before, 1, pttId, 0);
    // Block 1 byte 14 is the first tail byte of channel 1, right after its option word at bytes 12
    // and 13.
    before.Blocks[1].data[14] = 0x5A; // a byte of channel 1 no column owns
    const Imported imported = Import(kHeader + "\n" + ChirpLine(1, "446.000000", kPlainTone) +
                                         ChirpLine(2, "446.100000", kPlainTone),
                                     before);
    QVERIFY2(imported.ok, qPrintable(imported.error.message));
    QCOMPARE(ChannelView::Find(imported.data, 1)->OptionBit(pttId), 0);
    QCOMPARE(imported.data.Blocks[1].data[14], quint8(0x5A));
    QCOMPARE(ChannelCellText(imported.data, kNoTexts, 2, kColumnRxFreq), QString("446.10000"));
    // Channels 3 to 16 had no row and must be unused afterwards, including 3 to 9, which
    // ToneRecord filled.
    for (int channel = 3; channel <= 16; ++channel)
        QVERIFY2(!ChannelInUse(imported.data, channel), qPrintable(QString::number(channel)));
    // A cleared channel's receive tone reads as kToneOff.
    QCOMPARE(ChannelView::Find(imported.data, 3)->RxTone(), kToneOff);
}

void TestChirpCsv::exportWritesLoadableRows()
{
    // Locations start at the second argument, here 0, so channel 1 is location 0.
    const QStringList lines = ExportChirpCsv(ToneRecord(), 0).split("\r\n");
    QCOMPARE(lines.size(), 11); // header, channels 1 to 9, the final line end
    QCOMPARE(lines[0], kHeader);
    // Channel 1 at 446.00625 exports TStep 6.25; low power exports 1.0W and high 5.0W; channel 9,
    // with no transmit frequency, exports Duplex off with Cross ->Tone.
    const QStringList expected = {
        "0,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,5.0W,",
        "1,,446.100000,+,5.000000,Tone,94.8,88.5,023,NN,023,Tone->Tone,NFM,5.00,,5.0W,",
        "2,,446.200000,-,1.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,1.0W,",
        "3,,446.300000,-,6.300000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,FM,5.00,S,5.0W,",
        "4,,446.400000,,0.000000,Cross,91.5,67.0,023,NN,023,Tone->Tone,FM,5.00,,5.0W,",
        "5,,446.500000,,0.000000,Cross,91.5,88.5,023,NR,131,Tone->DTCS,FM,5.00,,5.0W,",
        "6,,446.600000,,0.000000,Cross,88.5,88.5,065,NN,023,DTCS->,FM,5.00,,5.0W,",
        "7,,446.700000,,0.000000,Cross,88.5,88.5,065,NN,023,DTCS->DTCS,FM,5.00,,5.0W,",
        "8,,446.800000,off,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,FM,5.00,,5.0W,",
    };
    // Tones follow the import rules in reverse: channel 4's transmit DN754 and receive DI754 give
    // DTCS 754 with polarity NR, and the erased channel 10 writes no line.
    QCOMPARE(lines.mid(1, 9), expected);
    QCOMPARE(lines[10], QString());

    RadioData gap = EmptyRecord();
    QString text = "470.0";
    // The lone channel 3, exported with 10 as the second argument, gets location 12, that is 10 +
    // 3 - 1.
    NewChannel(gap, 3, text);
    QVERIFY(ExportChirpCsv(gap, 10).contains("\r\n12,,470.000000,"));
}

void TestChirpCsv::exportThenImportGivesSameChannels()
{
    const RadioData data = ToneRecord();
    // Importing the export over the same record must reproduce it byte for byte, with no warnings.
    const Imported same = Import(ExportChirpCsv(data), data);
    QVERIFY2(same.ok, qPrintable(same.error.message));
    QCOMPARE(same.warnings, QStringList());
    QCOMPARE(EncodeDataFile(same.data), EncodeDataFile(data));

    // Into an empty record only the cells are compared, so bytes without a CHIRP column are not
    // checked here.
    const Imported fresh = Import(ExportChirpCsv(data));
    QVERIFY2(fresh.ok, qPrintable(fresh.error.message));
    for (int channel = 1; channel <= kChannelCount; ++channel)
        QCOMPARE(Cells(fresh.data, channel), Cells(data, channel));
}

// Runs the tests under a core application without a GUI; the moc include is needed for the
// Q_OBJECT class defined here.
QTEST_GUILESS_MAIN(TestChirpCsv)
#include "test_chirpcsv.moc"
