// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "channels/BatchFill.h"
#include "channels/ChannelRecord.h"
#include "channels/ToneCodec.h"

#include <QTest>

using namespace talvex;

// Registering the enums lets them be QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(talvex::BatchRange)
Q_DECLARE_METATYPE(talvex::BatchDirection)

namespace {

// Option bits the batch fill owns: 13, 12, 4, 5, 3 and 14.
constexpr quint16 kBatchOptionBits = 0x7038;
// The option word sits at byte 12 of each channel record and a word the fill does not own at byte
// 14; 0x7038 covers bits 14, 13 and 12 (0x7000) and bits 5, 4 and 3 (0x38).
constexpr int kOptionWordByte = 12;
constexpr int kForeignByte = 14;
constexpr quint16 kForeignWord = 0xA55A;

// The English column of the shipped language table.
const LanguageTexts &English()
{
    // Loaded once per test process; every test reads texts from it, so a missing table ends the
    // run with qFatal instead of comparing against empty strings.
    static const LanguageTexts texts = [] {
        LanguageTexts loaded;
        if (!LoadLanguageTexts(QStringLiteral(TALVEX_SOURCE_DIR "/assets/lang.csv"), 2, loaded))
            qFatal("lang.csv missing");
        return loaded;
    }();
    return texts;
}

// Erased channels whose bytes 14 and 15 and option word carry a pattern.
RadioData Record(int bandLow, int bandHigh, quint16 optionWord = 0xFFFF)
{
    // The default option word 0xFFFF sets every bit, so the tests can see which bits the fill
    // clears.
    RadioData data;
    data.BandLow = bandLow;
    data.BandHigh = bandHigh;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        // Dereferenced unchecked because every channel from 1 to kChannelCount is expected to have
        // a location.
        const ChannelLocation at = *LocateChannel(channel);
        data.Blocks[at.block].SetWord(at.offset + kOptionWordByte, optionWord);
        data.Blocks[at.block].SetWord(at.offset + kForeignByte, kForeignWord);
    }
    return data;
}

quint16 ForeignWord(const RadioData &data, int channel)
{
    const ChannelLocation at = *LocateChannel(channel);
    return data.Blocks[at.block].Word(at.offset + kForeignByte);
}

QString RxText(const RadioData &data, int channel)
{
    // The texts compared are the cells as the channel table shows them with the English language
    // table.
    return ChannelCellText(data, English(), channel, kColumnRxFreq);
}

QString TxText(const RadioData &data, int channel)
{
    return ChannelCellText(data, English(), channel, kColumnTxFreq);
}

} // namespace

class TestBatchFill : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void frequencies_data();
    void frequencies();
    void tonesAndOptions_data();
    void tonesAndOptions();
    void channelRange_data();
    void channelRange();
    void spinRule_data();
    void spinRule();
    void channelNumberText_data();
    void channelNumberText();
};

void TestBatchFill::defaults()
{
    // The defaults are checked against entries of the English table by index, so they follow the
    // language file rather than fixed strings.
    const BatchFillRequest request = DefaultBatchFill(English());
    QCOMPARE(request.rxFreq, "405.02500");
    QCOMPARE(request.txFreq, "405.02500");
    QCOMPARE(request.rxTone, English()[47]);
    QCOMPARE(request.txTone, English()[47]);
    const QStringList options = {request.option5, request.option6, request.option7, request.option8,
                                 request.option10};
    QCOMPARE(options, QStringList({English()[49], English()[53], English()[196], English()[60],
                                   English()[63]}));
    QVERIFY(!request.option9Checked);
    QCOMPARE(request.step, "25.0");
    QCOMPARE(request.range, BatchRange::AllChannels);
    QCOMPARE(request.direction, BatchDirection::Upwards);
}

