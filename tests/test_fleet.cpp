// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"
#include "session/BandGuard.h"
#include "session/FleetIdCodes.h"
#include "session/FleetLog.h"
#include "session/FleetPlan.h"
#include "tests/TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

// The enum types are registered so they can be QTest data columns and be read with QFETCH.
Q_DECLARE_METATYPE(talvex::FleetIdCodeSource::Kind)
Q_DECLARE_METATYPE(talvex::FleetRefusal::Field)

namespace {

// The image a write sends, with channel 1 onwards set to the given receive
// and transmit frequencies ("" for none).
RadioImage ImageWithChannels(const QList<QPair<QString, QString>> &channels)
{
    RadioData data;
    data.BandLow = 100;
    data.BandHigh = 600;
    for (int i = 0; i < channels.size(); ++i) {
        QString rx = channels[i].first;
        QString tx = channels[i].second;
        // Channels start at 1: entry i of the list becomes channel i + 1.
        NewChannel(data, i + 1, rx);
        // The last argument is false when the transmit string is empty, so such a channel gets no
        // transmit frequency.
        StoreFrequencyField(data, i + 1, kColumnTxFreq, tx, !tx.isEmpty());
    }
    RadioImage image;
    // Only the first image.blocks.size() blocks of the record are copied into the image.
    std::copy_n(data.Blocks.begin(), image.blocks.size(), image.blocks.begin());
    return image;
}

FleetResult Result(const QString &port, const QString &code, TransferOutcome outcome,
                   const QString &time)
{
    FleetResult result;
    // The device is /dev/pts/ followed by the port's last character, so COM1 gives /dev/pts/1.
    result.target = {port, "/dev/pts/" + port.right(1), code};
    // Every result carries image hash aa11 unless a test changes it.
    result.imageHash = "aa11";
    result.time = time;
    result.outcome = outcome;
    return result;
}

} // namespace

// Covers ID code sequences and lists, fleet planning, the band check and the CSV log of fleet
// results.
class TestFleet : public QObject
{
    Q_OBJECT

private slots:
    void idSequence_data();
    void idSequence();
    void idList_data();
    void idList();
    void planFleet_data();
    void planFleet();
    void bandCheck_data();
    void bandCheck();
    void logKeepsRowsAndFindsPassedRadios();
    void resumeTrustsOnlyTheCablesLastRow_data();
    void resumeTrustsOnlyTheCablesLastRow();
    void fullDiskIsNamedAndLeavesWholeRows();
    void logRefusesOtherColumns();
    void logWithoutPlanColumnStillGrows();
};

void TestFleet::idSequence_data()
{
    QTest::addColumn<QString>("startAndStep");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("fault");
    // The start's width is kept, zeros included: 0098 for 3 radios gives 0098, 0099, 0100.
    QTest::newRow("zeros kept to the width")
        << "0098" << 3 << QStringList{"0098", "0099", "0100"} << "";
    // Without leading zeros the codes grow past the width: 98, 99, 100.
    QTest::newRow("outgrows the width") << "98" << 3 << QStringList{"98", "99", "100"} << "";
    // The number after the colon is the step: 0001:5 gives 0001, 0006, 0011.
    QTest::newRow("step") << "0001:5" << 3 << QStringList{"0001", "0006", "0011"} << "";
    QTest::newRow("step outgrows") << "9:10" << 2 << QStringList{"9", "19"} << "";
    // Sixteen digits fit; the next code after 9999999999999999 would be 10000000000000000, 17
    // digits, refused naming radio 2.
    QTest::newRow("sixteen digits")
        << "9999999999999998" << 2 << QStringList{"9999999999999998", "9999999999999999"} << "";
    QTest::newRow("seventeenth digit") << "9999999999999999" << 2 << QStringList()
                                       << "radio 2 would get 10000000000000000 has 17 characters";
    // A start of 17 characters is refused even for a single radio.
    QTest::newRow("start too long") << "12345678901234567" << 1 << QStringList()
                                    << "has 17 characters; a DTMF code holds at most 16";
    // A step of 0 would give every radio the same code and is refused.
    QTest::newRow("step 0") << "12:0" << 2 << QStringList() << "must be 1 or more";
    // A sign, letters, an empty step or empty text all fail the START or START:STEP form.
    QTest::newRow("negative") << "-5" << 1 << QStringList() << "not START or START:STEP";
    QTest::newRow("letters") << "A1" << 1 << QStringList() << "not START or START:STEP";
    QTest::newRow("empty step") << "5:" << 1 << QStringList() << "not START or START:STEP";
    QTest::newRow("empty") << "" << 1 << QStringList() << "not START or START:STEP";
}

