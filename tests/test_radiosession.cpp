// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/UserRangeFile.h"
#include "data/DataFile.h"
#include "session/RadioSession.h"
#include "session/TransferAnswers.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

// Qt Test cases for RadioSession: how start-up treats the settings file, how band limits move
// between the record, the settings block and the band words, how opening and saving data files
// carry them, how a user range is applied and what a passing write check puts into the image.
class TestRadioSession : public QObject
{
    Q_OBJECT

private slots:
    void startRewritesIncompleteSettings_data();
    void startRewritesIncompleteSettings();
    void settingsCarryWriteSafety();
    void showBandOfData_data();
    void showBandOfData();
    void openPutsBandLimitsIntoTheRecord();
    void saveStoresTheBandCode();
    void applyUserRange();
    void writeCheckSendsTheBandWords();
};

// Each row gives the settings file's bytes before start, where an empty array means no file is
// written, and whether Start must change them; the row with Com given twice has five lines and
// must be rewritten like a missing file.
void TestRadioSession::startRewritesIncompleteSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("missing") << QByteArray() << true;
    QTest::newRow("complete") << QByteArray(
                                     "Com=COM4\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=uyt}u{}z\r\n")
                              << false;
    QTest::newRow("a fifth line") << QByteArray(
                                         "Com=COM4\r\nCom=COM5\r\nDefaultLanguage=2\r\nMode=0\r\n"
                                         "PASS=uyt}u{}z\r\n")
                                  << true;
}

void TestRadioSession::startRewritesIncompleteSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, rewritten);
    QTemporaryDir dir;
    const QString path = dir.filePath("sys.ini");
    // The "missing" row relies on this: no file exists when the session starts.
    if (!settings.isEmpty())
        WriteFile(path, settings);
    RadioSession session(dir.path());
    TalvexError error;
    QVERIFY(session.Start({}, &error));
    // Whatever the file held, and even with no file, the session ends up with the same system
    // password after Start.
    QCOMPARE(session.data.SystemPassword, QByteArray("47190562"));
    // For the "missing" row the file is compared with an empty array, so this holds only if Start
    // created a file with some content.
    QCOMPARE(ReadFile(path) != settings, rewritten);
}

// A complete file keeps its choice at start-up; leaving writes the choice
// the session holds then.
void TestRadioSession::settingsCarryWriteSafety()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sys.ini");
    // Backup=0 and Verify=1 must come out as backup off and verify on at start, with the file left
    // byte for byte as written.
    const QByteArray settings =
        "Com=COM4\r\nDefaultLanguage=2\r\nMode=0\r\nBackup=0\r\nVerify=1\r\nPASS=uyt}u{}z\r\n";
    WriteFile(path, settings);
    RadioSession session(dir.path());
    QVERIFY(session.Start({}, nullptr));
    QVERIFY(!session.writeSafety.backup);
    QVERIFY(session.writeSafety.verify);
    QCOMPARE(ReadFile(path), settings);

    // A choice set after start; WriteSettings must store it so that ReadSettingsFile reads the
    // same pair back from the file.
    session.writeSafety = {true, false};
    QVERIFY(session.WriteSettings(nullptr));
    RadioData data;
    QVERIFY(ReadSettingsFile(path, data).safety == (WriteSafetyChoice{true, false}));
}

// A band word of 0xFFFF in either position counts as no stored band: both the "no stored band" and
// the "upper only unset" rows give the default 136 to 520 and leave the band words at their preset
// 350.
void TestRadioSession::showBandOfData_data()
{
    QTest::addColumn<quint16>("low");
    QTest::addColumn<quint16>("high");
    QTest::addColumn<int>("bandLow");
    QTest::addColumn<int>("bandHigh");
    QTest::addColumn<quint16>("wordLow");
    QTest::newRow("stored band") << quint16(400) << quint16(470) << 400 << 470 << quint16(400);
    QTest::newRow("no stored band")
        << quint16(0xFFFF) << quint16(0xFFFF) << 136 << 520 << quint16(350);
    QTest::newRow("upper only unset")
        << quint16(400) << quint16(0xFFFF) << 136 << 520 << quint16(350);
}

// Without a stored band the band words keep what they held.
void TestRadioSession::showBandOfData()
{
    QFETCH(quint16, low);
    QFETCH(quint16, high);
    QFETCH(int, bandLow);
    QFETCH(int, bandHigh);
    QFETCH(quint16, wordLow);
    // The folder does not exist; nothing here touches disk, only the in-memory record and band
    // words.
    RadioSession session("no-such-folder");
    // Preset to values that differ from every row's stored band, so the test can tell a copy from
    // no change.
    session.bandWords = {350, 390};
    session.data.Blocks[kSettingsBlock].SetWord(kBandLowByte, low);
    session.data.Blocks[kSettingsBlock].SetWord(kBandHighByte, high);
    const BandLimits band = session.ShowBandOfData();
    QCOMPARE(band.low, bandLow);
    QCOMPARE(band.high, bandHigh);
    // The shown band is also copied into the record's BandLow, in both the stored and default
    // cases.
    QCOMPARE(session.data.BandLow, bandLow);
    QCOMPARE(session.bandWords.low, wordLow);
}

