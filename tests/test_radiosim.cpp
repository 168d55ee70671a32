// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace talvex::test;

namespace {

// The simulated memory is 2048 bytes; addresses beyond it wrap, as Wrapped reproduces.
constexpr int kImageSize = 2048;
// Default wait for a reply in Receive; long enough that a slow simulator start is not taken for
// silence.
constexpr int kReplyTimeoutMs = 5000;
// How long to listen before concluding that the radio stays quiet.
constexpr int kQuietMs = 250;
// Seconds one byte takes on the line, reckoned as 11 bit times at 9600 bits per second: about
// 1.146 ms.
constexpr double kByteSeconds = 11.0 / 9600.0;

QByteArray Hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so frames can be written with spaces
    // between bytes.
    return QByteArray::fromHex(text);
}

// The wake-up frame that opens a session; kAck is sent by both sides, and kEnd closes the session.
const QByteArray kWakeUp = Hex("18 18 39 09 12 36 1C");
const QByteArray kAck = Hex("06");
const QByteArray kEnd = Hex("45");

// Every address holds a different byte from its neighbours and from the
// address 2 KiB away, so a wrong or unwrapped address shows.
QByteArray PatternImage()
{
    // Example: address 0 holds 0x00 and address 1 holds 0x05, while address 0x100 holds 0x501 cut
    // to 0x01, so even addresses that are multiples of 256 apart differ.
    QByteArray image(kImageSize, Qt::Uninitialized);
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char(i * 5 + (i >> 8));
    return image;
}

QByteArray Wrapped(const QByteArray &image, int address, int count)
{
    QByteArray bytes;
    // Example: address 0x07F0 with count 64 takes 0x07F0 to 0x07FF and then 0x0000 to 0x002F.
    for (int i = 0; i < count; ++i)
        bytes.append(image.at((address + i) % kImageSize));
    return bytes;
}

QByteArray ReadCommand(int address)
{
    // Read frame: 0x52, the address high byte first, then 0x40, which matches the 64 data bytes
    // the reply carries.
    return QByteArray("\x52", 1) + char(address >> 8) + char(address & 0xFF) + char(0x40);
}

QByteArray WriteCommand(int address, const QByteArray &data)
{
    // Write frame: 0x57, the address high byte first, 0x10, then the data; the tests always pass
    // 16 data bytes.
    return QByteArray("\x57", 1) + char(address >> 8) + char(address & 0xFF) + char(0x10) + data;
}

// The PC's end of the cable, driven with plain POSIX calls.
class Cable
{
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
    explicit Cable(const QString &path)
        : m_fd(open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios settings = {};
        // If opening or reading the settings fails the port stays as it is; IsOpen reports only
        // whether open succeeded.
        if (m_fd < 0 || tcgetattr(m_fd, &settings) != 0)
            return;
        // Raw mode so that no byte, such as 0x11 or a line end, is changed or swallowed by the
        // terminal layer.
        cfmakeraw(&settings);
        tcsetattr(m_fd, TCSANOW, &settings);
        // Drops any bytes left over before the test begins talking.
        tcflush(m_fd, TCIOFLUSH);
    }
    ~Cable()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Cable(const Cable &) = delete;
    Cable &operator=(const Cable &) = delete;

    bool IsOpen() const { return m_fd >= 0; }

