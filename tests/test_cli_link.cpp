// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"
#include "data/DataFile.h"
#include "session/FleetWrite.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace talvex;
using namespace talvex::test;

namespace {

// The password each test passes with --password unless it tests passwords; a write to a radio with
// no password stores these eight characters at 0x07C0.
const QString kDefaultPassword = "52064913";
// The first frame of each search; WakeUps counts it to tell how many times a radio was woken.
const QString kWakeUp = "PC>RADIO 18 18 39 09 12 36 1C";

// The frames of a trace file without their time stamps.
QStringList TraceFrames(const QString &path)
{
    QStringList frames;
    // Each trace line is a time stamp, a space and the frame; section(' ', 1) keeps everything
    // after the first space, and SkipEmptyParts drops the empty piece after the last newline.
    for (const QString &line : QString::fromLatin1(ReadFile(path)).split('\n', Qt::SkipEmptyParts))
        frames.append(line.section(' ', 1));
    return frames;
}

QString Hex(const QByteArray &bytes)
{
    // Upper case with one space between bytes, as frames appear in a trace: bytes 0x07 and 0xC0
    // become "07 C0".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString Address(int address)
{
    // High byte first: 0x07C0 gives "07 C0" and 0x0010 gives "00 10".
    return Hex(QByteArray(1, char(address >> 8)) + char(address & 0xFF));
}

// The ten frames of one search: the wake-up and its answer, an identification exchange, then a
// read of 0x40 bytes at 0x07C0; the radio's reply to 52 repeats the address and length after 57
// and carries the 64-byte password block.
QStringList ExpectedSearch(const QByteArray &passwordBlock)
{
    return {kWakeUp,
            "RADIO>PC 06",
            "PC>RADIO 02",
            "RADIO>PC F3 54 56 58 53 49 4D 31",
            "PC>RADIO 06",
            "RADIO>PC 06",
            "PC>RADIO 52 07 C0 40",
            "RADIO>PC 57 07 C0 40 " + Hex(passwordBlock),
            "PC>RADIO 06",
            "RADIO>PC 06"};
}

QStringList ExpectedEnd()
{
    // Four frames of 45 close each expected trace.
    return QStringList(4, "PC>RADIO 45");
}

// A radio memory image with a pattern and no login password.
QByteArray PatternMemory()
{
    // 2048 bytes, all 0xFF at first; the bytes from 0x7C0 on are never overwritten and keep that
    // value.
    QByteArray memory(2048, char(0xFF));
    // Byte i is i*7 + (i >> 8) cut to 8 bits, so blocks at different addresses differ: i = 0x100
    // gives 1792 + 1 = 1793, stored as 0x01.
    for (int i = 0; i < 0x7C0; ++i)
        memory[i] = char(i * 7 + (i >> 8));
    return memory;
}

// The DTMF code's 16 bytes in a radio memory image (block 5 at 0x0710).
QByteArray DtmfBytes(const QByteArray &memory)
{
    // 0x0720 is 16 bytes into block 5.
    return memory.mid(0x0720, 16);
}

QByteArray Dtmf(const QByteArray &digits)
{
    // Pads the code to 16 bytes with 0xFF, e.g. four code bytes and twelve 0xFF.
    return digits + QByteArray(16 - digits.size(), char(0xFF));
}

// The SHA-256 of what a write stores, as the radio's memory holds it: block
// 0's first piece, blocks 1 to 4 (0x0010-0x010F) and block 5.
QString WrittenHash(const QByteArray &memory)
{
    // 16 + 256 + 64 = 336 bytes are hashed, and the digest is lower-case hex, the form compared
    // with a log row's image hash.
    return QString::fromLatin1(
        QCryptographicHash::hash(memory.mid(0, 16) + memory.mid(0x10, 256) + memory.mid(0x0710, 64),
                                 QCryptographicHash::Sha256)
            .toHex());
}

// The rows of a fleet log by port, the last row of each port winning.
QMap<QString, FleetLogRow> LogRows(const QByteArray &log)
{
    QMap<QString, FleetLogRow> rows;
    // mid(1) skips the header row, and insert overwrites any earlier entry for the same port.
    for (const QString &line : QString::fromUtf8(log).split('\n', Qt::SkipEmptyParts).mid(1))
        rows.insert(FleetLogRow::Parse(line)->port, *FleetLogRow::Parse(line));
    return rows;
}

// A folder to run talvex-cli in, with simulators to talk to.
class Workbench
{
public:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Each simulator traces to <name>.trace and keeps its memory in <name>.bin in the folder,
    // ahead of any extra arguments; the vector holds unique_ptrs, so the returned reference stays
    // valid when more radios are added.
    RadioSimProcess &AddRadio(const QString &name, const QStringList &arguments)
    {
        m_radios.push_back(std::make_unique<RadioSimProcess>(
            QStringList{"--trace", Path(name + ".trace"), "--memory", Path(name + ".bin")} +
            arguments));
        return *m_radios.back();
    }

    ProcessResult Cli(const QStringList &arguments) const
    {
        // The folder's path goes to RunProgram along with the arguments; the tests name their
        // files, such as image.tw, relative to it.
        return RunProgram(TALVEX_CLI, arguments, m_dir.path());
    }

    QStringList Frames(const QString &radio) const { return TraceFrames(Path(radio + ".trace")); }
    int WakeUps(const QString &radio) const { return Frames(radio).count(kWakeUp); }

private:
    QTemporaryDir m_dir;
    // Declared after m_dir, so the simulators are destroyed before the temporary folder holding
    // their files is removed.
    std::vector<std::unique_ptr<RadioSimProcess>> m_radios;
};

} // namespace

// Runs talvex-cli against radio simulators; each slot builds a fresh Workbench, and the _data
// slots supply rows for QFETCH.
class TestCliLink : public QObject
{
    Q_OBJECT

private slots:
    void readSendsFramesInOrder();
    void writeSendsFramesInOrder();
    void portSearchOrder();
    void namedPortOnly_data();
    void namedPortOnly();
    void faultsFailTheTransfer_data();
    void faultsFailTheTransfer();
    void retriesRepeatTheWholeJob();
    void passwords_data();
    void passwords();
    void backupAndVerify();
    void fullDiskKeepsRadiosUnwritten();
    void fleetWriteReportsEachRadio();
    void fleetIdCodesLogAndResume();
    void fleetResumeLooksAtTheLastJob();
    void fleetStopsWhenTheLogFills();
    void fleetNamesBusyAndMissingDevices();
    void otherBandIsRefused();
    void fleetRefusedBeforeAnyRadio_data();
    void fleetRefusedBeforeAnyRadio();
    void refusedBeforeAnyFrame_data();
    void refusedBeforeAnyFrame();
    void usageErrors_data();
    void usageErrors();
};

// A read with --trace against the pattern memory: the simulator's trace must hold two searches,
// ten 64-byte reads with their acknowledgements and the end, in that order, and the saved file
// must hold the six blocks and the band that the radio stores.
void TestCliLink::readSendsFramesInOrder()
{
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("radio.bin"), memory);
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());

    const ProcessResult result =
        bench.Cli({"read", "--port", radio.DevicePath(), "--password", kDefaultPassword, "--out",
                   "read.tw", "--trace", "cli.trace"});
    QCOMPARE(result.exitCode, 0);

    QStringList expected =
        ExpectedSearch(memory.mid(0x7C0, 64)) + ExpectedSearch(memory.mid(0x7C0, 64));
    // The read addresses in order: 0x0000 twice, blocks 1 to 4 at 0x0010 to 0x00D0 in steps of
    // 0x40, then 0x0710 four times; each read asks for 0x40 bytes.
    for (int address :
         {0x0000, 0x0000, 0x0010, 0x0050, 0x0090, 0x00D0, 0x0710, 0x0710, 0x0710, 0x0710}) {
        expected << "PC>RADIO 52 " + Address(address) + " 40"
                 << "RADIO>PC 57 " + Address(address) + " 40 " + Hex(memory.mid(address, 64))
                 << "PC>RADIO 06"
                 << "RADIO>PC 06";
    }
    expected += ExpectedEnd();
    // The simulator may still be taking in the last end bytes.
    QTRY_COMPARE_WITH_TIMEOUT(bench.Frames("radio"), expected, 5000);

    RadioData data;
    QVERIFY(OpenDataFile(bench.Path("read.tw"), data, nullptr));
    // Block k of the file comes from blockAddresses[k]: blocks 0 to 4 in a row, and block 5 at
    // 0x0710.
    const int blockAddresses[] = {0x0000, 0x0010, 0x0050, 0x0090, 0x00D0, 0x0710};
    for (int k = 0; k < 6; ++k) {
        const auto &bytes = data.Blocks[k].data;
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 64),
                 memory.mid(blockAddresses[k], 64));
    }
    // The band comes from the settings block the radio stores.
    const int storedLow = quint8(memory[0x71A]) | quint8(memory[0x71B]) << 8;
    QCOMPARE(data.BandLow, storedLow);
    QCOMPARE(data.ComPort, 1);
}

