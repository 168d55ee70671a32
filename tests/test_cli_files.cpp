// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "data/DataFile.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// Column names of the channel CSV; each data row added after it has the same eleven
// comma-separated fields.
const QByteArray kCsvHeader = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,Narrow,LowPower,"
                              "ScanAdd,PttIdOff,BusyLockoutOff,ScanResumeTime\n";

// Band 400 to 480 with channel 1 at 433.0125 and transmit tone DN754; the upper band limit is why
// an imported 500 is clamped to 480.00000 in importWarnsAndRefuses.
RadioData SampleRecord()
{
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    QString text = "433.0125";
    NewChannel(data, 1, text);
    text = "DN754";
    StoreChannelField(data, LanguageTexts(), 1, kColumnTxTone, text, true);
    data.Blocks[5].data[2] = 2; // the three-way setting on its last entry
    return data;
}

// Every verb that saves a file, with {out} where its output goes.
void AddSavingVerbs()
{
    // The {out} placeholder is filled per test by WithOutput, so both the full-disk test and the
    // non-regular-target test run these same rows.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("new") << QStringList{"new", "{out}"};
    QTest::newRow("import") << QStringList{"import", "radio.tw", "list.csv", "{out}"};
    QTest::newRow("export") << QStringList{"export", "radio.tw", "{out}"};
    QTest::newRow("export chirp") << QStringList{"export", "radio.tw", "{out}", "--format",
                                                 "chirp"};
    QTest::newRow("print") << QStringList{"print", "radio.tw", "{out}"};
}

QStringList WithOutput(QStringList arguments, const QString &out)
{
    // Replacement happens inside every element, and the list is taken by value, so the row's own
    // arguments stay unchanged.
    arguments.replaceInStrings("{out}", out);
    return arguments;
}

// A folder with the image and the channel list the verbs read.
void PrepareInputs(const CliFolder &folder)
{
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    // Channel 2 at 446.10000 with empty transmit frequency and tones, read by the import row.
    WriteFile(folder.Path("list.csv"), kCsvHeader + "2,446.10000,,,,0,0,1,1,1,0\n");
}

} // namespace

class TestCliFiles : public QObject
{
    Q_OBJECT

private slots:
    void newTakesPortAndModeFromSettings();
    void showPrintsChannelsAndSettings();
    void printWritesTheReport();
    void exportThenImportIsByteExact();
    void importWarnsAndRefuses();
    void portsListsTheConfiguredDevices();
    void languageFileFromTheProgramDataFolder();
    void settingsFromTheUserFolder();
    void savesOnAFullDiskFail_data();
    void savesOnAFullDiskFail();
    void targetsThatAreNoRegularFileAreRefused_data();
    void targetsThatAreNoRegularFileAreRefused();
};

void TestCliFiles::newTakesPortAndModeFromSettings()
{
    CliFolder folder;
    // Lines end in CRLF; Com=COM7 must become ComPort 7 and Mode=0 become Mode 0 in the new image.
    WriteFile(folder.Path("sys.ini"), "Com=COM7\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=uzzz\r\n");
    QCOMPARE(folder.Cli({"new", "new.tw"}).exitCode, 0);
    RadioData expected;
    expected.ComPort = 7;
    expected.Mode = 0;
    // The whole file is compared with a default record that has only those two fields set, so no
    // other setting may leak into the image.
    QCOMPARE(ReadFile(folder.Path("new.tw")), EncodeDataFile(expected));
    // The tool only reads the settings file.
    QCOMPARE(ReadFile(folder.Path("sys.ini")),
             QByteArray("Com=COM7\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=uzzz\r\n"));
}

