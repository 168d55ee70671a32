// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/CommPort.h"
#include "link/WireTrace.h"
#include "tests/FakeSerialDevice.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>

using talvex::CCommPort;
using talvex::PortMap;
using talvex::SerialDevice;
using talvex::test::FakeSerialDevice;

namespace {

// The device path that COM1 maps to in every Rig; the fake records opening it as "open <path>".
const QString kDevice = QStringLiteral("/dev/ttyFAKE0");
// The exact frame every handshake attempt writes, as the fake records it; handshakeAttempts
// expects one per attempt.
const QString kWakeUp = QStringLiteral("write 18 18 39 09 12 36 1C");
// Timeout setting the fake records before the first handshake attempt and before each Identify
// request; later handshake attempts record a different one.
const QString kLinkTimeouts = QStringLiteral("timeouts 0 0 2000 2000 2");

// A port on a scripted device that COM1 resolves to.
struct Rig
{
    // Declared before port so it is built first; the port then owns the device through the
    // unique_ptr, and this raw pointer is used only while the Rig's port lives, to script replies
    // and read back recorded calls.
    FakeSerialDevice *fake = new FakeSerialDevice;
    // Only port 1 has a device, so "COM1" opens kDevice and every other COM number has no mapping.
    CCommPort port{std::unique_ptr<SerialDevice>(fake), PortMap::FromEntries({{1, kDevice}})};
};

// Turns a hex string such as "57071040" into the raw bytes queued as replies.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// 64 distinct data bytes, so that a shifted or partial copy shows.
QByteArray BlockData()
{
    // Bytes 0x80 to 0xBF, one per index, so a copy shifted by even one position differs
    // everywhere.
    QByteArray data;
    for (int i = 0; i < 64; ++i)
        data.append(char(0x80 + i));
    return data;
}

// Copies count bytes from a buffer the port wrote into, for comparison against an expected
// QByteArray.
QByteArray Bytes(const quint8 *bytes, int count)
{
    return QByteArray(reinterpret_cast<const char *>(bytes), count);
}

} // namespace

class TestCommPort : public QObject
{
    Q_OBJECT

private slots:
    void openPort_data();
    void openPort();
    void openPortOnOpenPortTouchesNothing();
    void closePort();
    void handshakeFrames();
    void handshakeAttempts_data();
    void handshakeAttempts();
    void wrongAnswerIsKept();
    void identify_data();
    void identify();
    void readBlockFrames();
    void readBlockRejectsBadReply_data();
    void readBlockRejectsBadReply();
    void readBlockMissingFinalAckKeepsNewData();
    void writeBlockFrames();
    void writeBlockResends_data();
    void writeBlockResends();
    void writePieceAddress_data();
    void writePieceAddress();
    void writePieceRejectsBadPiece_data();
    void writePieceRejectsBadPiece();
    void shortWriteFailsTheFrame();
    void sendEnd();
    void readPasswordBlockAlwaysSucceeds();
    void traceRecordsBothDirections();
};

void TestCommPort::openPort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("calls");

    // Timeout setting the fake records right after a successful open; a refused open records only
    // the open call.
    const QString openTimeouts = QStringLiteral("timeouts 388 388 200 2000 2");
    QTest::newRow("mapped COM name")
        << "COM1" << false << true << QStringList{"open " + kDevice, openTimeouts};
    QTest::newRow("path passes through")
        << "/dev/pts/7" << false << true << QStringList{"open /dev/pts/7", openTimeouts};
    // COM2 and COM0 have no entry in the map, so OpenPort fails before touching the device and the
    // call list stays empty.
    QTest::newRow("COM name without device") << "COM2" << false << false << QStringList{};
    QTest::newRow("port 0") << "COM0" << false << false << QStringList{};
    QTest::newRow("device refuses")
        << "COM1" << true << false << QStringList{"open " + kDevice + " refused"};
}

void TestCommPort::openPort()
{
    QFETCH(QString, name);
    QFETCH(bool, refuse);
    QFETCH(bool, opened);
    QFETCH(QStringList, calls);

    Rig rig;
    rig.fake->RefuseOpen(refuse);
    QCOMPARE(rig.port.OpenPort(name), opened);
    QCOMPARE(rig.port.IsOpen(), opened);
    QCOMPARE(rig.fake->Calls(), calls);
}