void TestFleet::idSequence()
{
    QFETCH(QString, startAndStep);
    QFETCH(int, count);
    QFETCH(QStringList, codes);
    QFETCH(QString, fault);
    QStringList made;
    QString error;
    // The result must be true exactly when no fault is expected.
    QCOMPARE(IdCodeSequence(startAndStep, count, made, &error), fault.isEmpty());
    // Any string contains the empty string, so this check only has force on the rows that are
    // refused.
    QVERIFY2(error.contains(fault), qPrintable(error));
    if (fault.isEmpty())
        QCOMPARE(made, codes);
}

void TestFleet::idList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("fault");
    // Lines starting with # and blank lines are skipped, spaces around a code are trimmed and
    // letters are made upper case: ab*# becomes AB*#.
    QTest::newRow("comments, blanks, spaces, small letters")
        << QByteArray("# unit 3\n\n1001\n  1002  \n#1003 is lost\nab*#\n") << 3
        << QStringList{"1001", "1002", "AB*#"} << "";
    // A UTF-8 byte order mark and CRLF line ends are dropped.
    QTest::newRow("byte order mark and CRLF") << QByteArray("\xEF\xBB\xBF"
                                                            "0001\r\n0002\r\n")
                                              << 2 << QStringList{"0001", "0002"} << "";
    QTest::newRow("no line end at the end")
        << QByteArray("7\n8") << 2 << QStringList{"7", "8"} << "";
    // Reading stops once count codes are found, so the bad third line is never judged.
    QTest::newRow("lines after the last code needed are not read")
        << QByteArray("1\n2\nnot a code\n") << 2 << QStringList{"1", "2"} << "";
    // Sixteen characters drawn from 0-9, A-D, * and # are the most a code holds.
    QTest::newRow("sixteen characters")
        << QByteArray("0123456789ABCD*#\n") << 1 << QStringList{"0123456789ABCD*#"} << "";
    QTest::newRow("seventeen characters")
        << QByteArray("\n01234567890123456\n") << 1 << QStringList()
        << "line 2: 01234567890123456 has 17 characters; a DTMF code holds at most 16";
    // E is not a DTMF character, and the message names both the line and the character.
    QTest::newRow("no DTMF code") << QByteArray("12E4\n") << 1 << QStringList()
                                  << "line 1: 12E4 holds \"E\", which has no DTMF code";
    QTest::newRow("space inside") << QByteArray("12 34\n") << 1 << QStringList()
                                  << "holds \" \", which has no DTMF code";
    QTest::newRow("fewer codes than radios") << QByteArray("1\n# 2\n\n3\n") << 3 << QStringList()
                                             << "the list holds codes for 2 of the 3 radios";
    QTest::newRow("empty file") << QByteArray() << 1 << QStringList()
                                << "the list holds codes for 0 of the 1 radios";
    // Duplicates are found after upper-casing, and the message names both lines, counting the
    // comment line between them.
    QTest::newRow("same code twice, letters of either case")
        << QByteArray("1a\n# x\n1A\n") << 2 << QStringList()
        << "lines 1 and 3 both hold 1A; two radios would get the same code";
    // A line of 100000 digits is refused for its length, even though every character is a DTMF
    // one.
    QTest::newRow("a line far too long") << QByteArray(100000, '1') + "\n2\n"
                                         << 1 << QStringList() << "line 1 is longer than";
}