void TestBatchFill::frequencies_data()
{
    QTest::addColumn<int>("bandLow");
    QTest::addColumn<int>("bandHigh");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<BatchDirection>("direction");
    QTest::addColumn<QStringList>("expected"); // channels 1, 2, 3 and 16

    const auto up = BatchDirection::Upwards;
    const auto down = BatchDirection::Downwards;
    // Channel 16 is 15 steps on: 405.025 + 15 × 0.025 = 405.400.
    QTest::newRow("defaults") << 400 << 480 << "405.02500"
                              << "25.0" << up
                              << QStringList{"405.02500", "405.05000", "405.07500", "405.40000"};
    // Downwards: 146.000 − 15 × 0.00625 = 145.90625.
    QTest::newRow("6.25 kHz downwards")
        << 136 << 174 << "146.00000"
        << "6.25" << down << QStringList{"146.00000", "145.99375", "145.98750", "145.90625"};
    // A start of 405 MHz lies above the 174 MHz limit, so stepping begins at 174.000; channel 16
    // is 174 + 15 × 0.025 = 174.375.
    QTest::newRow("above the band: only whole MHz compared")
        << 136 << 174 << "405.02500"
        << "25.0" << up << QStringList{"174.00000", "174.02500", "174.05000", "174.37500"};
    // An empty start begins at the lower limit: 136 + 15 × 0.0125 = 136.1875.
    QTest::newRow("empty start at the lower limit")
        << 136 << 174 << ""
        << "12.5" << up << QStringList{"136.00000", "136.01250", "136.02500", "136.18750"};
    // 145.003 is first snapped to 145.000 on the 5 kHz raster; channel 16 is 145 + 15 × 0.005 =
    // 145.075.
    QTest::newRow("off-raster start snapped before stepping")
        << 136 << 174 << "145.00300"
        << "5.00" << up << QStringList{"145.00000", "145.00500", "145.01000", "145.07500"};
    // A 100 kHz step carries across whole MHz: 145.95 + 0.1 = 146.05, and channel 16 is 145.95 +
    // 1.5 = 147.45.
    QTest::newRow("steps across whole MHz")
        << 136 << 174 << "145.95000"
        << "100.0" << up << QStringList{"145.95000", "146.05000", "146.15000", "147.45000"};
    // 400.025 − 0.025 reaches the 400 MHz limit, and every later channel stays there instead of
    // going lower.
    QTest::newRow("below the band stays at the lower limit")
        << 400 << 480 << "400.02500"
        << "25.0" << down << QStringList{"400.02500", "400.00000", "400.00000", "400.00000"};
    // 0.01 − 0.01 reaches 0, and later channels stay at 0 rather than going negative.
    QTest::newRow("no downward step below zero")
        << 0 << 10 << "0.01000"
        << "10.0" << down << QStringList{"0.01000", "0.00000", "0.00000", "0.00000"};
}

// Receive and transmit follow the same rule; both start from the same text
// here so that one list checks both.
void TestBatchFill::frequencies()
{
    QFETCH(int, bandLow);
    QFETCH(int, bandHigh);
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(BatchDirection, direction);
    QFETCH(QStringList, expected);

    RadioData data = Record(bandLow, bandHigh);
    BatchFillRequest request = DefaultBatchFill(English());
    request.rxFreq = start;
    request.txFreq = start;
    request.step = step;
    request.direction = direction;
    ApplyBatchFill(data, English(), request);

    QStringList rx;
    QStringList tx;
    // Channels 1, 2 and 3 show the first steps, and channel 16 the last one.
    for (int channel : {1, 2, 3, 16}) {
        rx << RxText(data, channel);
        tx << TxText(data, channel);
    }
    QCOMPARE(rx, expected);
    QCOMPARE(tx, expected);
}

void TestBatchFill::tonesAndOptions_data()
{
    QTest::addColumn<bool>("changed"); // every list away from its default
    QTest::addColumn<quint16>("before");
    QTest::addColumn<quint16>("rxTone");
    QTest::addColumn<quint16>("txTone");
    QTest::addColumn<quint16>("optionBits"); // of kBatchOptionBits

    // Defaults: 13 = 0, 12 = 0, 4 = 1, 5 = 1, 3 = 1, 14 = 1 (box unchecked).
    QTest::newRow("defaults over zeros")
        << false << quint16(0x0000) << kToneOff << kToneOff << quint16(0x4038);
    QTest::newRow("defaults over ones")
        << false << quint16(0xFFFF) << kToneOff << kToneOff << quint16(0x4038);
    // 67.0 Hz is code 670, DI023 is 0xA813; a checked box stores 0 in bit 14.
    QTest::newRow("changed over zeros")
        << true << quint16(0x0000) << quint16(670) << quint16(0xA813) << quint16(0x3000);
    QTest::newRow("changed over ones")
        << true << quint16(0xFFFF) << quint16(670) << quint16(0xA813) << quint16(0x3000);
}

void TestBatchFill::tonesAndOptions()
{
    QFETCH(bool, changed);
    QFETCH(quint16, before);
    QFETCH(quint16, rxTone);
    QFETCH(quint16, txTone);
    QFETCH(quint16, optionBits);

    // The before word fills every channel's option word, so each row checks the fill against both
    // all zeros and all ones.
    RadioData data = Record(400, 480, before);
    BatchFillRequest request = DefaultBatchFill(English());
    if (changed) {
        request.rxTone = QStringLiteral("67.0");
        request.txTone = QStringLiteral("DI023");
        request.option5 = English()[50];
        request.option6 = English()[52];
        request.option7 = English()[197];
        request.option8 = English()[61];
        request.option10 = English()[47];
        request.option9Checked = true;
    }
    ApplyBatchFill(data, English(), request);

    for (int channel : {1, 16}) {
        const ChannelView view = *ChannelView::Find(data, channel);
        QCOMPARE(view.RxTone(), rxTone);
        QCOMPARE(view.TxTone(), txTone);
        // Bits outside the mask keep their old value: with defaults over 0xFFFF the word becomes
        // (0xFFFF & 0x8FC7) | 0x4038 = 0xCFFF.
        QCOMPARE(view.Options(), quint16((before & ~kBatchOptionBits) | optionBits));
        // The word at byte 14 must come through the fill unchanged.
        QCOMPARE(ForeignWord(data, channel), kForeignWord);
    }
}

