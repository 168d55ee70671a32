// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"
#include "data/DataFile.h"
#include "session/FleetWrite.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

const QString kPassword = "52064913";

// A UHF CB image: channel 1 through its repeater, 2 on a data-only
// channel, 3 on a repeater input as simplex, 4 receive only, 5 wide.
RadioData CbImage()
{
    // The band limits of 440 to 480 enclose every frequency in the table below, from 476.425 to
    // 477.175.
    RadioData data;
    data.BandLow = 440;
    data.BandHigh = 480;
    // Each pair is receive then transmit. Channel 1 transmits 0.75 MHz above its receive
    // frequency. An empty transmit frequency, as on channel 4, makes a channel receive only.
    const QList<QPair<QString, QString>> channels = {{"476.42500", "477.17500"},
                                                     {"476.95000", "476.95000"},
                                                     {"477.17500", "477.17500"},
                                                     {"477.17500", ""},
                                                     {"476.45000", "476.45000"}};
    for (int i = 0; i < channels.size(); ++i) {
        QString rx = channels[i].first;
        QString tx = channels[i].second;
        NewChannel(data, i + 1, rx);
        // The last argument is false only for channel 4, whose transmit text is empty.
        StoreFrequencyField(data, i + 1, kColumnTxFreq, tx, !tx.isEmpty());
        // Only index 4, which is channel 5, gets the narrow bit cleared. That makes channel 5 the
        // wide channel.
        SetOptionBit(data, i + 1, kColumnNarrow, i == 4 ? 0 : 1);
    }
    return data;
}

// Nothing reached the radio: its trace is empty.
bool Untouched(const QString &trace)
{
    // QFileInfo reports size 0 for a file that does not exist, so a trace the simulator never
    // wrote also counts as untouched.
    return QFileInfo(trace).size() == 0;
}

} // namespace

// Each private slot runs as a separate Qt Test case. The cases drive the command-line program
// through CliFolder or RunProgram and judge its exit code, its output and the files it leaves
// behind.
class TestCliPlans : public QObject
{
    Q_OBJECT

private slots:
    void newFromPlanPassesItsCheck();
    void checkNamesEveryVerdict();
    void usageErrors_data();
    void usageErrors();
    void planInSettingsFolder();
    void writeRefusedBeforeRadioIsTouched();
    void fleetWriteRefusedOrLogsPlan();
};

void TestCliPlans::newFromPlanPassesItsCheck()
{
    CliFolder folder;
    // The check below spells the plan name in a different case and still finds the plan created
    // here.
    QCOMPARE(folder.Cli({"new", "pmr.tw", "--plan", "pmr446"}).exitCode, 0);
    ProcessResult result = folder.Cli({"check", "pmr.tw", "--plan", "PMR446"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.count("Permitted with a condition  power at most 0.5 W e.r.p."), 16);
    QVERIFY(result.out.contains("Source: ECC Decision (15)05"));
    // The same file checked against another plan gives exit code 1, not the usage code 2.
    QCOMPARE(folder.Cli({"check", "pmr.tw", "--plan", "FRS"}).exitCode, 1);

    // The --channels list 1-2,5,22,31,40 selects six plan channels. They fill file rows 1 to 6 in
    // that order.
    result = folder.Cli({"new", "cb.tw", "--plan", "UHF CB", "--channels", "1-2,5,22,31,40"});
    QCOMPARE(result.exitCode, 0);
    RadioData data;
    QVERIFY(OpenDataFile(folder.Path("cb.tw"), data, nullptr));
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 1, kColumnRxFreq), QString("476.42500"));
    // Row 4 holds plan channel 22 and row 5 holds channel 31. Both are stored without a transmit
    // frequency, which is why the check below counts exactly two receive-only rows.
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 4, kColumnTxFreq), QString());
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 5, kColumnTxFreq), QString());
    // Row 6 is plan channel 40. Row 7 stays unused because only six channels were asked for.
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 6, kColumnTxFreq), QString("477.40000"));
    QVERIFY(!ChannelInUse(data, 7));
    // Without inf.cfg the user range is the whole 136-520 MHz.
    QVERIFY(data.Blocks[kSettingsBlock].Word(kBandLowByte) <= 476);
    QVERIFY(data.Blocks[kSettingsBlock].Word(kBandHighByte) >= 477);
    // The plan is named here by yet another form than in the new command.
    result = folder.Cli({"check", "cb.tw", "--plan", "uhf-cb-au"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out.count("Receive only"), 2);

    result = folder.Cli({"new", "far.tw", "--plan", "Amateur 70 cm Region 2"});
    // When the plan has no channels, the command fails with usage code 2 and creates no file.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains("has ranges but no channels"), result.err.constData());
    QVERIFY(!QFile::exists(folder.Path("far.tw")));
}