void TestCommPort::openPortOnOpenPortTouchesNothing()
{
    Rig rig;
    QVERIFY(rig.port.OpenPort(QStringLiteral("COM1")));
    rig.fake->ClearCalls();
    // Even a name that could not be opened: the open port is reused as it is.
    QVERIFY(rig.port.OpenPort(QStringLiteral("COM5")));
    QVERIFY(rig.fake->Calls().isEmpty());
}

void TestCommPort::closePort()
{
    Rig rig;
    QVERIFY(rig.port.OpenPort(QStringLiteral("COM1")));
    QVERIFY(rig.port.ClosePort());
    QVERIFY(!rig.port.IsOpen());
    QVERIFY(!rig.fake->IsOpen());

    rig.fake->ClearCalls();
    // CloseIfOpen on a port that is already closed records no call on the device.
    rig.port.CloseIfOpen();
    QVERIFY(rig.fake->Calls().isEmpty());

    // The port search closes after a failed open too; that close fails.
    rig.fake->RefuseOpen();
    QVERIFY(!rig.port.OpenPort(QStringLiteral("COM1")));
    QVERIFY(!rig.port.ClosePort());
    QVERIFY(!rig.port.IsOpen());
}

void TestCommPort::handshakeFrames()
{
    Rig rig;
    rig.fake->QueueReply(Hex("06"));
    // With a try limit of 20 the first 06 ends the handshake: after the opening pauses and purges
    // it writes the wake-up frame, switches to kLinkTimeouts, pauses once and reads one byte.
    QVERIFY(rig.port.Handshake(20));
    const QStringList expected = {"pause 700", "pause 5",     "purge",   "pause 1",     "purge",
                                  kWakeUp,     kLinkTimeouts, "pause 1", "read 1 -> 06"};
    QCOMPARE(rig.fake->Calls(), expected);
}

void TestCommPort::handshakeAttempts_data()
{
    QTest::addColumn<int>("tryLimit");
    QTest::addColumn<int>("silentReads");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("attempts");

    // The limit counts tries after the first: a silent device gets tryLimit + 1 wake-up frames, so
    // limit 20 gives 21 and limit 0 gives 1.
    QTest::newRow("limit 20, silent") << 20 << 21 << QByteArray() << false << 21;
    QTest::newRow("limit 1, silent") << 1 << 2 << QByteArray() << false << 2;
    QTest::newRow("limit 0, silent") << 0 << 1 << QByteArray() << false << 1;
    // With limit 1 and one silent read, the 06 answers the second and last allowed attempt.
    QTest::newRow("limit 1, ACK on the last") << 1 << 1 << Hex("06") << true << 2;
    QTest::newRow("limit 20, ACK on the fourth") << 20 << 3 << Hex("06") << true << 4;
    // Any byte other than 06 ends the handshake at once, whether it comes first or after silent
    // reads.
    QTest::newRow("other byte ends at once") << 20 << 0 << Hex("15") << false << 1;
    QTest::newRow("other byte after silence") << 20 << 2 << Hex("00") << false << 3;
}

// After a wrong answer the rest of it is read, briefly, for the user to see.
void TestCommPort::wrongAnswerIsKept()
{
    Rig rig;
    rig.fake->QueueReply(Hex("5A"));
    // The rest arrives as one 22-byte reply, more than the follow-up read asks for.
    rig.fake->QueueReply(Hex("A5C3") + QByteArray(20, 'x'));
    QVERIFY(rig.port.OpenPort("COM1"));
    QVERIFY(!rig.port.Handshake(20));
    // After the wrong byte the port switches to its own timeout setting and reads up to 15 more
    // bytes; the fake hands over only those 15: A5, C3 and 13 'x' (0x78).
    QCOMPARE(rig.fake->Calls("timeouts").last(), QString("timeouts 50 0 200 2000 2"));
    QCOMPARE(rig.fake->Calls("read").last(),
             "read 15 -> A5 C3 " + QString("78 ").repeated(13).trimmed());
    // Heard() holds the first byte plus the follow-up read, 1 + 15 = 16 bytes; the last 7 'x' stay
    // unread.
    QCOMPARE(rig.port.Heard(), Hex("5AA5C3") + QByteArray(13, 'x'));
    QVERIFY(rig.port.ClosePort());
    // Reopening empties Heard(), so each open starts with nothing heard.
    QVERIFY(rig.port.OpenPort("COM1"));
    QCOMPARE(rig.port.Heard(), QByteArray());
}

