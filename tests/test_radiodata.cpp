// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RadioData.h"

#include <QTest>

using namespace talvex;

class TestRadioData : public QObject
{
    Q_OBJECT

private slots:
    void initialRecord();
    void newDataKeepsBandAndMode();
};

// A default-built record has blocks at these addresses in this order. Block 1 is all 0xFF, and the
// settings block holds band words 136 and 520. BandLow and BandHigh are 136 and 650, Mode is 1 and
// ComPort is 1.
void TestRadioData::initialRecord()
{
    RadioData data;
    const std::array<quint16, kBlockCount> addresses = {0x0000, 0x0010, 0x0050, 0x0090, 0x00D0,
                                                        0x0710, 0x0110, 0x07B0, 0x0160, 0x07C0};
    for (int k = 0; k < kBlockCount; ++k)
        QCOMPARE(data.Blocks[k].Address(), addresses[k]);
    for (int j = 0; j < 16; ++j)
        QCOMPARE(data.Blocks[1].data[j], quint8(0xFF));
    const MemBlock &settings = data.Blocks[kSettingsBlock];
    QCOMPARE(settings.Word(kBandLowByte), quint16(136));
    QCOMPARE(settings.Word(kBandHighByte), quint16(520));
    QCOMPARE(settings.data[33], quint8(0xAC));
    QCOMPARE(settings.data[47], quint8(0xF4));
    QCOMPARE(settings.data[9], quint8(0xFF));
    QCOMPARE(settings.data[14], quint8(0xFF));
    QCOMPARE(data.BandLow, 136);
    QCOMPARE(data.BandHigh, 650);
    QCOMPARE(data.Mode, 1);
    QCOMPARE(data.ComPort, 1);
}

void TestRadioData::newDataKeepsBandAndMode()
{
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    data.Mode = 0;
    data.ComPort = 7;
    data.Spare = {1, 2};
    data.Blocks[9].data[16] = 'x';
    // A NewData reset keeps BandLow, BandHigh, Mode and Spare, and sets ComPort back to 1. It
    // refills the blocks, so block 9 byte 16 becomes 0xFF again. The settings band words come from
    // the BandWords argument (350 and 390), not from BandLow and BandHigh.
    data.ResetToDefaults(ResetKind::NewData, BandWords{350, 390});
    QCOMPARE(data.BandLow, 400);
    QCOMPARE(data.BandHigh, 480);
    QCOMPARE(data.Mode, 0);
    QCOMPARE(data.ComPort, 1);
    QCOMPARE(data.Spare[1], quint8(2));
    QCOMPARE(data.Blocks[9].data[16], quint8(0xFF));
    QCOMPARE(data.Blocks[kSettingsBlock].Word(kBandLowByte), quint16(350));
    QCOMPARE(data.Blocks[kSettingsBlock].Word(kBandHighByte), quint16(390));
    QCOMPARE(data.Blocks[kSettingsBlock].data[33], quint8(0xAC));
}

QTEST_GUILESS_MAIN(TestRadioData)
#include "test_radiodata.moc"