void TestFleet::idList()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(QStringList, codes);
    QFETCH(QString, fault);
    // ReadIdCodeList reads from any QIODevice, here a QBuffer over the row's bytes.
    QBuffer source(&text);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QStringList read;
    QString error;
    QCOMPARE(ReadIdCodeList(source, count, read, &error), fault.isEmpty());
    QVERIFY2(error.contains(fault), qPrintable(error));
    if (fault.isEmpty())
        QCOMPARE(read, codes);
}

void TestFleet::planFleet_data()
{
    using Kind = FleetIdCodeSource::Kind;
    using Field = FleetRefusal::Field;
    QTest::addColumn<QString>("ports");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Kind>("codes");
    QTest::addColumn<QString>("codeText");
    // "port|device|code" for each target; empty when refused.
    QTest::addColumn<QStringList>("targets");
    // field and message are checked only when planning is refused; the rows that plan leave
    // Password there, and it is never compared.
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("message");
    // Ports are split at commas and trimmed, and COM names are upper-cased; COM1 reaches file a
    // through the port map in planFleet, while a path is its own device.
    QTest::newRow("a COM name and a path, codes of a sequence")
        << " com1 ,{b}"
        << "52064913" << Kind::Sequence << "0099" << QStringList{"COM1|{a}|0099", "{b}|{b}|0100"}
        << Field::Password << "";
    // The list skips its comment line and upper-cases 12a, giving 12A and *7.
    QTest::newRow("codes of a list")
        << "{a},{b}"
        << "x" << Kind::List << "{dir}/codes.txt" << QStringList{"{a}|{a}|12A", "{b}|{b}|*7"}
        << Field::Password << "";
    // With no code source, the code stays empty, as the row's name says, so the image keeps its
    // own code.
    QTest::newRow("the image's own code")
        << "{b}"
        << "x" << Kind::None << "" << QStringList{"{b}|{b}|"} << Field::Password << "";
    // Nine characters is too long, and the password is refused even though COM9 has no device
    // either.
    QTest::newRow("password too long, checked first")
        << "COM9"
        << "123456789" << Kind::None << "" << QStringList() << Field::Password
        << "takes 1 to 8 printable ASCII characters";
    QTest::newRow("empty password")
        << "{a}"
        << "" << Kind::None << "" << QStringList() << Field::Password << "takes 1 to 8";
    // COM9 is not in the port map, so it has no device.
    QTest::newRow("COM name without a device")
        << "{a},COM9"
        << "x" << Kind::None << "" << QStringList() << Field::Ports << "COM9 has no device";
    // The link resolves to file a, so both ports name one device, and the message gives that
    // device.
    QTest::newRow("a link and its target")
        << "{a},{dir}/link"
        << "x" << Kind::None << "" << QStringList() << Field::Ports
        << "{a} and {dir}/link are the same device {a}";
    // Commas with nothing between them leave no port at all.
    QTest::newRow("no port") << ",,"
                             << "x" << Kind::None << "" << QStringList() << Field::Ports
                             << "no port was given";
    // codes.txt holds two codes for three ports.
    QTest::newRow("fewer codes than ports")
        << "{a},{b},{dir}/c"
        << "x" << Kind::List << "{dir}/codes.txt" << QStringList() << Field::IdCodes
        << "holds codes for 2 of the 3 radios";
    // A sequence must be digits, so A1 fails.
    QTest::newRow("sequence that is no number") << "{a}"
                                                << "x" << Kind::Sequence << "A1" << QStringList()
                                                << Field::IdCodes << "not START or START:STEP";
}