// Byte j of block k is k*17 + j, so each 16-byte piece differs from the others; the expected trace
// holds two searches, then 16-byte writes each answered by 06, then the password and the end, and
// the radio's memory may change only where it was written.
void TestCliLink::writeSendsFramesInOrder()
{
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("radio.bin"), memory);
    RadioData image;
    for (int k = 0; k < kBlockCount; ++k) {
        for (int j = 0; j < 64; ++j)
            image.Blocks[k].data[j] = quint8(k * 17 + j);
    }
    image.BandLow = 400;
    image.BandHigh = 470;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), image, nullptr));
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());

    // The pattern's channels lie in many bands.
    const ProcessResult result =
        bench.Cli({"write", "--port", radio.DevicePath(), "--password", kDefaultPassword, "--in",
                   "image.tw", "--allow-other-band"});
    QCOMPARE(result.exitCode, 0);

    // Opening the file puts its band into the settings block before writing.
    image.Blocks[5].SetWord(kBandLowByte, 400);
    image.Blocks[5].SetWord(kBandHighByte, 470);
    const auto block = [&](int k) {
        return QByteArray(reinterpret_cast<const char *>(image.Blocks[k].data.data()), 64);
    };
    QStringList expected =
        ExpectedSearch(memory.mid(0x7C0, 64)) + ExpectedSearch(memory.mid(0x7C0, 64));
    // A write frame is 57, the address, the length 0x10 and sixteen bytes, and the radio answers
    // 06.
    const auto piece = [&](int address, const QByteArray &bytes) {
        expected << "PC>RADIO 57 " + Address(address) + " 10 " + Hex(bytes) << "RADIO>PC 06";
    };
    // Only block 0's first 16 bytes are written, then four pieces for each of blocks 1 to 5: 1 + 5
    // * 4 = 21 pieces before the password.
    piece(0x0000, block(0).left(16));
    for (int k = 1; k <= 5; ++k) {
        for (int i = 0; i < 4; ++i)
            piece(image.Blocks[k].Address() + 16 * i, block(k).mid(16 * i, 16));
    }
    // kDefaultPassword's eight characters padded with eight 0xFF into one 16-byte piece for
    // 0x07C0.
    const QByteArray password = QByteArray("52064913") + QByteArray(8, char(0xFF));
    piece(0x07C0, password);
    expected += ExpectedEnd();
    // The simulator may still be taking in the last end bytes.
    QTRY_COMPARE_WITH_TIMEOUT(bench.Frames("radio"), expected, 5000);

    radio.Stop();
    const QByteArray written = ReadFile(bench.Path("radio.bin"));
    QCOMPARE(written.mid(0x0010, 64), block(1));
    QCOMPARE(written.mid(0x0710, 64), block(5));
    // 0x0010 + 64 * 4 = 0x0110, the first byte after block 4, must still hold the pattern.
    QCOMPARE(written.mid(0x0010 + 64 * 4, 16), memory.mid(0x0110, 16)); // nothing beyond
    QCOMPARE(written.mid(0x07C0, 16), password);
}