void TestCliPlans::checkNamesEveryVerdict()
{
    CliFolder folder;
    // CbImage holds three channels the plan forbids, so the check must end with code 1.
    QVERIFY(SaveDataFile(folder.Path("cb.tw"), CbImage(), nullptr));
    const ProcessResult result = folder.Cli({"check", "cb.tw", "--plan", "UHF CB"});
    QCOMPARE(result.exitCode, 1);
    const QStringList rows = QString::fromUtf8(result.out).split('\n');
    // The lambda returns the first output line that starts with the channel number and a space.
    // value(0) yields an empty string when no line matches.
    const auto row = [&rows](int channel) {
        return rows.filter(QRegularExpression(QString("^%1 ").arg(channel))).value(0);
    };
    QVERIFY2(row(1).contains("31            Permitted with a condition"), qPrintable(row(1)));
    QVERIFY(row(2).contains("Not permitted               a data-only channel used for voice"));
    QVERIFY(row(3).contains("Not permitted               a repeater input used as simplex"));
    QVERIFY(row(4).contains("Receive only"));
    QVERIFY(row(5).contains("wide bandwidth where 12.5 kHz is the rule"));
}

void TestCliPlans::usageErrors_data()
{
    // Every row must end with exit code 2 and put its message fragment on stderr.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("check without plan") << QStringList{"check", "a.tw"} << "--plan is required";
    QTest::newRow("unknown plan") << QStringList{"check", "a.tw", "--plan", "CB27"}
                                  << "no channel plan \"CB27\"; the plans are: ";
    QTest::newRow("channels alone")
        << QStringList{"new", "a.tw", "--channels", "1"} << "--channels goes with --plan";
    // A channel listed twice is rejected even though each number alone is valid.
    QTest::newRow("bad channels") << QStringList{"new", "a.tw",       "--plan",
                                                 "FRS", "--channels", "1,1"}
                                  << "--channels: channel 1 is given twice";
    QTest::newRow("allow alone") << QStringList{"write", "--password", "1",
                                                "--in",  "a.tw",       "--allow-not-permitted"}
                                 << "--allow-not-permitted goes with --plan";
}

void TestCliPlans::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CliFolder folder;
    // An empty image is saved so that each failure comes from the arguments and not from a missing
    // input file.
    QVERIFY(SaveDataFile(folder.Path("a.tw"), RadioData(), nullptr));
    const ProcessResult result = folder.Cli(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
}

// A dealer's plan beside sys.ini in the user's settings folder.
void TestCliPlans::planInSettingsFolder()
{
    // home stands in for the user's config folder, and work is the folder the program runs in.
    QTemporaryDir home, work;
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // Pointing XDG_CONFIG_HOME at home makes the program look for plans under home/talvex/plans.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("talvex/plans");
    // The CSV gives a plan name, a licence flag, a source and two channels. Channel 2 has two
    // frequencies.
    WriteFile(home.filePath("talvex/plans/acme.csv"),
              "Plan,Acme Security\nLicence,yes\nSource,Licence 1234\nChannel,1,455.10000\n"
              "Channel,2,455.20000,460.20000\n");
    QVERIFY(SaveDataFile(work.filePath("a.tw"), RadioData(), nullptr));
    // The plan is found by its name in lower case and, in the check, by its first word alone.
    const ProcessResult made =
        RunProgram(TALVEX_CLI, {"new", "acme.tw", "--plan", "acme security"}, work.path());
    const ProcessResult checked =
        RunProgram(TALVEX_CLI, {"check", "acme.tw", "--plan", "acme"}, work.path());
    // The variable is restored before the QCOMPAREs, so a failed comparison still leaves the
    // environment as it was.
    qputenv("XDG_CONFIG_HOME", previous);
    QCOMPARE(made.exitCode, 0);
    QCOMPARE(checked.exitCode, 0);
    QVERIFY(checked.out.contains("Source: Licence 1234"));
    // Licence,yes attaches a licence-needed condition to both channels.
    QCOMPARE(checked.out.count("Permitted with a condition  licence needed"), 2);
    RadioData data;
    QVERIFY(OpenDataFile(work.filePath("acme.tw"), data, nullptr));
    // The second CSV frequency ends up as the receive frequency and the first as transmit.
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 2, kColumnRxFreq), QString("460.20000"));
    QCOMPARE(ChannelCellText(data, LanguageTexts(), 2, kColumnTxFreq), QString("455.20000"));
}