void TestCommPort::handshakeAttempts()
{
    QFETCH(int, tryLimit);
    QFETCH(int, silentReads);
    QFETCH(QByteArray, answer);
    QFETCH(bool, succeeds);
    QFETCH(int, attempts);

    Rig rig;
    // Silent reads are queued first, then the answer if there is one; RepliesLeft() of 0 at the
    // end shows the port used every queued read.
    rig.fake->QueueSilence(silentReads);
    if (!answer.isEmpty())
        rig.fake->QueueReply(answer);
    QCOMPARE(rig.port.Handshake(tryLimit), succeeds);

    QCOMPARE(rig.fake->Calls(QStringLiteral("write")), QStringList(attempts, kWakeUp));
    // The first attempt records kLinkTimeouts, each of the attempts - 1 later ones the retry
    // setting below, and a wrong answer adds the follow-up read setting last.
    QStringList timeouts{kLinkTimeouts};
    for (int i = 1; i < attempts; ++i)
        timeouts.append(QStringLiteral("timeouts 0 0 100 2000 2"));
    if (!answer.isEmpty() && !succeeds)
        timeouts.append(QStringLiteral("timeouts 50 0 200 2000 2"));
    QCOMPARE(rig.fake->Calls(QStringLiteral("timeouts")), timeouts);
    // Each attempt contains exactly one "pause 5", so their count equals the attempt count.
    QCOMPARE(rig.fake->Calls(QStringLiteral("pause")).count(QStringLiteral("pause 5")), attempts);
    QCOMPARE(rig.fake->RepliesLeft(), 0);
}

void TestCommPort::identify_data()
{
    QTest::addColumn<QByteArray>("ident");
    QTest::addColumn<QByteArray>("finalReply");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("calls");

    // An 8-byte identification; the buffer is compared with it only when the whole exchange
    // succeeds.
    const QByteArray ident = Hex("3301020304050607");
    // Identify sends the single byte 02 and reads 8 bytes back.
    const QStringList request = {"purge",
                                 kLinkTimeouts,
                                 "pause 1",
                                 "purge",
                                 "write 02",
                                 "pause 1",
                                 "read 8 -> 33 01 02 03 04 05 06 07"};
    // After a full identification the port sends 06, then reads one byte that must be 06.
    const QStringList ackExchange = {"purge", "pause 1", "purge", "write 06", "pause 1"};

    QTest::newRow("complete") << ident << Hex("06") << true
                              << request + ackExchange + QStringList{"read 1 -> 06"};
    // A missing or wrong final byte fails Identify even though all 8 identification bytes arrived.
    QTest::newRow("no final ACK") << ident << QByteArray() << false
                                  << request + ackExchange + QStringList{"read 1 -> none"};
    QTest::newRow("wrong final byte")
        << ident << Hex("15") << false << request + ackExchange + QStringList{"read 1 -> 15"};
    // Only 4 of 8 bytes arrive: Identify fails straight after the read and sends no 06.
    QTest::newRow("short identification")
        << Hex("33010203") << Hex("06") << false
        << QStringList{"purge",   kLinkTimeouts,          "pause 1", "purge", "write 02",
                       "pause 1", "read 8 -> 33 01 02 03"};
}

void TestCommPort::identify()
{
    QFETCH(QByteArray, ident);
    QFETCH(QByteArray, finalReply);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, calls);

    Rig rig;
    rig.fake->QueueReply(ident);
    rig.fake->QueueReply(finalReply);
    std::array<quint8, 8> buffer{};
    QCOMPARE(rig.port.Identify(buffer.data()), succeeds);
    QCOMPARE(rig.fake->Calls(), calls);
    if (succeeds)
        QCOMPARE(Bytes(buffer.data(), 8), ident);
}