// Without --port the tool searches as the desktop program does, from the
// port of sys.ini.
void TestCliLink::portSearchOrder()
{
    Workbench bench;
    WriteFile(bench.Path("sys.ini"), "Com=COM3\r\n");
    RadioSimProcess &first = bench.AddRadio("com1", {"--silent"});
    RadioSimProcess &stored = bench.AddRadio("com3", {"--silent"});
    RadioSimProcess &radio = bench.AddRadio("com4", {});
    QVERIFY(first.IsReady() && stored.IsReady() && radio.IsReady());
    WriteFile(bench.Path("ports.cfg"), ("COM1=" + first.DevicePath() +
                                        "\n"
                                        "COM2=" +
                                        bench.Path("missing-device") +
                                        "\n"
                                        "COM3=" +
                                        stored.DevicePath() +
                                        "\n"
                                        "# a comment line\n"
                                        "COM4=" +
                                        radio.DevicePath() + "\n")
                                           .toUtf8());

    const ProcessResult result =
        bench.Cli({"read", "--password", kDefaultPassword, "--out", "read.tw"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(bench.WakeUps("com3"), 21); // the stored port, try limit 20
    QCOMPARE(bench.WakeUps("com1"), 2);  // then from COM1 with try limit 1
    QCOMPARE(bench.WakeUps("com4"), 2);  // found; the second search starts there
    RadioData data;
    QVERIFY(OpenDataFile(bench.Path("read.tw"), data, nullptr));
    // The file records port 4, where the radio answered.
    QCOMPARE(data.ComPort, 4);
}

// A port given on the command line is the only one tried: with no radio
// answering there, the radio on COM1 is never touched, and the failure
// names the port, its device and what came back.
void TestCliLink::namedPortOnly_data()
{
    QTest::addColumn<QStringList>("fault"); // of COM4's radio; none: no such device
    QTest::addColumn<QStringList>("detail");
    QTest::newRow("silent") << QStringList{"--silent"}
                            << QStringList{"Nothing came back on COM4 (%1).",
                                           "Is the radio switched on and the cable plugged in at "
                                           "both ends?"};
    QTest::newRow("wrong answer")
        << QStringList{"--garbage", "5AA5C3"}
        << QStringList{"COM4 (%1) answered 5A A5 C3 which is not a radio's answer.",
                       "Wrong radio? Loose plug? Radio not in programming mode?"};
    QTest::newRow("absent") << QStringList() << QStringList{"COM4 (%1): absent: no such device"};
}

void TestCliLink::namedPortOnly()
{
    QFETCH(QStringList, fault);
    QFETCH(QStringList, detail);
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("com1.bin"), memory);
    RadioSimProcess &other = bench.AddRadio("com1", {});
    QVERIFY(other.IsReady());
    // With no simulator, COM4 is mapped to a path that nothing creates.
    QString device = bench.Path("missing-device");
    if (!fault.isEmpty()) {
        RadioSimProcess &named = bench.AddRadio("com4", fault);
        QVERIFY(named.IsReady());
        device = named.DevicePath();
    }
    WriteFile(bench.Path("ports.cfg"),
              ("COM1=" + other.DevicePath() + "\nCOM4=" + device + "\n").toUtf8());
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));

    const ProcessResult result = bench.Cli({"write", "--port", "COM4", "--password",
                                            kDefaultPassword, "--in", "image.tw", "--no-backup"});
    // Exit 1, and stderr must be exactly the first line plus the indented details; the COM1
    // radio's Stop must return 0, and its trace must stay empty and its memory unchanged.
    QCOMPARE(result.exitCode, 1);
    QStringList expected = {"talvex-cli: radio not found on COM4 (device " + device + ")"};
    for (const QString &line : detail)
        expected.append("  " + QString(line).replace("%1", device));
    QCOMPARE(QString::fromUtf8(result.err).split('\n', Qt::SkipEmptyParts), expected);
    QCOMPARE(other.Stop(), 0);
    QCOMPARE(bench.Frames("com1"), QStringList());
    QCOMPARE(ReadFile(bench.Path("com1.bin")), memory);
}

// Rows give the verb, the simulator's fault, a text stderr must contain and the wake-ups expected.
// A silent radio gets 21, like the stored port in portSearchOrder; the three faults that come
// later in the job wake the radio twice, as many times as the two searches of a whole read.
void TestCliLink::faultsFailTheTransfer_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("wakeUps");
    QTest::newRow("silent") << "read" << QStringList{"--silent"} << "radio not found" << 21;
    QTest::newRow("not acknowledged") << "read" << QStringList{"--nak"} << "radio not found" << 1;
    QTest::newRow("bad header") << "read" << QStringList{"--bad-header"} << "the read failed" << 2;
    QTest::newRow("final ACK missing")
        << "read" << QStringList{"--drop-final-ack", "2"} << "the read failed" << 2;
    QTest::newRow("write piece unanswered")
        << "write" << QStringList{"--drop-write-ack", "3"} << "the write failed" << 2;
}

void TestCliLink::faultsFailTheTransfer()
{
    QFETCH(QString, verb);
    QFETCH(QStringList, fault);
    QFETCH(QString, message);
    QFETCH(int, wakeUps);
    Workbench bench;
    RadioSimProcess &radio = bench.AddRadio("radio", fault);
    QVERIFY(radio.IsReady());
    // out.tw already holds "previous"; a failed read must leave it as it was.
    WriteFile(bench.Path("out.tw"), "previous");
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    const QString fileOption = verb == "read" ? "--out" : "--in";
    const QString file = verb == "read" ? "out.tw" : "image.tw";

    const ProcessResult result = bench.Cli(
        {verb, "--port", radio.DevicePath(), "--password", kDefaultPassword, fileOption, file});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
    QCOMPARE(bench.WakeUps("radio"), wakeUps);
    QCOMPARE(ReadFile(bench.Path("out.tw")), QByteArray("previous"));
    // The third piece written is the one at 0x0020, after 0x0000 and 0x0010; with its
    // acknowledgement dropped, the trace must hold its frame 11 times.
    if (fault.contains("--drop-write-ack"))
        QCOMPARE(bench.Frames("radio").filter("PC>RADIO 57 00 20 10").size(), 11);
}

