// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFile.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace talvex;
using namespace talvex::test;

namespace {

// Scrambled forms worked out by hand: byte i raised by 65 + i.
const QByteArray kMasterScrambled = "uyt}u{}z"; // 47190562
// The literal is split in two because a hex escape takes every following hex digit, so "\xA4CDEF"
// written as one piece would run on into a single oversized escape.
const QByteArray kAbScrambled = "\xA2\xA4"
                                "CDEFGH"; // "ab" and six zero bytes

// Builds a stored password line with the CRLF ending that WriteSettings produces, so the same
// helper serves for expected file contents and for files handed to the reader.
QByteArray PassLine(const QByteArray &scrambled)
{
    return "PASS=" + scrambled + "\r\n";
}

} // namespace

// All test functions share one temporary directory, so the fixed name sys.ini is rewritten by each
// row before it is read.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void readsRecognisedLines_data();
    void readsRecognisedLines();
    void readsPasswordLine_data();
    void readsPasswordLine();
    void longLineIsCutNotSplit();
    void missingFileKeepsRecord();
    void writeCreatesFileInExactForm();
    void readsWriteSafety_data();
    void readsWriteSafety();
    void writeSafetyRoundTrips();
    void everyValidPasswordSurvivesTheFile();
    void writeRefusesInvalidPasswordOrPlace();
    void updateReplacesOnlyThePassword();
    void updateRefusesUnexpectedFile_data();
    void updateRefusesUnexpectedFile();
    void passwordValidity_data();
    void passwordValidity();
    void systemSettingsEntry_data();
    void systemSettingsEntry();
    void passwordChangeChecks_data();
    void passwordChangeChecks();
    void localeGivesLanguageColumn_data();
    void localeGivesLanguageColumn();

private:
    // Created with the test object and, under QTemporaryDir's default, removed with it, so no file
    // outlives the run.
    QTemporaryDir m_dir;
    QString Path(const QString &name) const { return m_dir.filePath(name); }
};

// Lines are recognised by their first character alone, and a number is the digit run found in the
// line; a line with no digits gives 0, as "Mode=" and "DefaultLanguage=x" show. With no C line the
// port keeps RadioData's starting value of 1, and a missing M line leaves mode at 1.
void TestSettingsFile::readsRecognisedLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<int>("language"); // -1: no 'D' line
    QTest::addColumn<int>("mode");

    const QByteArray pass = PassLine(kMasterScrambled);
    QTest::newRow("as written") << "Com=COM3\r\nDefaultLanguage=1\r\nMode=0\r\n" + pass << 4 << 3
                                << 1 << 0;
    QTest::newRow("any order, LF only") << "Mode=0\n" + pass + "DefaultLanguage=2\nCom=COM4\n"
                                        << 4 << 4 << 2 << 0;
    QTest::newRow("port 10") << "Com=COM10\r\n" + pass << 2 << 10 << -1 << 1;
    QTest::newRow("mode without digit")
        << QByteArray("Mode=\r\nDefaultLanguage=x\r\n") << 2 << 1 << 0 << 0;
    // Completeness needs exactly kSettingsLineCount recognised lines, so a repeated C line makes
    // five and the file is no longer complete, while the later port value overwrites the earlier
    // one.
    QTest::newRow("fifth C line counts, last wins")
        << "Com=COM3\r\nDefaultLanguage=1\r\nMode=0\r\n" + pass + "Com=COM7\r\n"
        << 5 << 7 << 1 << 0;
    // Only the lines starting with 'C' and 'M' count here; the empty line and the one starting
    // with ';' are ignored, giving 2.
    QTest::newRow("only first character matters")
        << QByteArray("Cx 5\r\n\r\n; Mode=3\r\nMystery 2\r\n") << 2 << 5 << -1 << 2;
    // A value too large for int is clamped to INT_MAX instead of wrapping.
    QTest::newRow("huge number saturates") << QByteArray("Com=COM99999999999999999999\r\n") << 1
                                           << std::numeric_limits<int>::max() << -1 << 1;
}

void TestSettingsFile::readsRecognisedLines()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QFETCH(int, comPort);
    QFETCH(int, language);
    QFETCH(int, mode);
    WriteFile(Path("sys.ini"), file);

    RadioData data;
    const StoredSettings settings = ReadSettingsFile(Path("sys.ini"), data);
    QCOMPARE(settings.recognisedLines, count);
    // IsComplete is held to the same count, so it is true only for the four-line rows.
    QCOMPARE(settings.IsComplete(), count == kSettingsLineCount);
    QCOMPARE(data.ComPort, comPort);
    QCOMPARE(settings.language.value_or(-1), language);
    QCOMPARE(data.Mode, mode);
}