void TestCliFiles::showPrintsChannelsAndSettings()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    // Language column 2 gives the English headings; column 0 gives headings without "RX Freq";
    // column 3 does not exist and is refused with status 2 and a list of the columns there are.
    const ProcessResult english = folder.Cli({"show", "radio.tw", "--lang", "2"});
    QCOMPARE(english.exitCode, 0);
    const QString out = QString::fromUtf8(english.out);
    QVERIFY2(out.contains("RX Freq"), qPrintable(out));
    // Channel 1 shows both frequencies with five decimals, "Carrier" for its empty receive tone
    // and the stored DN754 for transmit.
    QVERIFY(out.contains(QRegularExpression("\n1 +433\\.01250 +433\\.01250 +Carrier +DN754 +Wide "
                                            "+High +Add +Off +Off +Carrier\n")));
    QVERIFY(out.contains(QRegularExpression("\n16\n")));
    QVERIFY(out.contains(QRegularExpression("DTMF Code +123456\n")));
    QVERIFY(out.contains(QRegularExpression("Battery Save +Enhanced\n")));
    QVERIFY(out.contains(QRegularExpression("TX Timeout +150s\n")));

    const ProcessResult chinese = folder.Cli({"show", "radio.tw", "--lang", "0"});
    QCOMPARE(chinese.exitCode, 0);
    QVERIFY(!chinese.out.contains("RX Freq"));
    const ProcessResult noColumn = folder.Cli({"show", "radio.tw", "--lang", "3"});
    QCOMPARE(noColumn.exitCode, 2);
    QVERIFY2(noColumn.err.contains("no language column 3; it has 0 ") &&
                 noColumn.err.contains(", 2 English\n"),
             noColumn.err.constData());
}

void TestCliFiles::printWritesTheReport()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    const ProcessResult english = folder.Cli({"print", "radio.tw", "radio.pdf", "--lang", "2"});
    QVERIFY2(english.exitCode == 0, english.err.constData());
    const QString text = PdfText(folder.Path("radio.pdf"));
    // Three form feeds in the extracted text, in line with the "Page 3 of 3" footer checked below.
    QCOMPARE(text.count(u'\f'), 3);
    for (const char *cell : {"433.01250", "DN754", "RX Tone", "Enhanced", "Page 3 of 3"})
        QVERIFY2(text.contains(QString::fromUtf8(cell)), cell);

    QCOMPARE(folder.Cli({"print", "radio.tw", "chinese.pdf", "--lang", "0"}).exitCode, 0);
    const QString chinese = PdfText(folder.Path("chinese.pdf"));
    // The column-0 report must carry the Chinese tone heading and page footer.
    QVERIFY(chinese.contains(QString::fromUtf8("接收亚音")));
    QVERIFY(chinese.contains(QString::fromUtf8("第 3 页 / 共 3 页")));
    // A path in a folder that does not exist fails with status 2 and names the path as it was
    // given.
    const ProcessResult unwritable = folder.Cli({"print", "radio.tw", "no/such/folder.pdf"});
    QCOMPARE(unwritable.exitCode, 2);
    QVERIFY2(unwritable.err.contains("Cannot save no/such/folder.pdf"), unwritable.err.constData());
    // print without an output file is a usage error.
    QCOMPARE(folder.Cli({"print", "radio.tw"}).exitCode, 2);
}