// With --retries 2 a bad header gets three attempts, each waking the radio twice as in
// faultsFailTheTransfer, hence 3 * 2 wake-ups, and no out.tw is left.
void TestCliLink::retriesRepeatTheWholeJob()
{
    Workbench bench;
    RadioSimProcess &radio = bench.AddRadio("radio", {"--bad-header"});
    QVERIFY(radio.IsReady());
    const ProcessResult result = bench.Cli({"read", "--port", radio.DevicePath(), "--password",
                                            kDefaultPassword, "--out", "out.tw", "--retries", "2"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(bench.WakeUps("radio"), 3 * 2);
    QVERIFY(!QFile::exists(bench.Path("out.tw")));
}

// Rows give the simulator's password (empty: none given), the arguments, the exit code and the 8
// bytes at 0x07C0 afterwards. Passwords are compared with case, so Secret is refused; rewriting
// secret stores its two padding bytes as 00, newpw is padded with three 0xFF, and a radio with no
// password gets kDefaultPassword's eight characters.
void TestCliLink::passwords_data()
{
    QTest::addColumn<QString>("radioPassword");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("storedAfter");

    const QStringList write = {"write", "--in", "image.tw"};
    const QStringList read = {"read", "--out", "out.tw"};
    const QByteArray secret = QByteArray("secret") + QByteArray(2, char(0xFF));
    QTest::newRow("read, right password")
        << "secret" << read + QStringList{"--password", "secret"} << 0 << secret;
    QTest::newRow("read, wrong password")
        << "secret" << read + QStringList{"--password", "Secret"} << 1 << secret;
    // A radio with no password refuses a read that gives one, and its area stays eight 0xFF.
    QTest::newRow("read, no password on radio, other text")
        << "" << read + QStringList{"--password", "secret"} << 1 << QByteArray(8, char(0xFF));
    QTest::newRow("write, keep password: padding becomes 00")
        << "secret" << write + QStringList{"--password", "secret"} << 0
        << QByteArray("secret") + QByteArray(2, '\0');
    QTest::newRow("write, new password")
        << "secret" << write + QStringList{"--password", "secret", "--new-password", "newpw"} << 0
        << QByteArray("newpw") + QByteArray(3, char(0xFF));
    QTest::newRow("write, no password on radio")
        << "" << write + QStringList{"--password", kDefaultPassword} << 0 << QByteArray("52064913");
}

void TestCliLink::passwords()
{
    QFETCH(QString, radioPassword);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, storedAfter);
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &radio =
        bench.AddRadio("radio", radioPassword.isEmpty() ? QStringList()
                                                        : QStringList{"--password", radioPassword});
    QVERIFY(radio.IsReady());

    const ProcessResult result = bench.Cli(arguments + QStringList{"--port", radio.DevicePath()});
    QCOMPARE(result.exitCode, exitCode);
    // A refused password is named on stderr, and a refused read leaves no out.tw.
    if (exitCode != 0) {
        QVERIFY(result.err.contains("refused the password"));
        QVERIFY(!QFile::exists(bench.Path("out.tw")));
    }
    radio.Stop();
    QCOMPARE(ReadFile(bench.Path("radio.bin")).mid(0x7C0, 8), storedAfter);
}

// Rows give the arguments and a text stderr must contain. --new-password must be 1 to 8 printable
// ASCII characters, so y diaeresis, a tab, an empty value and nine characters are refused;
// --backup together with --no-backup, and an --out in a missing folder or naming a folder, are
// refused too.
void TestCliLink::refusedBeforeAnyFrame_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList write = {"write", "--password", kDefaultPassword, "--in", "image.tw"};
    const QStringList read = {"read", "--password", kDefaultPassword};
    const QString refusedNew = "--new-password takes 1 to 8 printable ASCII characters";
    // Stored as 61 FF 62, the radio would answer only to "a".
    QTest::newRow("new password with y diaeresis")
        << write + QStringList{"--new-password", QString::fromUtf8("a\u00FFb")} << refusedNew;
    QTest::newRow("new password with a tab")
        << write + QStringList{"--new-password", "a\tb"} << refusedNew;
    QTest::newRow("empty new password") << write + QStringList{"--new-password", ""} << refusedNew;
    QTest::newRow("new password of nine")
        << write + QStringList{"--new-password", "123456789"} << refusedNew;
    QTest::newRow("backup and no backup")
        << write + QStringList{"--backup", "b", "--no-backup"} << "exclude each other";
    QTest::newRow("output in a missing folder")
        << read + QStringList{"--out", "missing/out.tw"} << "the folder";
    QTest::newRow("output is a folder") << read + QStringList{"--out", "."} << "it is a folder";
    // '=' gives --password the value "--x", so --out is still parsed and refused because its
    // folder does not exist.
    QTest::newRow("password after =, output refused")
        << QStringList{"read", "--password=--x", "--out", "missing/out.tw"} << "does not exist";
}

// The radio's memory is saved before the write and read back after it; a
// backup that cannot be saved stops the write with the radio untouched.
void TestCliLink::backupAndVerify()
{
    // Three writes: a backup path under a plain file fails before any write frame; a backup to
    // backups with --verify leaves one .tw holding the old memory while the radio takes the new
    // image; a simulator with --forget-write 3 fails the verify, naming 0x0020, the third piece's
    // address.
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("radio.bin"), memory);
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    // A plain file, so not-a-folder/b cannot be created.
    WriteFile(bench.Path("not-a-folder"), "x");
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());
    const QStringList write = {"write",          "--port", radio.DevicePath(), "--password",
                               kDefaultPassword, "--in",   "image.tw"};

    ProcessResult result = bench.Cli(write + QStringList{"--backup", "not-a-folder/b"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("nothing was written"), result.err.constData());
    // The expression matches write frames of 16-byte pieces; none may appear.
    QTRY_COMPARE_WITH_TIMEOUT(
        bench.Frames("radio").filter(QRegularExpression("^PC>RADIO 57 .. .. 10 ")), QStringList(),
        2000);

    result = bench.Cli(write + QStringList{"--backup", "backups", "--verify"});
    QCOMPARE(result.exitCode, 0);
    const QStringList backups = QDir(bench.Path("backups")).entryList({"*.tw"});
    QCOMPARE(backups.size(), 1);
    RadioData backup;
    QVERIFY(OpenDataFile(bench.Path("backups/" + backups.first()), backup, nullptr));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(backup.Blocks[1].data.data()), 64),
             memory.mid(0x0010, 64));
    radio.Stop();
    // A default RadioData was written, and the radio's block 1 must now read as 64 bytes of 0xFF.
    QCOMPARE(ReadFile(bench.Path("radio.bin")).mid(0x0010, 64), QByteArray(64, char(0xFF)));

    // A radio that takes a piece without storing it: the read-back names it.
    WriteFile(bench.Path("forgetful.bin"), memory);
    RadioSimProcess &forgetful = bench.AddRadio("forgetful", {"--forget-write", "3"});
    QVERIFY(forgetful.IsReady());
    result = bench.Cli({"write", "--port", forgetful.DevicePath(), "--password", kDefaultPassword,
                        "--in", "image.tw", "--verify"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("verify failed") && result.err.contains("0x0020"),
             result.err.constData());
}