// The stored value ends at a comma, a CR or after eight bytes and is then unscrambled; an empty
// value, one that does not unscramble to a usable password, or no PASS line at all leaves the
// master password in the record.
void TestSettingsFile::readsPasswordLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("password");

    QTest::newRow("master") << PassLine(kMasterScrambled) << QByteArray("47190562");
    QTest::newRow("short, zero padded") << PassLine(kAbScrambled) << QByteArray("ab");
    QTest::newRow("comma ends the value") << PassLine("uy,}u{}z") << QByteArray("47");
    QTest::newRow("only 8 characters")
        << PassLine(kMasterScrambled + "abc") << QByteArray("47190562");
    QTest::newRow("CR ends the value") << QByteArray("PASS=uyt\r}u{}z\r\n") << QByteArray("471");
    QTest::newRow("empty gives master") << QByteArray("PASS=\r\n") << QByteArray("47190562");
    QTest::newRow("unprintable gives master") << PassLine("\x01\x02") << QByteArray("47190562");
    QTest::newRow("no password line gives master")
        << QByteArray("Com=COM2\r\n") << QByteArray("47190562");
}

void TestSettingsFile::readsPasswordLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, password);
    WriteFile(Path("sys.ini"), line);

    RadioData data;
    // Each row holds one recognised line: the PASS line, or the Com line in the last row, which
    // still leaves the master password in the record.
    QCOMPARE(ReadSettingsFile(Path("sys.ini"), data).recognisedLines, 1);
    QCOMPARE(data.SystemPassword, password);
}

void TestSettingsFile::longLineIsCutNotSplit()
{
    // The rest of an overlong line must not be taken for a line of its own,
    // and a number that starts beyond the cut at 269 is not seen.
    const QByteArray cutHere(268, ' ');
    // The first line has 269 bytes before "MMMode=7", so a tail split off as its own line would
    // start with 'M' and set mode 7; the Com line's digit sits at offset 275, past the cut, so
    // that line still counts but gives port 0. Mode=3 is the second recognised line.
    WriteFile(Path("sys.ini"), "x" + cutHere + "MMMode=7\r\nCom=COM" + cutHere + "5\r\nMode=3\r\n");

    RadioData data;
    const StoredSettings settings = ReadSettingsFile(Path("sys.ini"), data);
    QCOMPARE(settings.recognisedLines, 2);
    QCOMPARE(data.ComPort, 0);
    QCOMPARE(data.Mode, 3);
}

// A file that cannot be opened changes nothing in the record: port and password stay as set, Mode
// keeps RadioData's starting value 1, and no language is reported.
void TestSettingsFile::missingFileKeepsRecord()
{
    RadioData data;
    data.ComPort = 6;
    data.SystemPassword = "kept";
    const StoredSettings settings = ReadSettingsFile(Path("absent.ini"), data);
    QCOMPARE(settings.recognisedLines, 0);
    QVERIFY(!settings.language);
    QCOMPARE(data.ComPort, 6);
    QCOMPARE(data.Mode, 1);
    QCOMPARE(data.SystemPassword, QByteArray("kept"));
}

void TestSettingsFile::writeCreatesFileInExactForm()
{
    const QString path = Path("created.ini");
    QVERIFY(!QFile::exists(path));
    TalvexError error;
    // Without the last argument both safety lines are written as 1; the lines come in the order
    // Com, DefaultLanguage, Mode, Backup, Verify, PASS, each ending in CRLF.
    QVERIFY2(WriteSettings(path, 3, 1, 0, "ab", &error), qPrintable(error.message));
    QCOMPARE(ReadFile(path), "Com=COM3\r\nDefaultLanguage=1\r\nMode=0\r\nBackup=1\r\nVerify=1\r\n" +
                                 PassLine(kAbScrambled));

    // Writing again replaces the whole content.
    QVERIFY(WriteSettings(path, 10, 2, 1, "47190562", &error, {false, true}));
    // WriteSafetyChoice lists backup then verify, so {false, true} writes Backup=0 and Verify=1.
    QCOMPARE(ReadFile(path),
             "Com=COM10\r\nDefaultLanguage=2\r\nMode=1\r\nBackup=0\r\nVerify=1\r\n" +
                 PassLine(kMasterScrambled));
}

