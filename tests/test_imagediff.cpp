// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "channels/ChannelRecord.h"
#include "session/ImageDiff.h"
#include "session/WriteBackup.h"
#include "settings/FunSettings.h"
#include "tests/TestSupport.h"

#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// The English column of the shipped language table.
const LanguageTexts &English()
{
    // The static is built once, on the first call, and shared by every case; qFatal ends the run
    // if the table cannot load, since every expected line is in English.
    static const LanguageTexts texts = [] {
        LanguageTexts loaded;
        if (!LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, loaded))
            qFatal("lang.csv is missing");
        return loaded;
    }();
    return texts;
}

// Channels 1 and 2 in use.
RadioData Record()
{
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    QString text = "446.00625";
    // Channel 1 gets RX tone 88.5 and channel 2 is plain; the remaining bytes keep their fresh
    // values.
    NewChannel(data, 1, text);
    text = "88.5";
    StoreChannelField(data, English(), 1, kColumnRxTone, text, true);
    text = "446.10000";
    NewChannel(data, 2, text);
    return data;
}

} // namespace

class TestImageDiff : public QObject
{
    Q_OBJECT

private slots:
    void equalBlocksGiveNoLines();
    void cellsAndSettingsInWords();
    void bytesNoTextShows_data();
    void bytesNoTextShows();
    void shownAndHiddenBytesTogether();
    void manyHiddenBytesAreCounted();
    void writePreviewListsOnlyWhatTheWriteSends();
};

// Only blocks 0 to 8 count.
void TestImageDiff::equalBlocksGiveNoLines()
{
    const RadioData a = Record();
    RadioData b = a;
    b.Blocks[9].data[0] ^= 0xFF;
    // ComPort is a field of the record outside its blocks and is not described either.
    b.ComPort = 4;
    QCOMPARE(DescribeDifferences(a, b, English()), QStringList());
}

void TestImageDiff::cellsAndSettingsInWords()
{
    const RadioData a = Record();
    RadioData b = a;
    QString text = "DN023";
    StoreChannelField(b, English(), 1, kColumnRxTone, text, true);
    // Setting an option bit on channel 2 and then clearing the channel leaves only the clear's
    // lines for it.
    SetOptionBit(b, 2, kOptionColumns[1].column, 1);
    ClearChannel(b, 2);
    text = "470.0";
    NewChannel(b, 16, text);
    // The squelch level and PTT mode bytes of the settings block come last in the output, after
    // every channel line.
    b.Blocks[kSettingsBlock].data[kLevelByte] = 7;
    b.Blocks[kSettingsBlock].data[kPttModeByte] = 2;
    const QStringList lines = DescribeDifferences(a, b, English());
    QCOMPARE(lines.mid(0, 3),
             QStringList({"CH 1, RX Tone: 88.5 -> DN023", "CH 2, RX Freq: 446.10000 -> (empty)",
                          "CH 2, TX Freq: 446.10000 -> (empty)"}));
    QVERIFY(lines.contains("CH 2, Power: High -> (empty)"));
    QVERIFY(lines.contains("CH 16, Scan: (empty) -> Add"));
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList({"Squelch Level: 5 -> 7", "PTT: Press -> Both"}));
    // One tone line, ten cells each for cleared channel 2 and new channel 16, and two settings
    // lines: 23 in all.
    QCOMPARE(lines.size(), 1 + 10 + 10 + 2); // every cell of channels 2 and 16
}

void TestImageDiff::bytesNoTextShows_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    // Each row changes one byte that no worded line covers, so the whole output is the single
    // fallback line.
    QTest::newRow("option bit of a channel not in use") << 1 << 32 + 12 << 0xDF;
    QTest::newRow("high byte of an invalid frequency") << 1 << 48 + 3 << 0x45;
    // 0xF7 to 0xF6 changes only the lowest bit.
    QTest::newRow("option bit no column owns") << 1 << 12 << 0xF6; // was 0xF7
    QTest::newRow("byte 14 of a channel in use") << 1 << 14 << 0x12;
    QTest::newRow("settings byte no page shows") << kSettingsBlock << 40 << 0x34;
    QTest::newRow("block 0") << 0 << 0 << 0x00;
    QTest::newRow("last byte of block 8") << 8 << 63 << 0x01;
}