// A backup or a read that the disk cannot take fails the job; no radio is
// written without its backup, and neither writes a byte to the radio.
void TestCliLink::fullDiskKeepsRadiosUnwritten()
{
    // FullDisk gives a file system with no room left; when it is not ready the test is skipped.
    const FullDisk disk;
    if (!disk.Ready())
        QSKIP("a full file system needs root to mount a tmpfs");
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("radio.bin"), memory);
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());
    const QStringList image = {"--password", kDefaultPassword, "--in", "image.tw"};
    const QByteArray reason = ": No space left on device";

    ProcessResult result = bench.Cli({"read", "--port", radio.DevicePath(), "--password",
                                      kDefaultPassword, "--out", disk.Path("read.tw")});
    // A read whose output cannot be saved ends with exit 2, naming the path and the system's
    // reason; the two writes after it end with exit 1.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(disk.Path("read.tw").toUtf8() + reason), result.err.constData());

    result = bench.Cli(
        QStringList{"write", "--port", radio.DevicePath(), "--backup", disk.Path("backups")} +
        image);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(reason) && !result.err.contains("backup of the radio saved"),
             result.err.constData());

    result = bench.Cli(QStringList{"fleet", "write", "--ports", radio.DevicePath(), "--backup",
                                   disk.Path("backups"), "--log", "log.csv"} +
                       image);
    QCOMPARE(result.exitCode, 1);
    // The log lies in the bench folder, so its row for the device can be read; the row must not
    // say passed, and it must name the reason.
    const FleetLogRow row = LogRows(ReadFile(bench.Path("log.csv")))[radio.DevicePath()];
    QVERIFY2(row.outcome != "passed" && row.message.contains(reason), qPrintable(row.message));

    // At the end the full disk holds only an empty entry named backups, no write frame reached the
    // radio, and its memory is unchanged.
    QCOMPARE(disk.Files(), (QMap<QString, QByteArray>{{"backups", {}}}));
    QCOMPARE(bench.Frames("radio").filter(QRegularExpression("^PC>RADIO 57 .. .. 10 ")),
             QStringList());
    radio.Stop();
    QCOMPARE(ReadFile(bench.Path("radio.bin")), memory);
}

// Radios on their own cables are written at once; a silent one and one that
// refuses the password fail on their own, and the log says which and why.
void TestCliLink::fleetWriteReportsEachRadio()
{
    // Two healthy radios, one named by device path and one as COM2 through ports.cfg, beside a
    // silent radio and one locked with secret. The job exits 1, prints four lines on stdout and
    // logs a start row and an end row for each radio.
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &first = bench.AddRadio("first", {});
    RadioSimProcess &second = bench.AddRadio("second", {});
    RadioSimProcess &silent = bench.AddRadio("silent", {"--silent"});
    RadioSimProcess &locked = bench.AddRadio("locked", {"--password", "secret"});
    for (RadioSimProcess *radio : {&first, &second, &silent, &locked})
        QVERIFY(radio->IsReady());
    WriteFile(bench.Path("ports.cfg"), ("COM2=" + second.DevicePath() + "\n").toUtf8());
    const QString ports =
        QStringList{first.DevicePath(), "COM2", silent.DevicePath(), locked.DevicePath()}.join(',');

    const ProcessResult result =
        bench.Cli({"fleet", "write", "--ports", ports, "--password", kDefaultPassword, "--in",
                   "image.tw", "--log", "log.csv", "--verify"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out.count('\n'), 4);
    const QStringList log = QString::fromUtf8(ReadFile(bench.Path("log.csv"))).split('\n');
    QCOMPARE(log.first(), QString(kFleetLogHeader));
    // A radio's start row comes first, the row of its end last.
    const auto row = [&](const QString &port) {
        const QStringList rows =
            log.filter(QRegularExpression("^[^,]*," + QRegularExpression::escape(port) + ","));
        const bool started = rows.size() == 2 && rows[0].contains(",started,writing began;");
        return started ? rows[1] : QString();
    };
    QVERIFY2(row(first.DevicePath()).endsWith(",passed,passed,passed,"),
             qPrintable(log.join('\n')));
    QVERIFY(row("COM2").endsWith(",passed,passed,passed,"));
    QVERIFY(row(silent.DevicePath()).endsWith(",not run,failed,radio not found,"));
    QVERIFY(row(locked.DevicePath()).endsWith(",not run,failed,password refused,"));
}

// Three cables get 0098, 0099 and 0100 in port order; the third has no
// radio yet. The log names each radio with the hash of what it now holds.
// Given the same log with --resume, the job writes only the third once it
// is there, and logs the two others as skipped without waking them.
void TestCliLink::fleetIdCodesLogAndResume()
{
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &first = bench.AddRadio("first", {});
    RadioSimProcess &second = bench.AddRadio("second", {});
    QVERIFY(first.IsReady() && second.IsReady());
    const auto mapPorts = [&](const QString &third) {
        WriteFile(bench.Path("ports.cfg"), QString("COM1=%1\nCOM2=%2\nCOM3=%3\n")
                                               .arg(first.DevicePath(), second.DevicePath(), third)
                                               .toUtf8());
    };
    // COM3 first points to a path that no simulator creates.
    mapPorts(bench.Path("unplugged"));
    const QStringList job = {"fleet",         "write",          "--ports", "COM1,COM2,COM3",
                             "--password",    kDefaultPassword, "--in",    "image.tw",
                             "--id-sequence", "0098",           "--log",   "log.csv",
                             "--verify"};

    ProcessResult result = bench.Cli(job);
    QCOMPARE(result.exitCode, 1);
    QMap<QString, FleetLogRow> rows = LogRows(ReadFile(bench.Path("log.csv")));
    QCOMPARE(rows.keys(), QStringList({"COM1", "COM2", "COM3"}));
    // The sequence counts up in port order from 0098, so COM3 gets 0100 although its device is
    // missing.
    QCOMPARE(rows["COM3"].idCode, QString("0100"));
    QCOMPARE(rows["COM3"].outcome, QString("failed"));
    QCOMPARE(rows["COM3"].message,
             "device missing: " + bench.Path("unplugged") + " does not exist");
    // Kept so the resume can be shown not to wake the first radio again.
    const int firstWakeUps = bench.WakeUps("first");

    RadioSimProcess &third = bench.AddRadio("third", {});
    QVERIFY(third.IsReady());
    mapPorts(third.DevicePath());
    result = bench.Cli(job + QStringList{"--resume"});
    QCOMPARE(result.exitCode, 0);
    // Two SKIP lines on stdout, and the first radio's wake-up count is unchanged since the first
    // run.
    QCOMPARE(QString::fromUtf8(result.out).count("SKIP"), 2);
    QCOMPARE(bench.WakeUps("first"), firstWakeUps);
    const QByteArray log = ReadFile(bench.Path("log.csv"));
    QCOMPARE(log.count(kFleetLogHeader), 1);
    // A start and an end row for each radio written, one row for each skipped.
    QCOMPARE(log.count('\n'), 1 + 2 * 3 + 2 + 2);
    rows = LogRows(log);
    QCOMPARE(rows["COM1"].outcome, QString(kFleetSkipped));
    QCOMPARE(rows["COM2"].outcome, QString(kFleetSkipped));
    QCOMPARE(rows["COM3"].outcome, QString(kFleetPassed));

    // The DTMF bytes expected for 0098, 0099 and 0100, in port order.
    const QByteArray codes[] = {QByteArray::fromHex("00000908"), QByteArray::fromHex("00000909"),
                                QByteArray::fromHex("00010000")};
    RadioSimProcess *radios[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        radios[i]->Stop();
        const QString name = QStringList{"first", "second", "third"}[i];
        const QByteArray memory = ReadFile(bench.Path(name + ".bin"));
        QCOMPARE(DtmfBytes(memory), Dtmf(codes[i]));
        const FleetLogRow &row = rows[QString("COM%1").arg(i + 1)];
        // Each row's image hash is WrittenHash of what that radio now holds, and the row names the
        // radio's device.
        QCOMPARE(row.imageHash, WrittenHash(memory));
        QCOMPARE(row.device, radios[i]->DevicePath());
        // The last rows for COM1 and COM2 are their skip rows, so their verify reads not run; COM3
        // was written with --verify on the resume.
        QCOMPARE(row.verify, i < 2 ? QString("not run") : QString("passed"));
        if (i == 2)
            QCOMPARE(row.ident, QString("F354565853494D31"));
    }
    // Only the ID code differs between the radios.
    QByteArray firstMemory = ReadFile(bench.Path("first.bin"));
    QByteArray thirdMemory = ReadFile(bench.Path("third.bin"));
    firstMemory.replace(0x0720, 16, QByteArray(16, 0));
    thirdMemory.replace(0x0720, 16, QByteArray(16, 0));
    QCOMPARE(firstMemory, thirdMemory);
}

// Job A passes on two radios; job B, another image, fails half-way on the
// second. Job A again with --resume leaves the first alone and writes the
// second, which holds half of B.
void TestCliLink::fleetResumeLooksAtTheLastJob()
{
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("a.tw"), RadioData(), nullptr));
    RadioData other;
    QString frequency = "146.52000";
    QVERIFY(NewChannel(other, 1, frequency));
    QVERIFY(SaveDataFile(bench.Path("b.tw"), other, nullptr));
    // Each simulator is reached through a --link path, the <name>.cable that ports.cfg maps COM1
    // and COM2 to, so a new simulator of the same name answers on the same COM name.
    const auto addRadio = [&](const QString &name, const QStringList &faults) -> RadioSimProcess & {
        return bench.AddRadio(name, QStringList{"--link", bench.Path(name + ".cable")} + faults);
    };
    RadioSimProcess &first = addRadio("first", {});
    RadioSimProcess *second = &addRadio("second", {});
    QVERIFY(first.IsReady() && second->IsReady());
    WriteFile(bench.Path("ports.cfg"),
              ("COM1=" + bench.Path("first.cable") + "\nCOM2=" + bench.Path("second.cable") + "\n")
                  .toUtf8());
    const auto job = [&](const QString &ports, const QString &image) {
        return bench.Cli({"fleet", "write", "--ports", ports, "--password", kDefaultPassword,
                          "--in", image, "--log", "log.csv"});
    };
    QCOMPARE(job("COM1,COM2", "a.tw").exitCode, 0);
    second->Stop();
    // The new simulator keeps the name second, and so the same second.bin; --drop-write-ack 10
    // makes job B fail part-way.
    second = &addRadio("second", {"--drop-write-ack", "10"});
    QVERIFY(second->IsReady());
    QCOMPARE(job("COM2", "b.tw").exitCode, 1);
    second->Stop();
    // B's partial write has left the second radio holding something different from the first.
    QVERIFY(ReadFile(bench.Path("second.bin")) != ReadFile(bench.Path("first.bin")));
    second = &addRadio("second", {});
    QVERIFY(second->IsReady());

    // The log's last rows say COM1 passed A and COM2 failed B, so a resume of A skips COM1 and
    // writes COM2.
    const ProcessResult result =
        bench.Cli({"fleet", "write", "--ports", "COM1,COM2", "--password", kDefaultPassword, "--in",
                   "a.tw", "--log", "log.csv", "--resume"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("COM1  SKIP") && result.out.contains("COM2  PASS"),
             result.out.constData());
    first.Stop();
    second->Stop();
    // After the resume, the second radio holds image A just as the first does.
    QCOMPARE(ReadFile(bench.Path("second.bin")), ReadFile(bench.Path("first.bin")));
    QCOMPARE(LogRows(ReadFile(bench.Path("log.csv")))["COM2"].outcome, QString(kFleetPassed));
}