// The request is checked and resolved once, for the command line and the
// dialog alike: each port with its device and code, in the order given, or
// the part at fault before any radio is touched.
void TestFleet::planFleet()
{
    QFETCH(QString, ports);
    QFETCH(QString, password);
    QFETCH(FleetIdCodeSource::Kind, codes);
    QFETCH(QString, codeText);
    QFETCH(QStringList, targets);
    QFETCH(FleetRefusal::Field, field);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Files a, b and c exist so their paths can serve as ports, and link points at a.
    WriteFile(dir.filePath("a"), "");
    WriteFile(dir.filePath("b"), "");
    WriteFile(dir.filePath("c"), "");
    WriteFile(dir.filePath("codes.txt"), "# bench 4\n12a\n*7\n");
    QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("link")));
    // fill puts this run's paths in place of {a}, {b} and {dir}, in ports, code text, messages and
    // expected targets alike.
    const auto fill = [&dir](QString text) {
        return text.replace("{a}", dir.filePath("a"))
            .replace("{b}", dir.filePath("b"))
            .replace("{dir}", dir.path());
    };
    // The remaining fields give the backup folder and two flags; the checks below find "backups"
    // and verify set in the plan.
    const FleetRequest request{fill(ports), password, {codes, fill(codeText)},
                               "backups",   true,     false};

    FleetRefusal refusal;
    // Only COM1 is in the port map, and it leads to file a.
    const std::optional<FleetPlan> plan =
        PlanFleet(request, PortMap::FromEntries({{1, dir.filePath("a")}}), &refusal);
    // A plan is expected exactly when the row lists targets.
    QCOMPARE(plan.has_value(), !targets.isEmpty());
    if (!plan) {
        QCOMPARE(refusal.field, field);
        QVERIFY2(refusal.message.contains(fill(message)), qPrintable(refusal.message));
        return;
    }
    QStringList planned;
    for (const FleetTarget &target : plan->targets)
        planned.append(target.port + "|" + target.device + "|" + target.idCode);
    // The expected targets are joined, filled in one pass and split back into lines.
    QCOMPARE(planned, fill(targets.join('\n')).split('\n'));
    // The password becomes the login as Latin-1 bytes and counts as confirmed.
    QCOMPARE(plan->options.entry.login, password.toLatin1());
    QVERIFY(plan->options.entry.confirmed);
    QCOMPARE(plan->options.backupFolder, QString("backups"));
    QVERIFY(plan->options.verify);
    // The plan carries no log.
    QVERIFY(!plan->log);
}

void TestFleet::bandCheck_data()
{
    using Channels = QList<QPair<QString, QString>>;
    QTest::addColumn<int>("identCode");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<bool>("known");
    // channel 0 means every channel fits; otherwise it is the channel found outside the band, and
    // frequency is the value that lies outside.
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("frequency");
    // 0xF3 is the 136-174MHZ band, as the refusal text checked in bandCheck states; an empty
    // transmit frequency is not checked.
    QTest::newRow("136-174 radio, channels inside")
        << 0xF3 << Channels{{"146.52000", "146.52000"}, {"136.00000", ""}} << true << 0 << "";
    // 174.99375 fits, so the band's top includes the whole of its last MHz.
    QTest::newRow("the top MHz is inside")
        << 0xF3 << Channels{{"174.99375", "174.99375"}} << true << 0 << "";
    // Channels 1 and 2 fit, and channel 3 receives at 446.10000, so channel 3 is reported.
    QTest::newRow("receive outside on channel 3")
        << 0xF3 << Channels{{"150.00000", ""}, {"151.00000", ""}, {"446.10000", "446.10000"}}
        << true << 3 << "446.10000";
    // A transmit frequency outside the band counts too, and that frequency is the one reported.
    QTest::newRow("transmit outside")
        << 0xF3 << Channels{{"150.00000", "450.00000"}} << true << 1 << "450.00000";
    QTest::newRow("440-480 radio, channel inside")
        << 0xF9 << Channels{{"446.10000", "446.10000"}} << true << 0 << "";
    // 349.99375 lies just below the 350 that starts the band the row names.
    QTest::newRow("350-370 radio, channel below")
        << 0xFA << Channels{{"349.99375", ""}} << true << 1 << "349.99375";
    // 0x99 is not in the table: known is false and no channel is blamed, so Fits still holds
    // although nothing was checked.
    QTest::newRow("code the table lacks")
        << 0x99 << Channels{{"446.10000", ""}} << false << 0 << "";
    // An image with no channels fits.
    QTest::newRow("no channel programmed") << 0xF3 << Channels{} << true << 0 << "";
}