// The safety lines never count as recognised: a file with them is complete,
// and older readers, which count the same lines, take it as complete too.
void TestSettingsFile::readsWriteSafety_data()
{
    // A safety step reads as off when its value is 0 once surrounding spaces are trimmed; an empty
    // or other value, a key in different case or a missing line leaves it on, and a later line
    // overrides an earlier one.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("verify");

    const QByteArray head = "Com=COM3\r\nDefaultLanguage=1\r\nMode=0\r\n";
    const QByteArray pass = PassLine(kMasterScrambled);
    // Four-line files without safety lines read as both steps on.
    QTest::newRow("older four lines mean both on") << head + pass << 4 << true << true;
    QTest::newRow("as written, both off")
        << head + "Backup=0\r\nVerify=0\r\n" + pass << 4 << false << false;
    QTest::newRow("after the password, LF only") << head + pass + "Verify=0\nBackup=1\n"
                                                 << 4 << true << false;
    // Rows holding only safety lines count 0 recognised lines, since Backup and Verify are not
    // counted.
    QTest::newRow("spaces around the value") << QByteArray("Backup= 0 \r\n") << 0 << false << true;
    QTest::newRow("damaged values keep the step on")
        << QByteArray("Backup=\r\nVerify=no\r\n") << 0 << true << true;
    QTest::newRow("last line wins") << QByteArray("Backup=0\r\nBackup=1\r\n") << 0 << true << true;
    QTest::newRow("key is case sensitive")
        << QByteArray("backup=0\r\nVERIFY=0\r\n") << 0 << true << true;
}

void TestSettingsFile::readsWriteSafety()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QFETCH(bool, backup);
    QFETCH(bool, verify);
    WriteFile(Path("sys.ini"), file);

    RadioData data;
    const StoredSettings settings = ReadSettingsFile(Path("sys.ini"), data);
    QCOMPARE(settings.recognisedLines, count);
    QCOMPARE(settings.safety.backup, backup);
    QCOMPARE(settings.safety.verify, verify);
}

// Every choice reads back, and the in-place password change still finds its
// line after the new ones.
void TestSettingsFile::writeSafetyRoundTrips()
{
    const QString path = Path("sys.ini");
    // For each of the four combinations the file is written and then its password changed in
    // place; UpdateStoredPassword needs the PASS line last, which must still hold with the Backup
    // and Verify lines ahead of it. Both calls accept a null error pointer.
    for (const WriteSafetyChoice safety :
         {WriteSafetyChoice{true, true}, WriteSafetyChoice{true, false},
          WriteSafetyChoice{false, true}, WriteSafetyChoice{false, false}}) {
        QVERIFY(WriteSettings(path, 2, 1, 0, "47190562", nullptr, safety));
        QVERIFY(UpdateStoredPassword(path, "ab", nullptr));
        RadioData data;
        const StoredSettings settings = ReadSettingsFile(path, data);
        QVERIFY(settings.IsComplete());
        QVERIFY(settings.safety == safety);
        QCOMPARE(data.SystemPassword, QByteArray("ab"));
    }
}

void TestSettingsFile::everyValidPasswordSurvivesTheFile()
{
    // Every printable character at every position, and every length: the
    // scrambled form must never hold a comma, a line end or a zero byte.
    for (char first = 0x20; first <= 0x7E; ++first) {
        QByteArray full;
        for (int i = 0; i < kSystemPasswordLength; ++i)
            full.append(char(0x20 + (first - 0x20 + i * 13) % 95));
        // Length is 1 + first % 8, with kSystemPasswordLength being 8: first 0x20 (32) gives 1 and
        // 0x27 (39) gives 8, so every length from 1 to 8 occurs.
        const QByteArray password = full.left(1 + first % kSystemPasswordLength);
        for (const QByteArray &text : {full, password}) {
            const QByteArray stored = ScrambleSystemPassword(text);
            // Short passwords are padded, so the stored form is the full eight bytes even for a
            // single character.
            QCOMPARE(stored.size(), kSystemPasswordLength);
            // A comma or CR would end the stored value early on reading, as readsPasswordLine
            // shows, and a line end would split the file line.
            for (char c : {',', '\r', '\n', '\0'})
                QVERIFY2(!stored.contains(c), text.constData());
        }

        // Each password is also written and read back through a complete file.
        QVERIFY(WriteSettings(Path("sys.ini"), 1, 0, 1, password, nullptr));
        RadioData data;
        QVERIFY(ReadSettingsFile(Path("sys.ini"), data).IsComplete());
        QCOMPARE(data.SystemPassword, password);
    }
}