void TestCommPort::readBlockFrames()
{
    Rig rig;
    // The reply repeats the requested address and the length 0x40 (64) after the header byte 57,
    // then the 64 data bytes; the second reply is the final 06.
    rig.fake->QueueReply(Hex("570710") + Hex("40") + BlockData());
    rig.fake->QueueReply(Hex("06"));
    std::array<quint8, 64> destination{};
    QVERIFY(rig.port.ReadBlock(0x07, 0x10, destination.data()));
    QCOMPARE(Bytes(destination.data(), 64), BlockData());

    // ReadBlock writes 52, the two address bytes and 0x40, reads 4 + 64 = 68 bytes, then sends 06
    // and reads one byte back.
    const QStringList expected = {
        "purge",   "pause 1",
        "purge",   "write 52 07 10 40",
        "pause 1", "read 68 -> " + FakeSerialDevice::Hex(Hex("57071040") + BlockData()),
        "purge",   "pause 1",
        "purge",   "write 06",
        "pause 1", "read 1 -> 06"};
    QCOMPARE(rig.fake->Calls(), expected);
}

void TestCommPort::readBlockRejectsBadReply_data()
{
    QTest::addColumn<QByteArray>("reply");

    // Each row breaks one header byte or the length against the request for 00 10: "wrong length"
    // says 0x10 instead of 0x40, and "one byte short" gives 67 of 68 bytes.
    QTest::newRow("wrong command byte") << Hex("52001040") + BlockData();
    QTest::newRow("wrong high byte") << Hex("57011040") + BlockData();
    QTest::newRow("wrong low byte") << Hex("57005040") + BlockData();
    QTest::newRow("wrong length") << Hex("57001010") + BlockData();
    QTest::newRow("one byte short") << Hex("57001040") + BlockData().first(63);
    QTest::newRow("no answer") << QByteArray();
}

void TestCommPort::readBlockRejectsBadReply()
{
    QFETCH(QByteArray, reply);

    Rig rig;
    rig.fake->QueueReply(reply);
    rig.fake->QueueReply(Hex("06"));
    std::array<quint8, 64> destination;
    // Filled with 0x5A beforehand, so that any write into the destination by a failed read would
    // show.
    destination.fill(0x5A);
    QVERIFY(!rig.port.ReadBlock(0x00, 0x10, destination.data()));
    QCOMPARE(Bytes(destination.data(), 64), QByteArray(64, char(0x5A)));
    // Failed at once: no acknowledge was sent.
    QCOMPARE(rig.fake->Calls(QStringLiteral("write")), QStringList{"write 52 00 10 40"});
}

void TestCommPort::readBlockMissingFinalAckKeepsNewData()
{
    Rig rig;
    // The header matches the request for 00 90, but no final 06 is queued, so the closing read
    // finds nothing.
    rig.fake->QueueReply(Hex("57009040") + BlockData());
    std::array<quint8, 64> destination{};
    QVERIFY(!rig.port.ReadBlock(0x00, 0x90, destination.data()));
    // ReadBlock returns false, yet the destination already holds the 64 bytes copied from the good
    // reply.
    QCOMPARE(Bytes(destination.data(), 64), BlockData());
    QCOMPARE(rig.fake->Calls().last(), QStringLiteral("read 1 -> none"));
}

void TestCommPort::writeBlockFrames()
{
    Rig rig;
    rig.fake->QueueReply(Hex("06"));
    const QByteArray piece = BlockData().first(16);
    // WriteBlock writes the header 57, high, low, 0x10, then the 16 bytes as a second write, reads
    // one byte and ends with "pause 2" after the 06.
    QVERIFY(rig.port.WriteBlock(0x07, 0xC0, reinterpret_cast<const quint8 *>(piece.constData())));
    const QStringList expected = {
        "pause 1", "purge",        "write 57 07 C0 10",
        "pause 1", "purge",        "write " + FakeSerialDevice::Hex(piece),
        "pause 1", "read 1 -> 06", "pause 2"};
    QCOMPARE(rig.fake->Calls(), expected);
}