void TestFleet::bandCheck()
{
    using Channels = QList<QPair<QString, QString>>;
    QFETCH(int, identCode);
    QFETCH(Channels, channels);
    QFETCH(bool, known);
    QFETCH(int, channel);
    QFETCH(QString, frequency);
    const BandCheck check = CheckImageBand(ImageWithChannels(channels), quint8(identCode));
    QCOMPARE(check.known, known);
    QCOMPARE(check.channel, channel);
    QCOMPARE(check.frequency, frequency);
    QCOMPARE(check.Fits(), channel == 0);
    if (!known)
        QVERIFY(check.NotChecked().startsWith("identification code 0x99 is not in the band table"));
    if (channel == 3)
        QCOMPARE(check.Refusal(),
                 QString("the radio's band is 136-174MHZ (identification code 0xF3) but channel 3 "
                         "of the image is at 446.10000 MHz, outside it (the image is for "
                         "136-520MHZ)"));
}

// Rows are appended by one job after another; the last row of a radio
// (port, device, code and image) decides whether it passed, skipped rows
// aside. A row cut short by a stop is ended and counts for nothing.
void TestFleet::logKeepsRowsAndFindsPassedRadios()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    const FleetResult first = Result("COM1", "0001", TransferOutcome::Completed, "t1");
    FleetResult second = Result("COM2", "0002", TransferOutcome::VerifyFailed, "t1");
    second.verifyAsked = true;
    // The quotes in the problem text exercise CSV quoting, seen in lines[2] below.
    second.problem = "from address 0x0020 on, \"quoted\"";
    {
        // Each FleetLog sits in its own scope, so the first is destroyed before the file is
        // rewritten by hand.
        FleetLog log;
        QVERIFY(log.Open(path, nullptr));
        QVERIFY(log.Append(first.LogRow(), nullptr));
        QVERIFY(log.Append(second.LogRow(), nullptr));
    }
    // This appends t2,COM3,cut with no line end and only three fields.
    WriteFile(path, ReadFile(path) + "t2,COM3,cut");
    {
        FleetLog log;
        QVERIFY(log.Open(path, nullptr));
        // COM1 with code 0001 and image aa11 passed, so its time t1 is returned.
        QCOMPARE(log.PassedBefore(first), QString("t1"));
        // COM2 ended in a failed verify, so it has not passed.
        QCOMPARE(log.PassedBefore(second), QString());
        // The same port with another code has no passing row.
        QCOMPARE(log.PassedBefore(Result("COM1", "0009", {}, {})), QString());
        FleetResult otherImage = first;
        otherImage.imageHash = "bb22";
        QCOMPARE(log.PassedBefore(otherImage), QString());
        FleetResult skipped = first;
        // A row with passedAt set is written as skipped and does not hide the earlier pass.
        skipped.passedAt = "t1";
        QVERIFY(log.Append(skipped.LogRow(), nullptr));
        QCOMPARE(log.PassedBefore(first), QString("t1"));
        // A RadioLost row on COM1 after the pass makes that radio count as not passed.
        QVERIFY(
            log.Append(Result("COM1", "0001", TransferOutcome::RadioLost, "t3").LogRow(), nullptr));
        QCOMPARE(log.PassedBefore(first), QString());
    }
    // Splitting at '\n' leaves an empty last entry, since the file ends with a line end.
    const QStringList lines = QString::fromUtf8(ReadFile(path)).split('\n');
    // Line() ends with '\n', hence chopped(1); the cut row stays as written but is ended, so the
    // skipped row starts lines[4].
    QCOMPARE(lines, QStringList({kFleetLogHeader, first.LogRow().Line().chopped(1),
                                 second.LogRow().Line().chopped(1), "t2,COM3,cut", lines[4],
                                 lines[5], ""}));
    // There are eleven fields: quotes inside a field are doubled and the field is quoted, and the
    // verify and outcome fields both read failed.
    QCOMPARE(lines[2], QString("t1,COM2,/dev/pts/2,,0002,aa11,,failed,failed,\"verify failed: "
                               "from address 0x0020 on, \"\"quoted\"\"\","));
    // Parse undoes the quoting, giving back Text() of the result as the message.
    QCOMPARE(FleetLogRow::Parse(lines[2])->message, second.Text());
    // The skipped row records the kFleetSkipped outcome and that verify was not asked.
    QCOMPARE(FleetLogRow::Parse(lines[4])->outcome, QString(kFleetSkipped));
    QCOMPARE(FleetLogRow::Parse(lines[4])->verify, QString("not asked"));
    QCOMPARE(FleetLogRow::Parse(lines[5])->outcome, QString("failed"));
}