void TestImageDiff::bytesNoTextShows()
{
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(int, value);
    const RadioData a = Record();
    RadioData b = a;
    b.Blocks[block].data[offset] = quint8(value);
    const quint8 old = a.Blocks[block].data[offset];
    QVERIFY(old != value);
    // Block and byte are printed in decimal, old and new values as two uppercase hex digits, for
    // example "(0xF7 -> 0xF6)".
    QCOMPARE(DescribeDifferences(a, b, English()),
             QStringList{QString("other bytes differ: block %1 byte %2 (0x%3 -> 0x%4)")
                             .arg(block)
                             .arg(offset)
                             .arg(QString::number(old, 16).rightJustified(2, '0').toUpper(),
                                  QString::number(value, 16).rightJustified(2, '0').toUpper())});
}

// A byte behind a worded difference is not listed again; the others are.
void TestImageDiff::shownAndHiddenBytesTogether()
{
    const RadioData a = Record();
    RadioData b = a;
    QString text = "446.02500";
    // Channel 1's receive change is worded and comes first; byte 15 of block 1 has no wording and
    // comes last, as 0xFF -> 0x00.
    StoreFrequencyField(b, 1, kColumnRxFreq, text, true);
    b.Blocks[1].data[15] = 0x00;
    text = "447.0";
    NewChannel(b, 3, text); // a new channel shows every byte it changes
    QCOMPARE(DescribeDifferences(a, b, English()).first(),
             QString("CH 1, RX Freq: 446.00625 -> 446.02500"));
    QCOMPARE(DescribeDifferences(a, b, English()).last(),
             QString("other bytes differ: block 1 byte 15 (0xFF -> 0x00)"));
}

void TestImageDiff::manyHiddenBytesAreCounted()
{
    const RadioData a = Record();
    RadioData b = a;
    // Bytes 40 to 46 get their own offsets, 40 being 0x28; the first four are listed and the other
    // three are counted as "and 3 more".
    for (int offset = 40; offset < 47; ++offset)
        b.Blocks[kSettingsBlock].data[offset] = quint8(offset);
    QCOMPARE(DescribeDifferences(a, b, English()),
             QStringList{"other bytes differ: block 5 byte 40 (0xFF -> 0x28), block 5 byte 41 "
                         "(0xFF -> 0x29), block 5 byte 42 (0xFF -> 0x2A), block 5 byte 43 (0xFF "
                         "-> 0x2B) and 3 more"});
}

namespace {

// A radio's memory: a read brings blocks 0 to 5 from their addresses, a
// write sends the first 16 bytes of block 0 and the whole of the others.
RadioImage ReadFrom(const QByteArray &memory, const RadioData &layout)
{
    RadioImage image;
    // Blocks 0 through kSettingsBlock are read; that block is shown as block 5 in the previous
    // case.
    for (int k = 0; k <= kSettingsBlock; ++k) {
        image.blocks[k] = layout.Blocks[k];
        for (int i = 0; i < kBlockDataSize; ++i)
            image.blocks[k].data[i] = quint8(memory[image.blocks[k].Address() + i]);
    }
    return image;
}

void WriteInto(QByteArray &memory, const RadioData &record)
{
    for (int k = 0; k <= kSettingsBlock; ++k) {
        // Block 0 is written only up to byte 15, so its later bytes keep the radio's contents.
        for (int i = 0; i < (k == 0 ? 16 : kBlockDataSize); ++i)
            memory[record.Blocks[k].Address() + i] = char(record.Blocks[k].data[i]);
    }
}

} // namespace

// A record from a file, whose block 0 ends otherwise than its channels
// begin, written into a radio of other contents: the preview names what a
// read after the write finds changed, and not block 0's end, which the
// write never sends.
void TestImageDiff::writePreviewListsOnlyWhatTheWriteSends()
{
    const RadioData record = Record();
    // The record has 0xFF at block 0 byte 16 where memory holds zero, so a preview counting that
    // byte would show 0x00 -> 0xFF.
    QCOMPARE(record.Blocks[0].data[16], quint8(0xFF));
    QByteArray memory(2048, '\0');
    RadioFound found;
    found.band = {400, 480};
    // asRead is the radio as a read finds it before the write; the preview compares it with what
    // the write would make.
    const RadioData asRead = RadioAsRead(record, found, ReadFrom(memory, record));
    const QStringList preview =
        DescribeDifferences(asRead, RadioAsWritten(asRead, record), English());
    WriteInto(memory, record);
    // Reading back after the write must give exactly the differences the preview predicted.
    const RadioData readBack = RadioAsRead(record, found, ReadFrom(memory, record));

    QCOMPARE(preview, DescribeDifferences(asRead, readBack, English()));
    QVERIFY(preview.first().startsWith("CH 1, RX Freq:"));
    QVERIFY2(!preview.join('\n').contains("block 0 byte 16 (0x00 -> 0xFF)"),
             qPrintable(preview.join('\n')));
}

QTEST_GUILESS_MAIN(TestImageDiff)
#include "test_imagediff.moc"