void TestRadioSession::openPutsBandLimitsIntoTheRecord()
{
    QTemporaryDir dir;
    RadioSession saved(dir.path());
    saved.data.BandLow = 0x10190; // only the low 16 bits reach block 5
    saved.data.BandHigh = 440;
    saved.data.ComPort = 3;
    TalvexError error;
    QVERIFY(SaveDataFile(dir.filePath("a.tw"), saved.data, &error));

    RadioSession session(dir.path());
    // A marker in the password block before opening; the last check shows OpenData leaves that
    // byte alone.
    session.data.Blocks[kPasswordBlock].data[16] = 'k';
    QVERIFY(session.OpenData(dir.filePath("a.tw"), &error));
    // The saved low limit 0x10190 arrives as 0x0190 (400) in the word, and the record's BandLow
    // after opening is read back from that word rather than kept at 0x10190.
    QCOMPARE(session.data.Blocks[kSettingsBlock].Word(kBandLowByte), quint16(0x0190));
    QCOMPARE(session.data.Blocks[kSettingsBlock].Word(kBandHighByte), quint16(440));
    QCOMPARE(session.bandWords.low, quint16(0x0190));
    QCOMPARE(session.data.BandLow, 0x0190);
    // The COM port saved with the data comes back into the session's record.
    QCOMPARE(session.data.ComPort, 3);
    QCOMPARE(session.data.Blocks[kPasswordBlock].data[16], quint8('k'));
}

void TestRadioSession::saveStoresTheBandCode()
{
    QTemporaryDir dir;
    RadioSession session(dir.path());
    session.data.Mode = 0;
    TalvexError error;
    // With Mode 0 and the argument 3 the band code byte is 7; it is checked both in the session's
    // own record and in a fresh read of the file, so SaveData writes the code into the record
    // before saving it.
    QVERIFY(session.SaveData(dir.filePath("a.tw"), 3, &error));
    QCOMPARE(session.data.Blocks[kSettingsBlock].data[kBandCodeByte], quint8(7));
    RadioData loaded;
    QVERIFY(OpenDataFile(dir.filePath("a.tw"), loaded, &error));
    QCOMPARE(loaded.Blocks[kSettingsBlock].data[kBandCodeByte], quint8(7));
}

void TestRadioSession::applyUserRange()
{
    QTemporaryDir dir;
    RadioSession session(dir.path());
    QString text;
    QVERIFY(!session.ApplyUserRange(text)); // no range file: nothing changes
    // Without a range file the record keeps its default low limit of 136.
    QCOMPARE(session.data.BandLow, 136);
    UserRangeFile::Contents contents;
    TalvexError error;
    // The range file lives at the path the session reports; LoadOrCreate makes it, and Select
    // marks the entry that ApplyUserRange must then pick up.
    UserRangeFile file(session.RangeFile());
    QVERIFY(file.LoadOrCreate(contents, &error));
    QVERIFY(file.Select("350-390MHZ", &error));
    // Now the call succeeds, reports the selected entry's text and sets the record's limits and
    // the band words alike.
    QVERIFY(session.ApplyUserRange(text));
    QCOMPARE(text, QString("350-390MHZ"));
    QCOMPARE(session.data.BandLow, 350);
    QCOMPARE(session.data.BandHigh, 390);
    QCOMPARE(session.bandWords.high, quint16(390));
}

// A write check that passes takes in the search and sends the band words,
// not the band the radio identified itself with.
void TestRadioSession::writeCheckSendsTheBandWords()
{
    RadioSession session("no-such-folder");
    session.bandWords = {400, 480};
    RadioFound found;
    found.comPort = 4;
    found.band = {136, 174};
    // The radio's password copy is all 0xFF bytes; with this entry and mode the check returns 1.
    found.passwordCopy.fill(0xFF);
    RadioImage image;
    const PasswordEntry entry{true, "52064913", {}};
    QCOMPARE(AnswerPasswordCheck(session, TransferMode::Write, found, entry, &image).result, 1);
    // The found radio's COM port and band go into the record, while the image below gets the
    // session's band words 400 and 480.
    QCOMPARE(session.data.ComPort, 4);
    QCOMPARE(session.data.BandLow, 136);
    QCOMPARE(image.blocks[kSettingsBlock].Word(kBandLowByte), quint16(400));
    QCOMPARE(image.blocks[kSettingsBlock].Word(kBandHighByte), quint16(480));
    // The first character of the entry's password appears at byte 16 of the image's password
    // block.
    QCOMPARE(image.passwordBlock.data[16], quint8('5'));
}

// No GUI is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRadioSession)
#include "test_radiosession.moc"