void TestFleet::resumeTrustsOnlyTheCablesLastRow_data()
{
    // Rows of time, port, device, ID code, image hash and outcome; the radio
    // asked about is COM1 on /dev/pts/1 with code 0001 and image aa11.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("devicePlanned");
    QTest::addColumn<QString>("passedAt");
    const QString a = "t1,COM1,/dev/pts/1,0001,aa11,passed";
    // Row a alone: the radio passed at t1.
    QTest::newRow("passed") << QStringList{a} << "/dev/pts/1"
                            << "t1";
    // A later row on the same cable with another image ends the trust, whether it failed, passed
    // or only started.
    QTest::newRow("another image failed half-way since")
        << QStringList{a, "t2,COM1,/dev/pts/1,0001,bb22,failed"} << "/dev/pts/1"
        << "";
    QTest::newRow("another image passed since")
        << QStringList{a, "t2,COM1,/dev/pts/1,0001,bb22,passed"} << "/dev/pts/1"
        << "";
    QTest::newRow("started since, never ended")
        << QStringList{a, "t2,COM1,/dev/pts/1,0001,bb22,started"} << "/dev/pts/1"
        << "";
    // The same device logged under its path as the port still touches this cable.
    QTest::newRow("the same device under another name since")
        << QStringList{a, "t2,/dev/pts/1,/dev/pts/1,0009,bb22,failed"} << "/dev/pts/1"
        << "";
    // A skipped row for the same image keeps t1.
    QTest::newRow("skipped since")
        << QStringList{a, "t2,COM1,/dev/pts/1,0001,aa11,skipped"} << "/dev/pts/1"
        << "t1";
    // Rows of other cables change nothing.
    QTest::newRow("another cable failed since")
        << QStringList{a, "t2,COM2,/dev/pts/2,0002,bb22,failed"} << "/dev/pts/1"
        << "t1";
    // A pass with code 0002 does not count for code 0001.
    QTest::newRow("another ID code")
        << QStringList{"t1,COM1,/dev/pts/1,0002,aa11,passed"} << "/dev/pts/1"
        << "";
    // The port now leads to /dev/pts/7, which differs from the logged device, so the old row is
    // not trusted.
    QTest::newRow("the port leads to another device now") << QStringList{a} << "/dev/pts/7"
                                                          << "";
}

// A radio is left alone only when the last row that touched its cable says
// it holds this very image and code.
void TestFleet::resumeTrustsOnlyTheCablesLastRow()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, devicePlanned);
    QFETCH(QString, passedAt);
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    QByteArray text = QByteArray(kFleetLogHeader) + "\n";
    for (const QString &row : rows) {
        const QStringList f = row.split(',');
        // Each short row is widened to a full log row, with empty strings, not asked as verify and
        // m as message in the fields the test does not set.
        text += FleetLogRow{f[0], f[1], f[2], "", f[3], f[4], "", "not asked", f[5], "m", ""}
                    .Line()
                    .toUtf8();
    }
    WriteFile(path, text);
    FleetLog log;
    QVERIFY(log.Open(path, nullptr));
    FleetResult planned = Result("COM1", "0001", TransferOutcome::NotStarted, {});
    // Only the planned device changes, so the same port can lead to another device.
    planned.target.device = devicePlanned;
    QCOMPARE(log.PassedBefore(planned), passedAt);
}