// The log's disk has room for the first radio's start row only: that radio
// is written, the second is not started, and the job ends with exit 2
// naming the reason and both radios. The log keeps whole rows, and the
// first radio's last row says it started, so a later --resume writes it.
void TestCliLink::fleetStopsWhenTheLogFills()
{
    TinyTmpfs disk(8);
    if (!disk.Mounted())
        QSKIP("mounting a small file system needs root");
    WriteFile(disk.Path("filler"), "x"); // the log gets one page
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &first = bench.AddRadio("first", {});
    RadioSimProcess &second = bench.AddRadio("second", {});
    QVERIFY(first.IsReady() && second.IsReady());
    WriteFile(bench.Path("ports.cfg"),
              QString("COM1=%1\nCOM2=%2\n").arg(first.DevicePath(), second.DevicePath()).toUtf8());
    const auto job = [&](const QString &ports, const QString &log) {
        return bench.Cli({"fleet", "write", "--ports", ports, "--password", kDefaultPassword,
                          "--in", "image.tw", "--log", log});
    };
    // The first radio's rows on a disk with room give their lengths.
    QCOMPARE(job("COM1", "measure.csv").exitCode, 0);
    const QList<QByteArray> measured = ReadFile(bench.Path("measure.csv")).split('\n');
    const int startRow = int(measured[1].size()) + 1;
    const int endRow = int(measured[2].size()) + 1;
    const QString log = disk.Path("log.csv");
    const QByteArray header = QByteArray(kFleetLogHeader) + "\n";
    // room, the bytes left free of the 4096 the test counts on, fits the start row and half of the
    // end row: with a 100-byte start row and a 120-byte end row, room is 160, and the 60 bytes
    // left after the start row cannot take the end row.
    const int room = startRow + endRow / 2;
    // The header, the padding and "\n" make 4096 - room bytes, so kept ends on a whole line.
    const QByteArray kept = header + QByteArray(4096 - room - header.size() - 1, '#') + "\n";
    WriteFile(log, kept);
    // The second radio's trace so far, which the job must not add to.
    const QStringList secondFrames = bench.Frames("second");

    const ProcessResult result = job("COM1,COM2", log);
    // Exit 2 although COM1 was written: stdout says it passed without a row in the log, and that
    // COM2 was not started.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.out.contains("COM1  PASS") && result.out.contains("; no row in the log"),
             result.out.constData());
    QVERIFY2(result.out.contains("COM2  FAIL") &&
                 result.out.contains("not started, nothing written: cannot write the log"),
             result.out.constData());
    // stderr names the log, the system's reason, the radio written without its row and the radio
    // not started.
    QCOMPARE(QString::fromUtf8(result.err),
             "talvex-cli: cannot write the log " + log +
                 ": No space left on device; written without their row in it: COM1 (passed); "
                 "not started: COM2\n");
    QCOMPARE(bench.Frames("second"), secondFrames);
    const QByteArray written = ReadFile(log);
    QVERIFY(written.startsWith(kept));
    // Only what the job appended is parsed, with the header put back in front; it must hold COM1's
    // started row and nothing more.
    const QMap<QString, FleetLogRow> rows = LogRows(header + written.mid(kept.size()));
    QCOMPARE(rows.keys(), QStringList{"COM1"});
    QCOMPARE(rows["COM1"].outcome, QString(kFleetStarted));
}