void TestSettingsFile::writeRefusesInvalidPasswordOrPlace()
{
    const QString path = Path("sys.ini");
    WriteFile(path, "previous");
    TalvexError error;
    // A refused password leaves the existing file untouched, which the comparison with "previous"
    // below checks for all three calls; the message is filled when an error object is passed.
    QVERIFY(!WriteSettings(path, 1, 0, 1, "", &error));
    QVERIFY(!error.message.isEmpty());
    QVERIFY(!WriteSettings(path, 1, 0, 1, "123456789", nullptr));
    QVERIFY(!WriteSettings(path, 1, 0, 1, "a\xEA", nullptr)); // would scramble to a comma
    QCOMPARE(ReadFile(path), QByteArray("previous"));

    error = {};
    // When the directory does not exist the write fails and the message names the file.
    QVERIFY(!WriteSettings(Path("no/such/dir/sys.ini"), 1, 0, 1, "47190562", &error));
    QVERIFY(error.message.contains("sys.ini"));
}

void TestSettingsFile::updateReplacesOnlyThePassword()
{
    const QString path = Path("sys.ini");
    QVERIFY(WriteSettings(path, 4, 2, 0, "47190562", nullptr));
    const QByteArray before = ReadFile(path);

    TalvexError error;
    QVERIFY2(UpdateStoredPassword(path, "ab", &error), qPrintable(error.message));
    const QByteArray after = ReadFile(path);
    // Same size and the same bytes up to the last ten, which are the eight stored bytes plus CRLF:
    // the change rewrites only the stored password in place.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(after.size() - 10), before.left(before.size() - 10));
    QVERIFY(after.endsWith(PassLine(kAbScrambled)));

    RadioData data;
    const StoredSettings settings = ReadSettingsFile(path, data);
    QVERIFY(settings.IsComplete());
    QCOMPARE(data.SystemPassword, QByteArray("ab"));
    QCOMPARE(data.ComPort, 4);
    QCOMPARE(settings.language.value_or(-1), 2);
}

// Each row breaks one condition the in-place update relies on (PASS= at the start of the final
// line, exactly eight stored bytes, a CRLF end) or gives an invalid new password.
void TestSettingsFile::updateRefusesUnexpectedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("password");

    const QByteArray head = "Com=COM1\r\nDefaultLanguage=0\r\nMode=1\r\n";
    QTest::newRow("password not last")
        << PassLine(kMasterScrambled) + head << QByteArray("newpass");
    QTest::newRow("no final line end")
        << head + "PASS=" + kMasterScrambled << QByteArray("newpass");
    QTest::newRow("LF only") << head + "PASS=" + kMasterScrambled + "\n" << QByteArray("newpass");
    QTest::newRow("seven stored bytes") << head + PassLine("uyt}u{}") << QByteArray("newpass");
    // Dropping the CRLF from head puts PASS= on the same line as "Mode=1".
    QTest::newRow("key inside a line")
        << head.chopped(2) + PassLine(kMasterScrambled) << QByteArray("newpass");
    QTest::newRow("too short") << QByteArray("PASS=\r\n") << QByteArray("newpass");
    QTest::newRow("empty") << QByteArray() << QByteArray("newpass");
    QTest::newRow("invalid new password") << head + PassLine(kMasterScrambled) << QByteArray("");
}

void TestSettingsFile::updateRefusesUnexpectedFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, password);
    const QString path = Path("sys.ini");
    WriteFile(path, file);

    TalvexError error;
    QVERIFY(!UpdateStoredPassword(path, password, &error));
    QVERIFY(!error.message.isEmpty());
    // A refusal leaves the file byte for byte as it was, and a missing file is not created.
    QCOMPARE(ReadFile(path), file);

    QVERIFY(!UpdateStoredPassword(Path("absent.ini"), "newpass", nullptr));
    QVERIFY(!QFile::exists(Path("absent.ini")));
}