void TestCliPlans::writeRefusedBeforeRadioIsTouched()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("cb.tw"), CbImage(), nullptr));
    const QString trace = folder.Path("radio.trace");
    // The simulator records its traffic in the trace file. That file is how the test tells whether
    // the write reached the radio.
    RadioSimProcess radio(
        {"--trace", trace, "--memory", folder.Path("radio.bin"), "--ident", "F9"});
    QVERIFY(radio.IsReady());
    const QStringList write = {"write", "--port", radio.DevicePath(), "--password", kPassword,
                               "--in",  "cb.tw",  "--no-backup",      "--plan",     "UHF CB"};
    // The first write lacks --allow-not-permitted, so it must stop before any radio traffic. An
    // empty trace at that point makes the later non-empty trace proof that the allowed write got
    // through.
    ProcessResult result = folder.Cli(write);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("under the plan UHF CB these channels are not permitted, so no "
                                 "radio was written: 2 (a data-only channel used for voice), 3 "
                                 "(a repeater input used as simplex), 5 (wide bandwidth"),
             result.err.constData());
    QVERIFY(Untouched(trace));

    // The override lets the write finish, but the program still warns about the plan on stderr.
    result = folder.Cli(write + QStringList{"--allow-not-permitted"});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QVERIFY2(result.err.contains("writing although under the plan UHF CB"), result.err.constData());
    QVERIFY(!Untouched(trace));
}

void TestCliPlans::fleetWriteRefusedOrLogsPlan()
{
    CliFolder folder;
    QVERIFY(SaveDataFile(folder.Path("cb.tw"), CbImage(), nullptr));
    const QString trace = folder.Path("radio.trace");
    RadioSimProcess radio(
        {"--trace", trace, "--memory", folder.Path("radio.bin"), "--ident", "F9"});
    QVERIFY(radio.IsReady());
    const QStringList fleet = {"fleet",      "write",   "--ports", radio.DevicePath(),
                               "--password", kPassword, "--in",    "cb.tw",
                               "--log",      "log.csv", "--plan",  "UHF CB"};
    // A fleet write refused by the plan must neither touch the radio nor create the log file.
    ProcessResult result = folder.Cli(fleet);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("2 (a data-only channel used for voice)"), result.err.constData());
    QVERIFY(Untouched(trace));
    QVERIFY(!QFile::exists(folder.Path("log.csv")));

    result = folder.Cli(fleet + QStringList{"--allow-not-permitted"});
    // On failure the message shows stdout.
    QVERIFY2(result.exitCode == 0, result.out.constData());
    // The log lines are the header, then the radio's start row, then its end row.
    const QStringList log = QString::fromUtf8(ReadFile(folder.Path("log.csv"))).split('\n');
    QCOMPARE(log[0], QString(kFleetLogHeader));
    // The radio's start row and its end row both carry the plan.
    QCOMPARE(FleetLogRow::Parse(log[1])->plan, QString("UHF CB"));
    QCOMPARE(FleetLogRow::Parse(log[2])->plan, QString("UHF CB"));
    QCOMPARE(FleetLogRow::Parse(log[2])->outcome, QString("passed"));
}

QTEST_GUILESS_MAIN(TestCliPlans)
#include "test_cli_plans.moc"