// A cable whose device another program holds, and one whose device is gone,
// are named as such.
void TestCliLink::fleetNamesBusyAndMissingDevices()
{
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());
    // holder keeps the device open for the whole job, so the CLI finds it busy; the second port is
    // a path that does not exist.
    QSerialPort holder(radio.DevicePath());
    QVERIFY(holder.open(QIODevice::ReadWrite));

    const ProcessResult result =
        bench.Cli({"fleet", "write", "--ports", radio.DevicePath() + "," + bench.Path("gone"),
                   "--password", kDefaultPassword, "--in", "image.tw"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains("device busy: " + radio.DevicePath().toUtf8() +
                                 " is in use by another program"),
             result.out.constData());
    QVERIFY2(result.out.contains("device missing: " + bench.Path("gone").toUtf8()),
             result.out.constData());
    QVERIFY(!result.out.contains("radio not found"));
}

// An image for 400-470 MHz and a radio of 136-174 MHz: a write and a fleet
// refuse it before any byte is written (a fleet goes on with the others);
// --allow-other-band writes it. A code the band table lacks is no guard.
void TestCliLink::otherBandIsRefused()
{
    Workbench bench;
    RadioData image;
    image.BandLow = 400;
    image.BandHigh = 470;
    QString frequency = "446.10000";
    QVERIFY(NewChannel(image, 2, frequency));
    QVERIFY(SaveDataFile(bench.Path("image.tw"), image, nullptr));
    // vhf gets no --ident and the refusal names 0xF3 for it; uhf and odd are given F9 and 99.
    RadioSimProcess &vhf = bench.AddRadio("vhf", {});
    RadioSimProcess &uhf = bench.AddRadio("uhf", {"--ident", "F9"});
    RadioSimProcess &odd = bench.AddRadio("odd", {"--ident", "99"});
    QVERIFY(vhf.IsReady() && uhf.IsReady() && odd.IsReady());
    const QStringList write = {"--password", kDefaultPassword, "--in", "image.tw"};
    // Counts the write frames of 16-byte pieces in a radio's trace.
    const auto writtenPieces = [&](const QString &radio) {
        return bench.Frames(radio).filter(QRegularExpression("^PC>RADIO 57 .. .. 10 ")).size();
    };
    const QString refusal = "the radio's band is 136-174MHZ (identification code 0xF3) but "
                            "channel 2 of the image is at 446.10000 MHz, outside it (the image "
                            "is for 400-470MHZ)";

    ProcessResult result = bench.Cli(QStringList{"write", "--port", vhf.DevicePath()} + write);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(refusal.toUtf8()), result.err.constData());
    QCOMPARE(writtenPieces("vhf"), 0);

    // In the fleet only vhf is refused: its row says refused, has no backup and puts "other band,
    // nothing written" before the refusal; uhf and odd are written, odd with a note that 0x99 is
    // not in the band table.
    result = bench.Cli(
        QStringList{"fleet", "write", "--log", "log.csv", "--backup", "backups", "--ports",
                    QStringList{vhf.DevicePath(), uhf.DevicePath(), odd.DevicePath()}.join(',')} +
        write);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(writtenPieces("vhf"), 0);
    QVERIFY(writtenPieces("uhf") > 0 && writtenPieces("odd") > 0);
    const QMap<QString, FleetLogRow> rows = LogRows(ReadFile(bench.Path("log.csv")));
    QCOMPARE(rows[vhf.DevicePath()].outcome, QString("refused"));
    QCOMPARE(rows[vhf.DevicePath()].message, "other band, nothing written: " + refusal);
    QCOMPARE(rows[vhf.DevicePath()].backup, QString());
    QCOMPARE(rows[uhf.DevicePath()].message, QString("passed"));
    QCOMPARE(rows[odd.DevicePath()].message,
             QString("passed; identification code 0x99 is not in the band table; the image's "
                     "band was not checked"));
    // Backups are named with the radio's identification bytes.
    QVERIFY2(rows[odd.DevicePath()].backup.endsWith("_9954565853494D31.tw"),
             qPrintable(rows[odd.DevicePath()].backup));

    // --allow-other-band writes to vhf after a warning that repeats the refusal.
    result =
        bench.Cli(QStringList{"write", "--port", vhf.DevicePath(), "--allow-other-band"} + write);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.err.contains("writing although " + refusal.toUtf8()), result.err.constData());
    QVERIFY(writtenPieces("vhf") > 0);
}