    bool Send(const QByteArray &bytes)
    {
        // A short write counts as failure; there is no retry.
        return write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Reads until `count` bytes arrived or the time-out passed.
    QByteArray Receive(int count, int timeoutMs = kReplyTimeoutMs)
    {
        QByteArray bytes;
        const QDeadlineTimer deadline(timeoutMs);
        // Stops early on time-out, poll error or end of file, so callers compare the size of what
        // came back.
        while (bytes.size() < count) {
            pollfd ready = {m_fd, POLLIN, 0};
            // Every poll gets only the time left, so the whole call never waits much past
            // timeoutMs.
            if (poll(&ready, 1, int(deadline.remainingTime())) <= 0)
                break;
            char buffer[256];
            const ssize_t n =
                read(m_fd, buffer, std::min<size_t>(sizeof buffer, count - bytes.size()));
            if (n <= 0)
                break;
            bytes.append(buffer, int(n));
        }
        return bytes;
    }

    QByteArray Exchange(const QByteArray &frame, int replySize)
    {
        // An unsent frame gives an empty reply, which no comparison with an expected reply
        // accepts.
        return Send(frame) ? Receive(replySize) : QByteArray();
    }

    // Everything the radio sends within a short while; empty if it stays quiet.
    QByteArray Listen(const QByteArray &frame)
    {
        // A failed send returns "!" so that it never passes for the radio's silence; otherwise it
        // collects up to 1024 bytes within kQuietMs.
        return Send(frame) ? Receive(1024, kQuietMs) : "!";
    }

    // Wake-up, identification and its acknowledgement, as the PC opens a session.
    bool StartSession()
    {
        // The steps run in order and stop at the first that fails: an ACK to the wake-up, 8
        // identification bytes, then an ACK answering the PC's ACK.
        return Exchange(kWakeUp, 1) == kAck && Exchange(Hex("02"), 8).size() == 8 &&
               Exchange(kAck, 1) == kAck;
    }

    // A block read with its acknowledgement; returns the 64 data bytes, or
    // nothing when the reply or the final ACK is missing or wrong.
    QByteArray ReadBlock(int address)
    {
        // 68 bytes are 4 header bytes and 64 data bytes; the header must echo the command with
        // 0x57 in place of 0x52.
        const QByteArray reply = Exchange(ReadCommand(address), 68);
        if (reply.left(4) != Hex("57") + ReadCommand(address).mid(1))
            return {};
        return Exchange(kAck, 1) == kAck ? reply.mid(4) : QByteArray();
    }

private:
    int m_fd;
};

// A running simulator with a cable plugged in.
struct Radio
{
    // sim is declared first, so it starts before the cable opens its device path and is destroyed
    // after the cable is closed.
    explicit Radio(const QStringList &arguments) : sim(arguments), cable(sim.DevicePath()) {}

    RadioSimProcess sim;
    Cable cable;
};

} // namespace

// Qt Test cases that drive the radio simulator process over its device: handshake, block reads and
// writes, password bytes, refusals, fault options, tracing, pacing, exit behaviour and
// command-line checks.
class TestRadioSim : public QObject
{
    Q_OBJECT

private slots:
    void handshake();
    void wakeUpAfterStalledFrame();
    void readBlock_data();
    void readBlock();
    void writePieceIsSavedAtEnd_data();
    void writePieceIsSavedAtEnd();
    void passwordBytes_data();
    void passwordBytes();
    void wakeUpRefused_data();
    void wakeUpRefused();
    void badHeader();
    void dropFinalAckRepeatsEverySession();
    void dropWriteAckIncludesResends();
    void traceRecordsFrames();
    void realtimePacing();
    void exitSavesImageAndRemovesLink();
    void commandLine_data();
    void commandLine();

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Writes the pattern image under the given name and returns the path, for use with --memory.
    QString PatternFile(const QString &name) const;

    // One temporary directory serves every test function, so each test uses its own file names in
    // it.
    QTemporaryDir m_dir;
};

QString TestRadioSim::PatternFile(const QString &name) const
{
    WriteFile(Path(name), PatternImage());
    return Path(name);
}