// A log on a disk that fills up: the row that does not fit is refused with
// the system's reason and cut off again, so the file keeps whole rows, and
// the log goes on once there is room.
void TestFleet::fullDiskIsNamedAndLeavesWholeRows()
{
    TinyTmpfs disk(8);
    if (!disk.Mounted())
        QSKIP("mounting a small file system needs root");
    WriteFile(disk.Path("filler"), "x"); // one of the two pages
    const QString path = disk.Path("log.csv");
    FleetLog log;
    QVERIFY(log.Open(path, nullptr));
    const FleetResult row = Result("COM1", "0001", TransferOutcome::Completed, "t1");
    TalvexError error;
    int written = 0;
    // Rows go in until the disk refuses one, and more than 10 must fit first.
    while (log.Append(row.LogRow(), &error))
        ++written;
    QVERIFY(written > 10);
    // The message names the log path and the system's ENOSPC text exactly.
    QCOMPARE(error.message, "cannot write the log " + path + ": No space left on device");
    // The file must hold the header and exactly written whole rows, so the refused row left no
    // part behind.
    const QByteArray whole =
        QByteArray(kFleetLogHeader) + "\n" + row.LogRow().Line().toUtf8().repeated(written);
    QCOMPARE(ReadFile(path), whole);
    // Removing the filler gives room again, and the same log keeps appending.
    QVERIFY(QFile::remove(disk.Path("filler")));
    QVERIFY(log.Append(Result("COM2", "0002", TransferOutcome::Completed, "t2").LogRow(), nullptr));
    FleetLog again;
    // A fresh FleetLog reads the new row back: COM2 passed at t2.
    QVERIFY(again.Open(path, nullptr));
    QCOMPARE(again.PassedBefore(Result("COM2", "0002", {}, {})), QString("t2"));
    // The earlier rows are still intact at the start of the file.
    QVERIFY(ReadFile(path).startsWith(whole));
}

void TestFleet::logRefusesOtherColumns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.csv");
    // A header with six other columns, followed by one row.
    const QByteArray old = "Time,Port,Identification,Result,Seconds,Backup\nt,COM1,,passed,1,\n";
    WriteFile(path, old);
    FleetLog log;
    TalvexError error;
    QVERIFY(!log.Open(path, &error));
    QVERIFY2(error.message.contains("starts with other columns"), qPrintable(error.message));
    // The refused log is left byte for byte as it was.
    QCOMPARE(ReadFile(path), old);
}

// A log begun before the plan column is read and appended to in its own
// ten columns; the plan goes into the message there.
void TestFleet::logWithoutPlanColumnStillGrows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    FleetResult passed = Result("COM1", "0001", TransferOutcome::Completed, "t1");
    // Line(false) writes the row without the plan field, in the ten columns of
    // kFleetLogHeaderWithoutPlan.
    const QByteArray old =
        QByteArray(kFleetLogHeaderWithoutPlan) + "\n" + passed.LogRow().Line(false).toUtf8();
    WriteFile(path, old);
    FleetLog log;
    QVERIFY(log.Open(path, nullptr));
    QCOMPARE(log.PassedBefore(passed), QString("t1"));
    FleetResult planned = Result("COM2", "0002", TransferOutcome::Completed, "t2");
    planned.plan = "PMR446";
    // Appending to such a log keeps ten columns and folds the plan into the message.
    QVERIFY(log.Append(planned.LogRow(), nullptr));
    const QStringList lines = QString::fromUtf8(ReadFile(path)).split('\n');
    // Header, old row, new row and the empty entry after the final line end.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[2],
             QString("t2,COM2,/dev/pts/2,,0002,aa11,,not asked,passed,passed; plan PMR446"));

    // A new file gets kFleetLogHeader, with the plan in its own field and the message left as
    // passed.
    const QString fresh = dir.filePath("new.csv");
    FleetLog newLog;
    QVERIFY(newLog.Open(fresh, nullptr));
    QVERIFY(newLog.Append(planned.LogRow(), nullptr));
    const QStringList rows = QString::fromUtf8(ReadFile(fresh)).split('\n');
    QCOMPARE(rows[0], QString(kFleetLogHeader));
    QCOMPARE(FleetLogRow::Parse(rows[1])->plan, QString("PMR446"));
    QCOMPARE(FleetLogRow::Parse(rows[1])->message, QString("passed"));
}

QTEST_GUILESS_MAIN(TestFleet)
#include "test_fleet.moc"