// Rows give the --ports value, extra arguments and the expected stderr text, with {a}, {b} and
// {link} filled in by the test.
void TestCliLink::fleetRefusedBeforeAnyRadio_data()
{
    QTest::addColumn<QString>("ports");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("both ID options")
        << "{a},{b}" << QStringList{"--id-sequence", "1", "--id-list", "few.txt"}
        << "--id-sequence and --id-list exclude each other";
    // Radio 1 gets 9999999999999999, sixteen digits; radio 2 would get that + 1 =
    // 10000000000000000, seventeen characters.
    QTest::newRow("sequence too long")
        << "{a},{b}" << QStringList{"--id-sequence", "9999999999999999"}
        << "--id-sequence: radio 2 would get 10000000000000000 has 17 characters";
    QTest::newRow("list code without DTMF")
        << "{a},{b}" << QStringList{"--id-list", "bad.txt"} << "line 2: 12X holds \"X\"";
    QTest::newRow("list code too long") << "{a},{b}" << QStringList{"--id-list", "long.txt"}
                                        << "line 1: 0123456789ABCD*#0 has 17 characters";
    // few.txt holds a comment line and one code for the two ports.
    QTest::newRow("fewer codes than ports")
        << "{a},{b}" << QStringList{"--id-list", "few.txt"} << "holds codes for 1 of the 2 radios";
    QTest::newRow("two radios, one code")
        << "{a},{b}" << QStringList{"--id-list", "twice.txt"} << "lines 1 and 2 both hold 0005";
    QTest::newRow("list missing") << "{a},{b}" << QStringList{"--id-list", "none.txt"}
                                  << "Cannot read none.txt: No such file";
    QTest::newRow("resume without log") << "{a},{b}" << QStringList{"--resume"} << "--resume needs";
    QTest::newRow("log of other columns")
        << "{a},{b}" << QStringList{"--log", "old.csv"} << "starts with other columns";
    // link is a symbolic link to a's device, and ports.cfg maps COM1 to that device; each pair is
    // refused as one device named by its resolved path.
    QTest::newRow("one device through a symbolic link")
        << "{a},{link}" << QStringList() << "{a} and {link} are the same device {a}";
    QTest::newRow("a COM name and its device")
        << "{a},COM1" << QStringList() << "{a} and COM1 ({a}) are the same device {a}";
}

// The job is refused naming its fault; neither simulator sees a byte and no
// log is begun.
void TestCliLink::fleetRefusedBeforeAnyRadio()
{
    QFETCH(QString, ports);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Workbench bench;
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    WriteFile(bench.Path("bad.txt"), "0001\n12X\n");
    WriteFile(bench.Path("long.txt"), "0123456789ABCD*#0\n");
    WriteFile(bench.Path("few.txt"), "# one code\n0001\n");
    WriteFile(bench.Path("twice.txt"), "0005\n0005\n");
    WriteFile(bench.Path("old.csv"), "Time,Port,Identification,Result,Seconds,Backup\n");
    RadioSimProcess &a = bench.AddRadio("a", {});
    RadioSimProcess &b = bench.AddRadio("b", {});
    QVERIFY(a.IsReady() && b.IsReady());
    QVERIFY(QFile::link(a.DevicePath(), bench.Path("link")));
    WriteFile(bench.Path("ports.cfg"), ("COM1=" + a.DevicePath() + "\n").toUtf8());
    // Messages name a's device by its canonical path, so {a} is filled with it in both the ports
    // and the message.
    const QString canonicalA = QFileInfo(a.DevicePath()).canonicalFilePath();
    const auto fill = [&](QString text) {
        return text.replace("{link}", bench.Path("link"))
            .replace("{a}", canonicalA)
            .replace("{b}", b.DevicePath());
    };

    const ProcessResult result =
        bench.Cli(QStringList{"fleet", "write", "--ports", fill(ports), "--password",
                              kDefaultPassword, "--in", "image.tw"} +
                  arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(fill(message).toUtf8()), result.err.constData());
    QCOMPARE(result.err.count('\n'), 1);
    a.Stop();
    b.Stop();
    QCOMPARE(bench.Frames("a"), QStringList());
    QCOMPARE(bench.Frames("b"), QStringList());
    QVERIFY(!QFile::exists(bench.Path("log.csv")));
}

// The arguments are checked before the radio is searched: the simulator
// sees no byte and its memory stays as it was.
void TestCliLink::refusedBeforeAnyFrame()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Workbench bench;
    const QByteArray memory = PatternMemory();
    WriteFile(bench.Path("radio.bin"), memory);
    QVERIFY(SaveDataFile(bench.Path("image.tw"), RadioData(), nullptr));
    RadioSimProcess &radio = bench.AddRadio("radio", {});
    QVERIFY(radio.IsReady());

    const ProcessResult result = bench.Cli(arguments + QStringList{"--port", radio.DevicePath()});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
    QCOMPARE(result.err.count('\n'), 1);
    radio.Stop();
    QCOMPARE(bench.Frames("radio"), QStringList());
    QCOMPARE(ReadFile(bench.Path("radio.bin")), memory);
    QVERIFY(!QFile::exists(bench.Path("out.tw")));
}

// Rows give the arguments and a text stderr must contain, and each run must exit 2 with no
// simulator present. COM11 lies outside COM1 to COM10, an option name with an escape byte is
// echoed with that byte written as \x1b, and --retries -1 is refused.
void TestCliLink::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no password") << QStringList{"read", "--port", "COM1", "--out", "o.tw"}
                                 << "--password is required";
    QTest::newRow("COM11") << QStringList{"read", "--port", "COM11", "--password",
                                          "x",    "--out",  "o.tw"}
                           << "COM1 to COM10";
    QTest::newRow("long password")
        << QStringList{"read", "--port", "COM1", "--password", "123456789", "--out", "o.tw"}
        << "--password takes 1 to 8 printable ASCII characters";
    QTest::newRow("empty password")
        << QStringList{"read", "--port", "COM1", "--password", "", "--out", "o.tw"}
        << "--password takes 1 to 8";
    QTest::newRow("option followed by an option")
        << QStringList{"read", "--port", "--password", "x", "--out", "o.tw"}
        << "option --port needs a value";
    QTest::newRow("option at the end")
        << QStringList{"read", "--port", "COM1", "--password", "x", "--out"}
        << "option --out needs a value";
    QTest::newRow("option twice") << QStringList{"read",  "--port", "COM1",       "--port", "COM2",
                                                 "--out", "o.tw",   "--password", "x"}
                                  << "option --port is given twice";
    QTest::newRow("control byte in an option")
        << QStringList{"read", "--sp\x1b[2Jeed", "1"} << "unknown option --sp\\x1b[2Jeed";
    QTest::newRow("unknown option") << QStringList{"read", "--speed", "9600"} << "unknown option";
    QTest::newRow("no output") << QStringList{"read", "--port", "COM1", "--password", "x"}
                               << "--out is required";
    QTest::newRow("bad retries") << QStringList{"read",  "--port", "COM1",      "--password", "x",
                                                "--out", "o.tw",   "--retries", "-1"}
                                 << "--retries";
    QTest::newRow("missing image")
        << QStringList{"write", "--port", "COM1", "--password", "x", "--in", "missing.tw"}
        << "missing.tw";
}

void TestCliLink::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Workbench bench;
    const ProcessResult result = bench.Cli(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
}

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCliLink)
#include "test_cli_link.moc"