void TestRadioSim::handshake()
{
    // The ident byte given on the command line must come back as the first identification byte.
    Radio radio({QStringLiteral("--ident"), QStringLiteral("5a")});
    QVERIFY(radio.cable.IsOpen());
    // Nothing but a wake-up opens a session.
    QCOMPARE(radio.cable.Listen(Hex("02 52 00 00 40")), QByteArray());
    // The wake-up is found behind noise and a false start.
    QCOMPARE(radio.cable.Exchange(Hex("00 18 18 18 39 09 12") + kWakeUp, 1), kAck);
    // The identification reply is 8 bytes long; only its first byte is set by --ident here.
    const QByteArray ident = radio.cable.Exchange(Hex("02"), 8);
    QCOMPARE(ident.size(), 8);
    QCOMPARE(quint8(ident.at(0)), quint8(0x5A));
    QCOMPARE(radio.cable.Exchange(kAck, 1), kAck);
    // After the end byte the session is over: commands go unanswered.
    QCOMPARE(radio.cable.Listen(kEnd + Hex("45 02")), QByteArray());
}

void TestRadioSim::wakeUpAfterStalledFrame()
{
    Radio radio({});
    QVERIFY(radio.cable.StartSession());
    // A write frame cut short, then the PC's new wake-up after its pause.
    QVERIFY(radio.cable.Send(Hex("57 00 10 10 AA BB")));
    // The pause stands for the PC's wait before retrying; after it the wake-up must be taken as a
    // new start, not as the rest of the cut write frame.
    QTest::qWait(400);
    QCOMPARE(radio.cable.Exchange(kWakeUp, 1), kAck);
    // A full block read proves the new session works.
    QVERIFY(!radio.cable.ReadBlock(0x0000).isEmpty());
}

void TestRadioSim::readBlock_data()
{
    QTest::addColumn<int>("address");
    QTest::newRow("start") << 0x0000;
    // No --password is given here, so the password block reads back the memory file's own bytes.
    QTest::newRow("password block") << 0x07C0;
    // 0x07F0 returns 16 bytes from the end and 48 from the start.
    QTest::newRow("wraps at the end") << 0x07F0;
    // 0x0810 reads the same bytes as 0x0010, since 0x0810 modulo 0x0800 is 0x0010.
    QTest::newRow("beyond 2 KiB") << 0x0810;
}

void TestRadioSim::readBlock()
{
    QFETCH(int, address);
    Radio radio({QStringLiteral("--memory"), PatternFile(QStringLiteral("read.bin"))});
    QVERIFY(radio.cable.StartSession());
    const QByteArray reply = radio.cable.Exchange(ReadCommand(address), 68);
    // Compared as spaced hex so that a failure message shows the bytes readably.
    QCOMPARE(reply.left(4).toHex(' '), (Hex("57") + ReadCommand(address).mid(1)).toHex(' '));
    QCOMPARE(reply.mid(4).toHex(), Wrapped(PatternImage(), address, 64).toHex());
    QCOMPARE(radio.cable.Exchange(kAck, 1), kAck);
}

void TestRadioSim::writePieceIsSavedAtEnd_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("plain") << Hex("00112233445566778899AABBCCDDEEFF");
    // Memory may hold anything, even the wake-up bytes: they are data here.
    QTest::newRow("holding the wake-up") << Hex("01") + kWakeUp + Hex("0203040506070809");
}

void TestRadioSim::writePieceIsSavedAtEnd()
{
    QFETCH(QByteArray, data);
    // Each row has its own file, removed first so that the simulator starts without one and fills
    // memory with 0xFF.
    const QString memory = Path(QStringLiteral("write-%1.bin").arg(QTest::currentDataTag()));
    QFile::remove(memory);
    Radio radio({QStringLiteral("--memory"), memory});
    QVERIFY(radio.cable.StartSession());
    QCOMPARE(radio.cable.Exchange(WriteCommand(0x0100, data), 1), kAck);
    // The ACKed piece is not on disk yet; it is saved only when the session ends.
    QVERIFY(!QFile::exists(memory));

    QVERIFY(radio.cable.Send(kEnd));
    QByteArray expected(kImageSize, char(0xFF));
    expected.replace(0x0100, data.size(), data);
    // QTRY_COMPARE polls, since the simulator process saves the file some time after receiving the
    // end byte.
    QTRY_COMPARE(ReadFile(memory).toHex(), expected.toHex());

    // A second client finds the stored piece.
    Cable second(radio.sim.DevicePath());
    QVERIFY(second.StartSession());
    QCOMPARE(second.ReadBlock(0x0100).left(16).toHex(), data.toHex());
}