void TestCommPort::writeBlockResends_data()
{
    QTest::addColumn<int>("silentReads");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("sends");

    // Silence on every read gives 11 sends in all: one first send and at most 10 resends.
    QTest::newRow("never answered") << 11 << QByteArray() << false << 11;
    QTest::newRow("answered on the last send") << 10 << Hex("06") << true << 11;
    QTest::newRow("answered on the third send") << 2 << Hex("06") << true << 3;
    QTest::newRow("other byte fails at once") << 0 << Hex("15") << false << 1;
    // A byte other than 06 ends the resends at once, even after silence: 3 silent sends plus one
    // with the wrong answer make 4.
    QTest::newRow("other byte after silence") << 3 << Hex("57") << false << 4;
}

void TestCommPort::writeBlockResends()
{
    QFETCH(int, silentReads);
    QFETCH(QByteArray, answer);
    QFETCH(bool, succeeds);
    QFETCH(int, sends);

    Rig rig;
    rig.fake->QueueSilence(silentReads);
    if (!answer.isEmpty())
        rig.fake->QueueReply(answer);
    const QByteArray piece = BlockData().first(16);
    QCOMPARE(rig.port.WriteBlock(0x00, 0x50, reinterpret_cast<const quint8 *>(piece.constData())),
             succeeds);

    QStringList frames;
    for (int i = 0; i < sends; ++i)
        frames << "write 57 00 50 10"
               << "write " + FakeSerialDevice::Hex(piece);
    QCOMPARE(rig.fake->Calls(QStringLiteral("write")), frames);
    const QStringList pauses = rig.fake->Calls(QStringLiteral("pause"));
    // One "pause 50" sits between consecutive sends, so sends - 1 of them; "pause 2" follows only
    // a successful answer.
    QCOMPARE(pauses.count(QStringLiteral("pause 50")), sends - 1);
    QCOMPARE(pauses.count(QStringLiteral("pause 2")), succeeds ? 1 : 0);
    QCOMPARE(rig.fake->RepliesLeft(), 0);
}

void TestCommPort::writePieceAddress_data()
{
    QTest::addColumn<quint16>("block");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("header");

    // Piece i is written at the block address plus 16 * i and carries bytes 16 * i to 16 * i + 15
    // of the 64-byte block.
    QTest::newRow("00D0 piece 0") << quint16(0x00D0) << 0 << "write 57 00 D0 10";
    QTest::newRow("00D0 piece 1") << quint16(0x00D0) << 1 << "write 57 00 E0 10";
    QTest::newRow("00D0 piece 2") << quint16(0x00D0) << 2 << "write 57 00 F0 10";
    // 0x00D0 + 3 * 16 = 0x0100, so the low byte wraps to 00 and the high byte becomes 01.
    QTest::newRow("00D0 piece 3 carries") << quint16(0x00D0) << 3 << "write 57 01 00 10";
    // 0x0710 + 48 = 0x0740.
    QTest::newRow("0710 piece 3") << quint16(0x0710) << 3 << "write 57 07 40 10";
}

void TestCommPort::writePieceAddress()
{
    QFETCH(quint16, block);
    QFETCH(int, index);
    QFETCH(QString, header);

    Rig rig;
    rig.fake->QueueReply(Hex("06"));
    const QByteArray data = BlockData();
    QVERIFY(rig.port.WritePiece(quint8(block >> 8), quint8(block & 0xFF), index,
                                reinterpret_cast<const quint8 *>(data.constData())));
    const QStringList expected = {header,
                                  "write " + FakeSerialDevice::Hex(data.mid(16 * index, 16))};
    QCOMPARE(rig.fake->Calls(QStringLiteral("write")), expected);
}

void TestCommPort::writePieceRejectsBadPiece_data()
{
    QTest::addColumn<quint16>("block");
    QTest::addColumn<int>("index");

    // Only indices 0 to 3 fit a 64-byte block; 0xFFF0 + 16 = 0x10000 no longer fits in the two
    // address bytes.
    QTest::newRow("index 4 lies past the block") << quint16(0x0010) << 4;
    QTest::newRow("negative index") << quint16(0x0010) << -1;
    QTest::newRow("address past FFFF") << quint16(0xFFF0) << 1;
}