void TestBatchFill::channelRange_data()
{
    QTest::addColumn<BatchRange>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const auto all = BatchRange::AllChannels;
    const auto fromTo = BatchRange::FromTo;
    // From/to are clamped to 1..16 and an end below the start runs to the last channel: 5 to 3
    // gives 5-16, 0 gives 1, and 20 gives 16.
    QTest::newRow("all ignores from and to") << all << 5 << 3 << 1 << 16;
    QTest::newRow("3 to 7") << fromTo << 3 << 7 << 3 << 7;
    QTest::newRow("one channel") << fromTo << 7 << 7 << 7 << 7;
    QTest::newRow("5 to 3 runs to the end") << fromTo << 5 << 3 << 5 << 16;
    QTest::newRow("16 to 1") << fromTo << 16 << 1 << 16 << 16;
    QTest::newRow("0 counts as 1") << fromTo << 0 << 0 << 1 << 1;
    QTest::newRow("0 to 4") << fromTo << 0 << 4 << 1 << 4;
    QTest::newRow("beyond the channels") << fromTo << 20 << 30 << 16 << 16;
    QTest::newRow("2 to beyond") << fromTo << 2 << 99 << 2 << 16;
}

// The start frequency goes to the first channel of the range; channels
// outside it keep every byte.
void TestBatchFill::channelRange()
{
    QFETCH(BatchRange, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, first);
    QFETCH(int, last);

    RadioData data = Record(400, 480);
    // A copy taken before the fill, so channels outside the span can be compared byte for byte.
    const RadioData before = data;
    BatchFillRequest request = DefaultBatchFill(English());
    request.range = range;
    request.fromChannel = from;
    request.toChannel = to;
    const ChannelSpan span = ApplyBatchFill(data, English(), request);
    QCOMPARE(span.first, first);
    QCOMPARE(span.last, last);

    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const bool written = channel >= first && channel <= last;
        // ChannelInUse must be true exactly for the channels in the returned span and false for
        // the rest.
        QCOMPARE(ChannelInUse(data, channel), written);
        if (!written)
            QCOMPARE(ChannelView::Find(data, channel)->Options(),
                     ChannelView::Find(before, channel)->Options());
    }
    QCOMPARE(RxText(data, first), "405.02500");
    // With from 3 to 7, channel 7 is four steps on: 405.025 + 4 × 0.025 = 405.125.
    QCOMPARE(RxText(data, last), QString::number(405.025 + 0.025 * (last - first), 'f', 5));
}

void TestBatchFill::spinRule_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");

    // A negative delta (the up arrow) counts up, a positive one down.
    QTest::newRow("up from 0") << 0 << -1 << 1;
    // Results stay within 1 to 16: numbers above 16 go to 16 in both directions, and 0 goes to 1
    // in both directions.
    QTest::newRow("up from 1") << 1 << -1 << 2;
    QTest::newRow("up from 15") << 15 << -1 << 16;
    QTest::newRow("up from 16") << 16 << -1 << 16;
    QTest::newRow("up from 40") << 40 << -1 << 16;
    QTest::newRow("down from 0") << 0 << 1 << 1;
    QTest::newRow("down from 1") << 1 << 1 << 1;
    QTest::newRow("down from 2") << 2 << 1 << 1;
    QTest::newRow("down from 16") << 16 << 1 << 15;
    QTest::newRow("down from 17") << 17 << 1 << 16;
    QTest::newRow("down from 40") << 40 << 1 << 16;
}

void TestBatchFill::spinRule()
{
    QFETCH(int, number);
    QFETCH(int, delta);
    QFETCH(int, expected);
    // Only the sign of delta selects the direction; up is negative.
    QCOMPARE(SpinChannelNumber(number, delta), expected);
}

void TestBatchFill::channelNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channel"); // the number held to the channels

    // Text that reads as 0 or as no number at all ends as 1 through the range clamp; "5.9" keeps
    // only its whole part, and a number too large for an int ends as 16.
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("point only") << "." << 1;
    QTest::newRow("digits") << "12" << 12;
    QTest::newRow("leading zero") << "07" << 7;
    QTest::newRow("fraction dropped") << "5.9" << 5;
    QTest::newRow("too long for an int") << "99999999999999999999" << 16;
}

// What the dialog reads from a from/to edit, through the range rule.
void TestBatchFill::channelNumberText()
{
    QFETCH(QString, text);
    QFETCH(int, channel);

    // toChannel is set to the last channel so that only fromChannel decides the span's first
    // channel.
    BatchFillRequest request;
    request.range = BatchRange::FromTo;
    request.fromChannel = ReadChannelNumber(text);
    request.toChannel = kChannelCount;
    QCOMPARE(BatchChannels(request).first, channel);
}

QTEST_GUILESS_MAIN(TestBatchFill)
#include "test_batchfill.moc"