void TestRadioSim::passwordBytes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("stored");
    // The password takes the first 8 bytes of the block as ASCII, padded with 0xFF; an empty
    // password leaves all 8 bytes 0xFF.
    QTest::newRow("short") << QStringLiteral("abc") << Hex("616263FFFFFFFFFF");
    QTest::newRow("eight") << QStringLiteral("52064913") << Hex("3532303634393133");
    QTest::newRow("empty") << QString() << Hex("FFFFFFFFFFFFFFFF");
}

void TestRadioSim::passwordBytes()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, stored);
    Radio radio({QStringLiteral("--memory"), PatternFile(QStringLiteral("password.bin")),
                 QStringLiteral("--password"), password});
    QVERIFY(radio.cable.StartSession());
    const QByteArray block = radio.cable.ReadBlock(0x07C0);
    QCOMPARE(block.left(8).toHex(), stored.toHex());
    // Only the first 8 bytes are replaced; the other 56 still come from the memory file.
    QCOMPARE(block.mid(8).toHex(), Wrapped(PatternImage(), 0x07C8, 56).toHex());
}

void TestRadioSim::wakeUpRefused_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("silent") << QStringList{"--silent"} << QByteArray();
    QTest::newRow("nak") << QStringList{"--nak"} << Hex("15");
    // The hex text is read regardless of letter case and sent back as the bytes 5A A5 C3.
    QTest::newRow("garbage") << QStringList{"--garbage", "5aA5c3"} << Hex("5AA5C3");
}

void TestRadioSim::wakeUpRefused()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, answer);
    Radio radio(options);
    // The same answer to a second wake-up shows the refusal repeats rather than happening once.
    QCOMPARE(radio.cable.Listen(kWakeUp), answer);
    QCOMPARE(radio.cable.Listen(kWakeUp), answer);
    // No session was opened, so the identification request goes unanswered.
    QCOMPARE(radio.cable.Listen(Hex("02")), QByteArray());
}

void TestRadioSim::badHeader()
{
    Radio radio({QStringLiteral("--bad-header"), QStringLiteral("--memory"),
                 PatternFile(QStringLiteral("header.bin"))});
    QVERIFY(radio.cable.StartSession());
    // 0x07FF reads one byte from the end and 63 from the start.
    const QByteArray reply = radio.cable.Exchange(ReadCommand(0x07FF), 68);
    // The header carries 00 where the true address byte is FF, while the data bytes stay correct.
    QCOMPARE(reply.left(4).toHex(' '), QByteArray("57 07 00 40"));
    QCOMPARE(reply.mid(4).toHex(), Wrapped(PatternImage(), 0x07FF, 64).toHex());
}

void TestRadioSim::dropFinalAckRepeatsEverySession()
{
    // With 2, the second block's final ACK goes unanswered; the loop shows this repeats in every
    // session.
    Radio radio({QStringLiteral("--drop-final-ack"), QStringLiteral("2")});
    Cable &cable = radio.cable;
    QVERIFY(cable.StartSession());
    for (int session = 0; session < 2; ++session) {
        QVERIFY(!cable.ReadBlock(0x07C0).isEmpty());
        // The second read gets its full reply, but the ACK after it gets none.
        QCOMPARE(cable.Exchange(ReadCommand(0x0000), 68).size(), 68);
        QCOMPARE(cable.Listen(kAck), QByteArray());
        // The third read is acknowledged again.
        QVERIFY(!cable.ReadBlock(0x0000).isEmpty());
        // A fresh wake-up is acknowledged and starts the next round of the loop.
        QCOMPARE(cable.Exchange(kWakeUp, 1), kAck);
    }
}