void TestCommPort::writePieceRejectsBadPiece()
{
    QFETCH(quint16, block);
    QFETCH(int, index);

    Rig rig;
    rig.fake->QueueReply(Hex("06"));
    const QByteArray data = BlockData();
    QVERIFY(!rig.port.WritePiece(quint8(block >> 8), quint8(block & 0xFF), index,
                                 reinterpret_cast<const quint8 *>(data.constData())));
    // A rejected piece returns false before any call on the device, not even a pause or purge.
    QVERIFY(rig.fake->Calls().isEmpty());
}

void TestCommPort::shortWriteFailsTheFrame()
{
    Rig rig;
    // Each write now passes at most 2 bytes, so every 4-byte header comes out short.
    rig.fake->LimitWrites(2);
    rig.fake->QueueReply(Hex("57000040") + BlockData());
    std::array<quint8, 64> destination{};
    QVERIFY(!rig.port.ReadBlock(0x00, 0x00, destination.data()));
    // The short header fails ReadBlock before it reads anything.
    QVERIFY(rig.fake->Calls(QStringLiteral("read")).isEmpty());

    const QByteArray piece = BlockData().first(16);
    QVERIFY(!rig.port.WriteBlock(0x00, 0x00, reinterpret_cast<const quint8 *>(piece.constData())));
    // One header from ReadBlock and one from WriteBlock: the short header stops WriteBlock before
    // its data write.
    QCOMPARE(rig.fake->Calls(QStringLiteral("write")).size(), 2);
}

void TestCommPort::sendEnd()
{
    Rig rig;
    QVERIFY(rig.port.SendEnd());
    // SendEnd writes the single byte 45 after one pause and a purge, and reads no reply.
    QCOMPARE(rig.fake->Calls(), (QStringList{"pause 1", "purge", "write 45"}));

    // With writes cut to 0 bytes even the one-byte frame is short, and SendEnd returns false.
    rig.fake->LimitWrites(0);
    QVERIFY(!rig.port.SendEnd());
}

void TestCommPort::readPasswordBlockAlwaysSucceeds()
{
    Rig rig;
    std::array<quint8, 64> destination;
    destination.fill(0x33);
    // With no reply queued it still returns true, after asking for 64 bytes at 07 C0, and leaves
    // the destination's 0x33 bytes as they were.
    QVERIFY(rig.port.ReadPasswordBlock(destination.data()));
    QCOMPARE(Bytes(destination.data(), 64), QByteArray(64, char(0x33)));
    QCOMPARE(rig.fake->Calls(QStringLiteral("write")), QStringList{"write 52 07 C0 40"});

    // With a good reply and final 06, the same call fills the destination.
    rig.fake->QueueReply(Hex("5707C040") + BlockData());
    rig.fake->QueueReply(Hex("06"));
    QVERIFY(rig.port.ReadPasswordBlock(destination.data()));
    QCOMPARE(Bytes(destination.data(), 64), BlockData());
}

void TestCommPort::traceRecordsBothDirections()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wire.txt"));
    {
        talvex::WireTrace trace(path);
        Rig rig;
        rig.port.SetTrace(&trace);
        rig.fake->QueueReply(Hex("57001040") + BlockData());
        // No final 06 is queued, so ReadBlock fails after the block itself has been read.
        QVERIFY(!rig.port.ReadBlock(0x00, 0x10, std::array<quint8, 64>{}.data()));
    }
    const QStringList lines =
        QString::fromLatin1(talvex::test::ReadFile(path)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith(QStringLiteral(" PC>RADIO 52 00 10 40")));
    QVERIFY(lines[1].endsWith(" RADIO>PC " + FakeSerialDevice::Hex(Hex("57001040") + BlockData())));
    // The unanswered read of the final ACK leaves no line.
    QVERIFY(lines[2].endsWith(QStringLiteral(" PC>RADIO 06")));
}

QTEST_GUILESS_MAIN(TestCommPort)
#include "test_commport.moc"
