// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataFile.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

// Qt Test runs each private slot as a test; a slot ending in _data fills the row table for the
// slot of the same name without that ending, which then runs once per row.
class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void layoutIsLittleEndianInFileOrder();
    void roundTripKeepsPasswordBlock();
    void refusesWhatIsNotADataFile_data();
    void refusesWhatIsNotADataFile();
    void failedSaveIsReported();
    void extensionIsAppendedOnlyWhenMissing_data();
    void extensionIsAppendedOnlyWhenMissing();
};

// Byte j of block k holds k * 16 + j, kept to 8 bits, so any data byte found in the encoding tells
// its block: block 5 starts with 80 (0x50) and block 8 with 128 (0x80).
static RadioData SampleRecord()
{
    RadioData data;
    data.ComPort = 3;
    for (int k = 0; k < kBlockCount; ++k) {
        for (int j = 0; j < kBlockDataSize; ++j)
            data.Blocks[k].data[j] = quint8(k * 16 + j);
    }
    data.Spare = {0xAB, 0xCD};
    data.BandLow = 400;
    data.BandHigh = 0x12345;
    data.Mode = 0;
    return data;
}

void TestDataFile::layoutIsLittleEndianInFileOrder()
{
    const QByteArray bytes = EncodeDataFile(SampleRecord());
    QCOMPARE(bytes.size(), kDataFileSize);
    QCOMPARE(bytes.left(4), QByteArray::fromHex("03000000"));
    // Blocks follow the 4-byte port 66 bytes apart (4, 70, and 334 = 4 + 5 * 66), each starting
    // with its address bytes and then its data.
    QCOMPARE(bytes.mid(4, 3), QByteArray::fromHex("000000"));   // block 0: address, data 0
    QCOMPARE(bytes.mid(70, 3), QByteArray::fromHex("001010"));  // block 1
    QCOMPARE(bytes.mid(334, 3), QByteArray::fromHex("071050")); // block 5
    QCOMPARE(bytes.mid(400, 2), QByteArray::fromHex("0110"));   // block 6
    QCOMPARE(bytes.mid(466, 2), QByteArray::fromHex("07B0"));   // block 7
    QCOMPARE(bytes.mid(532, 3), QByteArray::fromHex("016080")); // block 8
    // The tail from byte 598 holds Spare, then BandLow 400 = 0x190 as 90 01 00 00, BandHigh
    // 0x12345 as 45 23 01 00, and Mode 0, each low byte first.
    QCOMPARE(bytes.mid(598, 14), QByteArray::fromHex("ABCD"
                                                     "90010000"
                                                     "45230100"
                                                     "00000000"));
}

void TestDataFile::roundTripKeepsPasswordBlock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.tw");
    const RadioData saved = SampleRecord();
    QVERIFY(SaveDataFile(path, saved, nullptr));

    RadioData loaded;
    // These are seeded before the load, and the file must leave byte 16 of the password block and
    // the stored system password as they were.
    loaded.Blocks[kPasswordBlock].data[16] = '7';
    loaded.SystemPassword = "secret";
    TalvexError error;
    QVERIFY2(OpenDataFile(path, loaded, &error), qPrintable(error.message));
    for (int k = 0; k < kDataFileBlocks; ++k)
        QCOMPARE(loaded.Blocks[k].data, saved.Blocks[k].data);
    QCOMPARE(loaded.ComPort, 3);
    QCOMPARE(loaded.Spare, saved.Spare);
    QCOMPARE(loaded.BandLow, 400);
    QCOMPARE(loaded.BandHigh, 0x12345);
    QCOMPARE(loaded.Mode, 0);
    // The loop above compares every block below kDataFileBlocks in full, and '7' can never equal k
    // * 16 + 16, so both checks hold only if the password block lies at or past that count.
    QCOMPARE(loaded.Blocks[kPasswordBlock].data[16], quint8('7'));
    QCOMPARE(loaded.SystemPassword, QByteArray("secret"));
}

void TestDataFile::refusesWhatIsNotADataFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = EncodeDataFile(SampleRecord());
    QByteArray wrongAddress = good;
    // Byte 400 is the first byte of block 6, so the size stays right and only that block's address
    // is wrong.
    wrongAddress[400] = 0x02; // block 6 claims radio address 0x0210
    QTest::newRow("empty") << QByteArray();
    // 300 bytes end inside block 4, and one extra zero byte makes the file one byte too long.
    QTest::newRow("short") << good.left(300);
    QTest::newRow("long") << good + QByteArray(1, '\0');
    QTest::newRow("wrong block address") << wrongAddress;
}

void TestDataFile::refusesWhatIsNotADataFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.tw");
    WriteFile(path, bytes);
    RadioData data;
    // The untouched record is encoded before and after, so a refused file must leave data wholly
    // unchanged, even the blocks read before the fault.
    const QByteArray before = EncodeDataFile(data);
    TalvexError error;
    QVERIFY(!OpenDataFile(path, data, &error));
    QVERIFY(error.message.contains("not a Talvex data file"));
    QCOMPARE(EncodeDataFile(data), before);
}

void TestDataFile::failedSaveIsReported()
{
    QTemporaryDir dir;
    TalvexError error;
    // The folder missing/folder does not exist inside the temporary folder, so the save has to
    // fail, and its message must name the file.
    QVERIFY(!SaveDataFile(dir.filePath("missing/folder/radio.tw"), SampleRecord(), &error));
    QVERIFY(error.message.contains("radio.tw"));
}

void TestDataFile::extensionIsAppendedOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/d/radio"
                                  << "/d/radio.tw";
    QTest::newRow("ends in .tw") << "/d/radio.tw"
                                 << "/d/radio.tw";
    // Only a name ending in exactly ".tw" is left alone; ".twin", a folder named x.tw and ".TW" in
    // other case all fall outside that rule, so only ".TW" gets ".tw" appended.
    QTest::newRow("contains .tw") << "/d/radio.twin"
                                  << "/d/radio.twin";
    QTest::newRow("folder holds .tw") << "/d/x.tw/radio"
                                      << "/d/x.tw/radio";
    QTest::newRow("case matters") << "/d/radio.TW"
                                  << "/d/radio.TW.tw";
}

void TestDataFile::extensionIsAppendedOnlyWhenMissing()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(DataFilePathWithExtension(typed), saved);
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "test_datafile.moc"