void TestCliFiles::exportThenImportIsByteExact()
{
    CliFolder folder;
    RadioData data = SampleRecord();
    data.Blocks[2].data[0] = 0x07; // a receive frequency off every step: 433.01207
    data.Blocks[2].data[1] = 0x12;
    data.Blocks[2].data[2] = 0x30;
    data.Blocks[2].data[3] = 0x43;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), data, nullptr));
    // The exported CSV must equal ExportChannelsCsv for the same data, and importing it back must
    // give radio.tw byte for byte with nothing on standard error, so the off-step frequency
    // survives both directions unchanged.
    QCOMPARE(folder.Cli({"export", "radio.tw", "radio.csv"}).exitCode, 0);
    QCOMPARE(ReadFile(folder.Path("radio.csv")), ExportChannelsCsv(data).toUtf8());
    const ProcessResult result = folder.Cli({"import", "radio.tw", "radio.csv", "again.tw"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(ReadFile(folder.Path("again.tw")), ReadFile(folder.Path("radio.tw")));
}

void TestCliFiles::importWarnsAndRefuses()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("radio.tw"), SampleRecord(), nullptr));
    // Channel 3 at 500 lies above the band's 480, so the import still succeeds with status 0 but
    // warns, naming the channel and the clamped 480.00000.
    WriteFile(folder.Path("clamp.csv"), kCsvHeader + "3,500,,,,0,0,1,1,1,0\n");
    const ProcessResult clamped = folder.Cli({"import", "radio.tw", "clamp.csv", "out.tw"});
    QCOMPARE(clamped.exitCode, 0);
    QVERIFY2(clamped.err.contains("channel 3") && clamped.err.contains("480.00000"),
             clamped.err.constData());
    RadioData out;
    QVERIFY(OpenDataFile(folder.Path("out.tw"), out, nullptr));
    QCOMPARE(ChannelCellText(out, LanguageTexts(), 3, kColumnRxFreq), QString("480.00000"));

    WriteFile(folder.Path("bad.csv"), kCsvHeader + "3,145,,77.7,,0,0,1,1,1,0\n");
    const ProcessResult refused = folder.Cli({"import", "radio.tw", "bad.csv", "bad.tw"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("line 2"), refused.err.constData());
    QVERIFY(!QFile::exists(folder.Path("bad.tw")));

    WriteFile(folder.Path("short.tw"), "not a radio image");
    // An input image that does not decode is refused, and show without a file is a usage error.
    QCOMPARE(folder.Cli({"import", "short.tw", "clamp.csv", "x.tw"}).exitCode, 2);
    QCOMPARE(folder.Cli({"show"}).exitCode, 2);
}

void TestCliFiles::portsListsTheConfiguredDevices()
{
    CliFolder folder;
    // COM2 is mapped to a path that does not exist; the listing still has ten lines, COM1 to
    // COM10, and the COM2 line shows that path as absent.
    WriteFile(folder.Path("ports.cfg"), ("COM2=" + folder.Path("nothing-here") + "\n").toUtf8());
    const ProcessResult result = folder.Cli({"ports"});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 10);
    QVERIFY(lines[0].startsWith("COM1 "));
    QVERIFY2(lines[1].contains("nothing-here") && lines[1].contains("absent"),
             qPrintable(lines[1]));
    QVERIFY(lines[9].startsWith("COM10"));
}

// A copy of talvex-cli in bin/ looks for lang.csv in the current folder,
// then in ../share/talvex; without it, show warns and --lang is refused. An
// empty one in the current folder is skipped with a warning.
void TestCliFiles::languageFileFromTheProgramDataFolder()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("work");
    const QString cli = root.filePath("bin/talvex-cli");
    // The copy's own location decides where ../share/talvex is looked up.
    QVERIFY(QFile::copy(TALVEX_CLI, cli));
    const QString work = root.filePath("work");
    QVERIFY(SaveDataFile(work + "/radio.tw", SampleRecord(), nullptr));

    const ProcessResult missing = RunProgram(cli, {"show", "radio.tw"}, work);
    QCOMPARE(missing.exitCode, 0);
    // The warning is one line listing the folders searched, the working folder among them.
    QVERIFY2(missing.err.startsWith("talvex-cli: warning: lang.csv was found in none of: ") &&
                 missing.err.contains(work.toUtf8()) && missing.err.count('\n') == 1,
             missing.err.constData());
    const ProcessResult refused = RunProgram(cli, {"show", "radio.tw", "--lang", "2"}, work);
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("--lang: lang.csv was found in none of: "),
             refused.err.constData());

    QDir(root.path()).mkpath("share/talvex");
    QVERIFY(QFile::copy(AssetsDir() + "/lang.csv", root.filePath("share/talvex/lang.csv")));
    const ProcessResult found = RunProgram(cli, {"show", "radio.tw", "--lang", "2"}, work);
    QCOMPARE(found.exitCode, 0);
    QCOMPARE(found.err, QByteArray());
    QVERIFY(found.out.contains("RX Freq"));

    // An empty lang.csv in the working folder is looked at first; it is skipped with a warning and
    // the copy in share/talvex is used.
    WriteFile(work + "/lang.csv", "");
    const ProcessResult skipped = RunProgram(cli, {"show", "radio.tw", "--lang", "2"}, work);
    QCOMPARE(skipped.exitCode, 0);
    // The path is printed with native separators, followed by "/lang.csv".
    QCOMPARE(skipped.err, "talvex-cli: warning: " + QDir::toNativeSeparators(work).toUtf8() +
                              "/lang.csv does not hold the language table (it has no line of "
                              "language names) and is skipped\n");
    QVERIFY(skipped.out.contains("RX Freq"));
}