void TestRadioSim::dropWriteAckIncludesResends()
{
    const QString memory = Path(QStringLiteral("drop-write.bin"));
    // With 2, the second write piece of a session gets no ACK, and neither do resends of that
    // piece.
    Radio radio({QStringLiteral("--drop-write-ack"), QStringLiteral("2"),
                 QStringLiteral("--memory"), memory});
    Cable &cable = radio.cable;
    const QByteArray data = Hex("A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
    QVERIFY(cable.StartSession());
    QCOMPARE(cable.Exchange(WriteCommand(0x0000, data), 1), kAck);
    QCOMPARE(cable.Listen(WriteCommand(0x0010, data)), QByteArray());
    QCOMPARE(cable.Listen(WriteCommand(0x0010, data)), QByteArray());
    // The next different piece is acknowledged again.
    QCOMPARE(cable.Exchange(WriteCommand(0x0020, data), 1), kAck);
    QVERIFY(cable.Send(kEnd));

    // The refused piece was not stored.
    QByteArray expected(kImageSize, char(0xFF));
    // Bytes 0x0000 and 0x0020 hold the data; 0x0010, never acknowledged, stays 0xFF.
    expected.replace(0x0000, 16, data).replace(0x0020, 16, data);
    QTRY_COMPARE(ReadFile(memory).toHex(), expected.toHex());

    // In a new session the same piece is the first one and goes through.
    QVERIFY(cable.StartSession());
    QCOMPARE(cable.Exchange(WriteCommand(0x0010, data), 1), kAck);
    // Now the piece at 0x0020 is the second one and is refused.
    QCOMPARE(cable.Listen(WriteCommand(0x0020, data)), QByteArray());
}

void TestRadioSim::traceRecordsFrames()
{
    const QString trace = Path(QStringLiteral("trace.txt"));
    Radio radio({QStringLiteral("--trace"), trace, QStringLiteral("--memory"),
                 PatternFile(QStringLiteral("trace.bin"))});
    Cable &cable = radio.cable;
    // Stray bytes before the wake-up; the trace logs them one per line, apart from the wake-up
    // frame.
    QVERIFY(cable.Send(Hex("AA 18")));
    QVERIFY(cable.StartSession());
    QVERIFY(!cable.ReadBlock(0x07C0).isEmpty());
    QCOMPARE(cable.Exchange(WriteCommand(0x0000, QByteArray(16, char(0x11))), 1), kAck);
    // Two end bytes, both logged, neither answered.
    QCOMPARE(cable.Listen(kEnd + kEnd), QByteArray());

    const QByteArray reply = Hex("57 07 C0 40") + Wrapped(PatternImage(), 0x07C0, 64);
    const QStringList expected = {
        "PC>RADIO AA",
        "PC>RADIO 18",
        "PC>RADIO 18 18 39 09 12 36 1C",
        "RADIO>PC 06",
        "PC>RADIO 02",
        "RADIO>PC F3 54 56 58 53 49 4D 31",
        "PC>RADIO 06",
        "RADIO>PC 06",
        "PC>RADIO 52 07 C0 40",
        "RADIO>PC " + QString::fromLatin1(reply.toHex(' ').toUpper()),
        "PC>RADIO 06",
        "RADIO>PC 06",
        "PC>RADIO 57 00 00 10" + QStringLiteral(" 11").repeated(16),
        "RADIO>PC 06",
        "PC>RADIO 45",
        "PC>RADIO 45",
    };
    QStringList lines;
    // Drops everything up to the first space of each line, so only direction and bytes are
    // compared.
    for (const QByteArray &line : ReadFile(trace).split('\n')) {
        if (!line.isEmpty())
            lines << QString::fromLatin1(line.mid(line.indexOf(' ') + 1));
    }
    QCOMPARE(lines, expected);
}

void TestRadioSim::realtimePacing()
{
    Radio radio({QStringLiteral("--realtime")});
    QVERIFY(radio.cable.StartSession());
    QElapsedTimer clock;
    clock.start();
    const QByteArray reply = radio.cable.Exchange(ReadCommand(0x0000), 68);
    // Measured from sending the command to receiving the whole reply.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QCOMPARE(reply.size(), 68);
    // The command must have crossed the line before the reply can.
    QVERIFY2(seconds >= (4 + 68) * kByteSeconds, qPrintable(QString::number(seconds)));
    QVERIFY2(seconds < 1.0, qPrintable(QString::number(seconds)));
}

void TestRadioSim::exitSavesImageAndRemovesLink()
{
    const QString memory = Path(QStringLiteral("exit.bin"));
    const QString link = Path(QStringLiteral("radio"));
    // A link already at the path, pointing to a file that does not exist; the simulator must
    // replace it with its own device.
    QVERIFY(QFile::link(Path(QStringLiteral("stale-device")), link));
    RadioSimProcess sim({QStringLiteral("--memory"), memory, QStringLiteral("--link"), link,
                         QStringLiteral("--password"), QStringLiteral("xy")});
    QVERIFY(sim.IsReady());
    QCOMPARE(QFileInfo(link).symLinkTarget(), sim.DevicePath());

    // Stop returns the exit status; the simulator's standard error serves as the failure message.
    const int status = sim.Stop();
    QVERIFY2(status == 0, sim.StandardError().constData());
    QByteArray expected(kImageSize, char(0xFF));
    // With no memory file, every byte is 0xFF except the password's two ASCII bytes at 0x07C0; its
    // other six bytes stay 0xFF.
    expected.replace(0x07C0, 2, "xy");
    QCOMPARE(ReadFile(memory).toHex(), expected.toHex());
    // The link is gone after exit.
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestRadioSim::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString shortImage = Path(QStringLiteral("short.bin"));
    // One byte short of the image size; the error must name the size 2047.
    WriteFile(shortImage, QByteArray(kImageSize - 1, 0));
    const QString regularFile = Path(QStringLiteral("not-a-link"));
    // A regular file where --link expects a symbolic link or nothing.
    WriteFile(regularFile, "x");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "within each session";
    QTest::newRow("unknown option") << QStringList{"--fast"} << 2 << "fast";
    // 1F3 does not fit in one byte.
    QTest::newRow("ident too big") << QStringList{"--ident", "1F3"} << 2 << "--ident";
    QTest::newRow("password too long")
        << QStringList{"--password", "123456789"} << 2 << "--password";
    QTest::newRow("password not ASCII") << QStringList{"--password", "Å"} << 2 << "--password";
    QTest::newRow("count zero") << QStringList{"--drop-write-ack", "0"} << 2 << "--drop-write-ack";
    QTest::newRow("count not a number")
        << QStringList{"--drop-final-ack", "two"} << 2 << "--drop-final-ack";
    QTest::newRow("garbage of 17 bytes")
        << QStringList{"--garbage", QString(34, '5')} << 2 << "--garbage wants 1 to 16 bytes";
    QTest::newRow("garbage and silent")
        << QStringList{"--garbage", "5A", "--silent"} << 2 << "cannot be combined";
    QTest::newRow("image of wrong size") << QStringList{"--memory", shortImage} << 2 << "2047";
    QTest::newRow("link over a file")
        << QStringList{"--link", regularFile} << 2 << "not a symbolic link";
}

void TestRadioSim::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ProcessResult result =
        RunProgram(QStringLiteral(TALVEX_RADIOSIM), arguments, m_dir.path(), 20000);
    QCOMPARE(result.exitCode, exitCode);
    // Searched in standard output and error together.
    QVERIFY2(QString::fromUtf8(result.out + result.err).contains(message), result.err.constData());
}

QTEST_GUILESS_MAIN(TestRadioSim)
#include "test_radiosim.moc"