// Valid passwords are 1 to 8 bytes, each printable ASCII from space to tilde; a comma is allowed
// here although it ends a stored value, since the scrambled form never contains one.
void TestSettingsFile::passwordValidity_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one character") << QByteArray("x") << true;
    QTest::newRow("eight with space and tilde") << QByteArray(" a~,B9.Z") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("nine") << QByteArray("123456789") << false;
    QTest::newRow("control character") << QByteArray("ab\tc") << false;
    QTest::newRow("DEL") << QByteArray("ab\x7F") << false;
    QTest::newRow("non-ASCII") << QByteArray("\xC3\xA9") << false;
}

void TestSettingsFile::passwordValidity()
{
    QFETCH(QByteArray, password);
    QFETCH(bool, valid);
    QCOMPARE(IsValidSystemPassword(password), valid);
}

// An entry must match the stored password exactly, case included, or be the master password; an
// empty stored password with an empty entry is refused.
void TestSettingsFile::systemSettingsEntry_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("stored") << QByteArray("secret") << "secret" << true;
    QTest::newRow("master after a change") << QByteArray("secret") << "47190562" << true;
    QTest::newRow("wrong") << QByteArray("secret") << "Secret" << false;
    QTest::newRow("prefix of stored") << QByteArray("secret") << "secre" << false;
    QTest::newRow("empty never") << QByteArray() << "" << false;
}

void TestSettingsFile::systemSettingsEntry()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QCOMPARE(AcceptsSystemPassword(stored, entry), accepted);
}

// The old password is checked first, so a wrong old entry wins even when the new entries differ;
// differing and invalid new entries share message text 212, and -1 means no message.
void TestSettingsFile::passwordChangeChecks_data()
{
    QTest::addColumn<QString>("oldEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("repeatEntry");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("messageText");

    const int accepted = int(PasswordChange::Accepted);
    const int invalid = int(PasswordChange::InvalidNewPassword);
    QTest::newRow("accepted") << "secret"
                              << "n3w pw"
                              << "n3w pw" << accepted << -1;
    QTest::newRow("master as old") << "47190562"
                                   << "x"
                                   << "x" << accepted << -1;
    QTest::newRow("wrong old first") << "nope"
                                     << "a"
                                     << "b" << int(PasswordChange::WrongOldPassword) << 211;
    QTest::newRow("entries differ") << "secret"
                                    << "abc"
                                    << "abd" << int(PasswordChange::EntriesDiffer) << 212;
    QTest::newRow("empty new") << "secret"
                               << ""
                               << "" << invalid << 212;
    QTest::newRow("nine characters") << "secret"
                                     << "123456789"
                                     << "123456789" << invalid << 212;
    QTest::newRow("not ASCII") << "secret" << QString::fromUtf8("密码") << QString::fromUtf8("密码")
                               << invalid << 212;
}

void TestSettingsFile::passwordChangeChecks()
{
    QFETCH(QString, oldEntry);
    QFETCH(QString, newEntry);
    QFETCH(QString, repeatEntry);
    QFETCH(int, result);
    QFETCH(int, messageText);
    // The stored password is "secret" in every row, and the master entry is also accepted as the
    // old password.
    const PasswordChange change = CheckPasswordChange("secret", oldEntry, newEntry, repeatEntry);
    QCOMPARE(int(change), result);
    QCOMPARE(PasswordChangeMessageText(change), messageText);
}

// Simplified Chinese locales, by region or by script, give column 0, traditional ones column 1,
// and every other locale, including C, column 2.
void TestSettingsFile::localeGivesLanguageColumn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::newRow("zh_CN") << "zh_CN" << 0;
    QTest::newRow("zh_SG") << "zh_SG" << 0;
    QTest::newRow("zh_Hans") << "zh_Hans" << 0;
    QTest::newRow("zh_TW") << "zh_TW" << 1;
    QTest::newRow("zh_HK") << "zh_HK" << 1;
    QTest::newRow("zh_MO") << "zh_MO" << 1;
    QTest::newRow("zh_Hant") << "zh_Hant" << 1;
    QTest::newRow("en_US") << "en_US" << 2;
    QTest::newRow("ja_JP") << "ja_JP" << 2;
    QTest::newRow("C") << "C" << 2;
}

void TestSettingsFile::localeGivesLanguageColumn()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QCOMPARE(DefaultLanguageForLocale(QLocale(name)), column);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
