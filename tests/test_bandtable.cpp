// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/BandTable.h"
#include "channels/UserRangeFile.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

// Checks band lookup by identification code, the user range file inf.cfg and its edit operations,
// and the band codes returned for each band.
class TestBandTable : public QObject
{
    Q_OBJECT

private slots:
    void identificationCodeSelectsBand_data();
    void identificationCodeSelectsBand();
    void userRangeAnswersEveryQuery();
    void bandCodes();
    void missingOrBrokenRangeFileKeepsLimits_data();
    void missingOrBrokenRangeFileKeepsLimits();
    void rangeDialogFileOperations();
};

void TestBandTable::identificationCodeSelectsBand_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Columns: the code byte, the return value, and the limits it leaves. F1 and F3 give the same
    // band; an unknown code returns 1 and leaves the {1, 2} seed untouched.
    QTest::newRow("F1 band 0") << 0xF1 << 6 << 136 << 174;
    QTest::newRow("F3 band 0") << 0xF3 << 6 << 136 << 174;
    QTest::newRow("FB band 1") << 0xFB << 6 << 350 << 370;
    QTest::newRow("FC band 2") << 0xFC << 6 << 370 << 390;
    QTest::newRow("F7 band 3") << 0xF7 << 6 << 400 << 440;
    QTest::newRow("F5 band 4") << 0xF5 << 6 << 440 << 480;
    QTest::newRow("F6 band 5") << 0xF6 << 6 << 470 << 512;
    QTest::newRow("unknown code") << 0x55 << 1 << 1 << 2;
}

void TestBandTable::identificationCodeSelectsBand()
{
    QFETCH(int, code);
    QFETCH(int, result);
    QFETCH(int, low);
    QFETCH(int, high);
    BandLimits limits{1, 2};
    // With a first argument of 0 and a file that does not exist, the result comes from the code
    // alone.
    QCOMPARE(FindBandByCode(0, quint8(code), "no-such-inf.cfg", limits), result);
    QCOMPARE(limits.low, low);
    QCOMPARE(limits.high, high);
}

void TestBandTable::userRangeAnswersEveryQuery()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("inf.cfg");
    // Two 11-byte records, each a range text ended by a NUL; the explicit length 22 keeps the
    // embedded NULs. With a first argument of 1, the first record's 350-390 wins over code 0xF3.
    WriteFile(file, QByteArray("350-390MHZ\0"
                               "136-174MHZ\0",
                               22));
    BandLimits limits;
    QCOMPARE(FindBandByCode(1, 0xF3, file, limits), 1);
    QCOMPARE(limits.low, 350);
    QCOMPARE(limits.high, 390);
    limits = {};
    QCOMPARE(GetListBand(1, 4, file, limits), 1);
    QCOMPARE(limits.high, 390);
    quint8 code = 0;
    // In mode 1, band 0 yields code 8.
    GetBandCode(1, 0, code);
    QCOMPARE(code, quint8(8));
}

void TestBandTable::bandCodes()
{
    // The codes for each of the kBandListSize bands in mode 0, in order.
    const quint8 expected[] = {1, 4, 6, 7, 9, 12};
    for (int band = 0; band < kBandListSize; ++band) {
        quint8 code = 0xEE;
        GetBandCode(0, band, code);
        QCOMPARE(code, expected[band]);
    }
    // Band 6 in mode 0 and band 1 in mode 1 are outside the list; the 0xEE sentinel proves neither
    // call writes the code.
    quint8 code = 0xEE;
    GetBandCode(0, 6, code);
    GetBandCode(1, 1, code);
    QCOMPARE(code, quint8(0xEE));
}

void TestBandTable::missingOrBrokenRangeFileKeepsLimits_data()
{
    QTest::addColumn<QByteArray>("content");
    // "short" is 9 bytes, less than one record; "no dash" is a full 11-byte record whose range has
    // no dash.
    QTest::newRow("short") << QByteArray("400-480MH");
    QTest::newRow("no dash") << QByteArray("400 480MHZ\0", 11);
}

void TestBandTable::missingOrBrokenRangeFileKeepsLimits()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    BandLimits limits{1, 2};
    // The first call reads no file at all; both reads must leave the {1, 2} limits as they were.
    ReadUserRange(dir.filePath("inf.cfg"), limits);
    WriteFile(dir.filePath("inf.cfg"), content);
    ReadUserRange(dir.filePath("inf.cfg"), limits);
    QCOMPARE(limits.low, 1);
    QCOMPARE(limits.high, 2);
}

void TestBandTable::rangeDialogFileOperations()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("inf.cfg");
    const UserRangeFile file(path);
    UserRangeFile::Contents contents;
    // A missing file is created with the defaults: a selection record plus six ranges, seven
    // records in all.
    QVERIFY(file.LoadOrCreate(contents, nullptr));
    QCOMPARE(contents.selected, QString("400-480MHZ"));
    QCOMPARE(contents.ranges.size(), 6);
    QCOMPARE(ReadFile(path).size(), 7 * UserRangeFile::kRecordSize);

    // A range whose low equals its high is refused; 136-650 is accepted and appended.
    QVERIFY(!file.Add(400, 400, contents, nullptr));
    QVERIFY(file.Add(136, 650, contents, nullptr));
    // Offset 77 skips the seven 11-byte records written by LoadOrCreate, so the new range is the
    // eighth record.
    QCOMPARE(ReadFile(path).mid(77), QByteArray("136-650MHZ\0", 11));

    QVERIFY(file.Delete(0, contents, nullptr)); // below 2: item 1 becomes the selection
    QCOMPARE(contents.selected, QString("370-390MHZ"));
    QVERIFY(file.Delete(3, contents, nullptr)); // else the item before it
    QCOMPARE(contents.selected, QString("400-480MHZ"));
    UserRangeFile::Contents reread;
    // Reloading from disk proves each Delete wrote the file, not only the in-memory contents.
    QVERIFY(file.LoadOrCreate(reread, nullptr));
    QCOMPARE(reread.selected, contents.selected);
    QCOMPARE(reread.ranges, contents.ranges);

    // Deleting stops at two ranges: the last Delete is refused.
    while (contents.ranges.size() > 2)
        QVERIFY(file.Delete(0, contents, nullptr));
    QVERIFY(!file.Delete(0, contents, nullptr));

    // Select takes the range text; ReadSelected then parses that record back into numeric limits.
    QVERIFY(file.Select("440-480MHZ", nullptr));
    BandLimits limits;
    QVERIFY(file.ReadSelected(limits));
    QCOMPARE(limits.low, 440);
    QCOMPARE(limits.high, 480);

    // Something there that cannot be read is reported, not replaced by the
    // default ranges.
    QVERIFY(QDir(dir.path()).mkdir("sub/inf.cfg") || QDir(dir.path()).mkpath("sub/inf.cfg"));
    TalvexError error;
    QVERIFY(!UserRangeFile(dir.filePath("sub/inf.cfg")).LoadOrCreate(reread, &error));
    QVERIFY(error.message.contains("inf.cfg"));
    // The failed load leaves the directory in place rather than writing defaults over it.
    QVERIFY(QFileInfo(dir.filePath("sub/inf.cfg")).isDir());
}

QTEST_GUILESS_MAIN(TestBandTable)
#include "test_bandtable.moc"