// Outside a portable folder the tool reads sys.ini from the user's settings
// folder, and writes nothing there.
void TestCliFiles::settingsFromTheUserFolder()
{
    QTemporaryDir work;
    QTemporaryDir config;
    const QByteArray settings = "Com=COM7\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=uzzz\r\n";
    QVERIFY(QDir(config.path()).mkdir("talvex"));
    WriteFile(config.filePath("talvex/sys.ini"), settings);
    // Whether the variable was set is kept apart from its value, so it can be restored exactly,
    // unset or set, after the run.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const ProcessResult result = RunProgram(TALVEX_CLI, {"new", "new.tw"}, work.path());
    // Restored before any check, because a failing QCOMPARE returns from the test and would
    // otherwise leave the variable changed for later tests.
    wasSet ? qputenv("XDG_CONFIG_HOME", previous) : qunsetenv("XDG_CONFIG_HOME");

    QCOMPARE(result.exitCode, 0);
    RadioData expected;
    expected.ComPort = 7;
    expected.Mode = 0;
    QCOMPARE(ReadFile(work.filePath("new.tw")), EncodeDataFile(expected));
    // The working folder ends up holding only new.tw: the tool writes no settings file there.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{"new.tw"});
    QCOMPARE(ReadFile(config.filePath("talvex/sys.ini")), settings);
}

void TestCliFiles::savesOnAFullDiskFail_data()
{
    AddSavingVerbs();
}

// The save fails with the file and the system's reason, the status says
// so, and the file of before is still there, whole.
void TestCliFiles::savesOnAFullDiskFail()
{
    QFETCH(QStringList, arguments);
    // The full disk already holds "keep" with these bytes, which the failed save must leave
    // untouched.
    const QByteArray old = EncodeDataFile(RadioData());
    const FullDisk disk({{"keep", old}});
    // Without a tmpfs the test is skipped, not failed.
    if (!disk.Ready())
        QSKIP("a full file system needs root to mount a tmpfs");
    CliFolder folder;
    PrepareInputs(folder);
    const ProcessResult result = folder.Cli(WithOutput(arguments, disk.Path("keep")));
    QCOMPARE(result.exitCode, 2);
    // The error names the target path followed by the system's reason.
    QVERIFY2(result.err.contains(disk.Path("keep").toUtf8() + ": No space left on device"),
             result.err.constData());
    // The disk holds exactly the old "keep" afterwards: no partial write and no leftover temporary
    // file.
    QCOMPARE(disk.Files(), (QMap<QString, QByteArray>{{"keep", old}}));
}

void TestCliFiles::targetsThatAreNoRegularFileAreRefused_data()
{
    AddSavingVerbs();
}

// A named pipe (no program reads it: a write would wait for ever) and a
// device stay what they are.
void TestCliFiles::targetsThatAreNoRegularFileAreRefused()
{
    QFETCH(QStringList, arguments);
    CliFolder folder;
    PrepareInputs(folder);
    QVERIFY(MakeFifo(folder.Path("pipe")));
    QStringList targets = {"pipe"};
    // The pipe is always tested; the device target only where MakeNullDevice succeeds.
    if (MakeNullDevice(folder.Path("null")))
        targets.append("null");
    for (const QString &target : targets) {
        const ProcessResult result = folder.Cli(WithOutput(arguments, target));
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains("Cannot save " + target.toUtf8() +
                                     ": it is a device, a pipe or a socket"),
                 result.err.constData());
        const QFileInfo node(folder.Path(target));
        // The target still exists and is still not a regular file, so the tool neither replaced
        // nor removed it.
        QVERIFY(node.exists() && !node.isFile());
    }
}

QTEST_GUILESS_MAIN(TestCliFiles)
#include "test_cli_files.moc"
