// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TransferThread.h"
#include "link/TransferWorker.h"
#include "session/TransferAnswers.h"
#include "tests/FakeSerialDevice.h"

#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// Records what the worker tells its owner, in order, and answers its
// questions; takes a read into its record as the windows do.
QString Ended(TransferOutcome outcome)
{
    // Turns the outcome into its number, so the phases list ends with a line naming how the job
    // ended.
    return QString("ended %1").arg(int(outcome));
}

// Each hook appends to events or phases. passwordResult, acceptImage, keepBackup and retries
// decide the answers to the worker's questions, while seen, seenByBox and backup keep what the
// worker passed.
class RecordingOwner : public TransferOwner
{
public:
    explicit RecordingOwner(RadioSession &session) : m_session(session) {}

    QStringList events;
    QStringList phases; // the exchanges begun, then how the job ended
    QList<int> progress;
    QList<SearchSeen> seen;      // as RadioNotFound received it
    QList<SearchSeen> seenByBox; // as the failure box received it
    // 1 accepts the password and fills the image from the session. Any other value is returned
    // unchanged, and 0 ends the job as PasswordRefused.
    int passwordResult = 1;
    // AskRetry answers yes while this is above zero, counting down each time: 1 gives one retry
    // and then no.
    int retries = 0;

    void Progress(int value) override { progress.append(value); }
    void PhaseStarted(TransferPhase phase) override
    {
        // Indexed by the phase's number, so this order must follow TransferPhase.
        static const QStringList kNames{"reading", "backing up", "writing", "verifying"};
        phases.append(kNames.at(int(phase)));
    }
    void JobEnded(TransferOutcome outcome) override { phases.append(Ended(outcome)); }
    void RadioNotFound(const SearchSeen &search) override
    {
        events.append("not found");
        seen.append(search);
    }
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override
    {
        events.append(mode == TransferMode::Read ? "check read" : "check write");
        // Only with an image and an accepted password: TakeSearchResult stores the search in the
        // session. The first image->blocks.size() session blocks and the password block are then
        // copied into the image.
        if (image && passwordResult == 1) {
            TakeSearchResult(m_session, found);
            std::copy_n(m_session.data.Blocks.begin(), image->blocks.size(), image->blocks.begin());
            image->passwordBlock = m_session.data.Blocks[kPasswordBlock];
        }
        return passwordResult;
    }
    bool AcceptImage(const RadioFound &, const RadioImage &) override
    {
        events.append(acceptImage ? "image accepted" : "image refused");
        return acceptImage;
    }
    bool acceptImage = true;
    bool AskRetry(TransferFailure failure, const SearchSeen &search) override
    {
        events.append(failure == TransferFailure::RadioNotFound ? "box not found"
                      : failure == TransferFailure::RadioLost   ? "box lost"
                                                                : "box failed");
        seenByBox.append(search);
        // Post-decrement, so the answer uses the count from before this call.
        return retries-- > 0;
    }
    void Resending() override { events.append("resending"); }
    bool KeepBackup(const RadioFound &, const RadioImage &radio) override
    {
        events.append("backup");
        // Kept so a test can check what the backup read returned.
        backup = radio;
        return keepBackup;
    }
    void VerifyFailed(int address) override
    {
        // The address is printed as four lowercase hex digits with zero padding, so address 0
        // gives "verify failed at 0000".
        events.append(QString("verify failed at %1").arg(address, 4, 16, QChar('0')));
    }
    RadioImage backup;
    bool keepBackup = true;
    void ReadDone(const RadioFound &found, const RadioImage &image) override
    {
        events.append("read done");
        TakeRead(m_session, found, image);
    }
    void ShowCompleted(TransferMode) override { events.append("completed"); }

private:
    // The session is held by reference and must outlive the owner.
    RadioSession &m_session;
};

QByteArray Ack()
{
    return QByteArray(1, 0x06);
}

// Builds a 68-byte block answer: 0x57, the address high byte then low byte, 0x40 (64), then 64
// fill bytes. For example, 0x07C0 gives 57 07 C0 40 followed by the fill.
QByteArray BlockReply(quint16 address, char fill)
{
    return QByteArray::fromHex("57") + char(address >> 8) + char(address & 0xFF) + char(0x40) +
           QByteArray(64, fill);
}

// The radio's answers to one port search: wake-up, identification, password block.
void QueueSearch(FakeSerialDevice &radio, quint8 identCode = 0xF3)
{
    radio.QueueReply(Ack());
    // The identification byte followed by seven zeros; the default 0xF3 gives band limits 136 to
    // 174, as readReportsInOrder checks.
    radio.QueueReply(QByteArray(1, char(identCode)) + QByteArray(7, 0));
    radio.QueueReply(Ack());
    // The password block comes from 0x07C0 filled with 'p', which ends up in PasswordCopy after a
    // read.
    radio.QueueReply(BlockReply(0x07C0, 'p'));
    radio.QueueReply(Ack());
}

void QueueBlockRead(FakeSerialDevice &radio, quint16 address, char fill)
{
    radio.QueueReply(BlockReply(address, fill));
    radio.QueueReply(Ack());
}

void QueueBlocks(FakeSerialDevice &radio)
{
    // Block 0x0000 is answered twice and 0x0710 four times, ten block answers in all.
    const quint16 addresses[] = {0x0000, 0x0000, 0x0010, 0x0050, 0x0090,
                                 0x00D0, 0x0710, 0x0710, 0x0710, 0x0710};
    // The fill is '0' plus bits 4 to 7 of the address: 0x0010 gives '1', 0x00D0 gives '=' (0x3D)
    // and 0x0710 gives '1'.
    for (quint16 address : addresses)
        QueueBlockRead(radio, address, char(0x30 + (address >> 4 & 0x0F)));
}

void QueueWholeRead(FakeSerialDevice &radio)
{
    // A read needs two searches before its blocks: one for the password check and one for the read
    // itself.
    QueueSearch(radio);
    QueueSearch(radio);
    QueueBlocks(radio);
}

int WrittenPieces(const FakeSerialDevice &radio)
{
    int pieces = 0;
    for (const QString &call : radio.Calls("write")) {
        // Only bare four-byte headers of the form "57 hh ll 10" count. The size check drops longer
        // writes whose bytes happen to start with 57.
        if (call.startsWith("write 57") && call.size() == QString("write 57 00 00 10").size())
            ++pieces;
    }
    return pieces;
}

// Members initialize in declaration order: session before the data reference and the owner, and
// the owner before the worker. radio is set by the port factory, and tests use it right after a
// Bench is built.
struct Bench
{
    FakeSerialDevice *radio = nullptr;
    RadioSession session{"no-such-folder"};
    RadioData &data = session.data;
    RecordingOwner owner{session};
    CTransferWorker worker{[this] {
        auto device = std::make_unique<FakeSerialDevice>();
        radio = device.get();
        QMap<int, QString> ports;
        // Ports 1 to 10 and 12 have devices and 11 has none; port 12 is tried only when it is the
        // stored port.
        for (int port : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
            ports.insert(port, QString("/dev/radio%1").arg(port));
        return std::make_unique<CCommPort>(std::move(device), PortMap::FromEntries(ports));
    }};

    Bench()
    {
        data.Mode = 0; // band limits from the built-in band table
        worker.Init(&owner, &data, "no-such-inf.cfg");
    }

    TransferOutcome Run(TransferMode mode)
    {
        // A refused SetMode, as while another job runs, is reported as NotStarted without calling
        // Run.
        if (!worker.SetMode(mode))
            return TransferOutcome::NotStarted;
        return worker.Run();
    }
};

} // namespace

class TestTransferWorker : public QObject
{
    Q_OBJECT

private slots:
    void readReportsInOrder();
    void jobRunsOnItsOwnThread();
    void writeSendsEveryPieceInOrder();
    void failedReadLeavesRecordUntouched();
    void retryRunsTheWholeJobAgain();
    void retryLoopsWithoutNesting();
    void busyPortIsNamedWithItsReason();
    void unansweredPieceIsAnnounced();
    void refusedImageWritesNothing();
    void refusedPasswordEndsQuietly();
    void radioLostAfterThePasswordIsShown_data();
    void radioLostAfterThePasswordIsShown();
    void backupAndVerifyAreExchangesOfTheirOwn();
    void refusedBackupWritesNothing();
    void secondJobIsRefusedWhileOneRuns();
    void searchStartsAtStoredPort_data();
    void searchStartsAtStoredPort();
    void searchSaysWhatCameBack_data();
    void searchSaysWhatCameBack();
    void namedPortIsTheOnlyOneTried();
    void probeClearsPortsThatDoNotOpen();
};

void TestTransferWorker::readReportsInOrder()
{
    Bench bench;
    QueueWholeRead(*bench.radio);
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::Completed);
    QCOMPARE(bench.owner.events, QStringList({"check read", "read done", "completed"}));
    QCOMPARE(bench.owner.phases, QStringList({"reading", Ended(TransferOutcome::Completed)}));
    // Progress starts at 1 and 2 and rises by 21 per step to 149. It reports 100 and then 0 as the
    // job ends.
    QCOMPARE(bench.owner.progress, QList<int>({1, 2, 23, 44, 65, 86, 107, 128, 149, 100, 0}));
    QCOMPARE(bench.data.Blocks[0].data[0], quint8('0'));
    QCOMPARE(bench.data.Blocks[4].data[63], quint8('=')); // 0x00D0
    QCOMPARE(bench.data.Blocks[5].data[0], quint8('1'));  // 0x0710
    QCOMPARE(bench.data.PasswordCopy[0], quint8('p'));
    QCOMPARE(bench.data.BandLow, 136); // identification code 0xF3
    QCOMPARE(bench.data.BandHigh, 174);
    QCOMPARE(bench.radio->Calls("write").filter("write 45").size(), 4);
    // Once Run returns, the port is closed and the worker is idle again.
    QVERIFY(!bench.radio->IsOpen());
    QVERIFY(!bench.worker.IsBusy());
}

void TestTransferWorker::jobRunsOnItsOwnThread()
{
    Bench bench;
    QueueWholeRead(*bench.radio);
    QVERIFY(bench.worker.SetMode(TransferMode::Read));
    // The thread runs the job chosen by SetMode; the wait is bounded at ten seconds, so a hang
    // fails the test instead of blocking it.
    TransferThread thread(&bench.worker);
    thread.start();
    QVERIFY(thread.wait(10000));
    QCOMPARE(bench.owner.events, QStringList({"check read", "read done", "completed"}));
    QVERIFY(!bench.worker.IsBusy());
}

void TestTransferWorker::writeSendsEveryPieceInOrder()
{
    Bench bench;
    QueueSearch(*bench.radio);
    QueueSearch(*bench.radio);
    // 22 pieces, each answered by one ACK: one header at 0x0000, four 16-byte pieces for each of
    // five blocks, and the password block at 0x07C0.
    for (int piece = 0; piece < 22; ++piece)
        bench.radio->QueueReply(Ack());
    // Byte 16 of the password block is set to 'N' (0x4E); the last check looks for a write of 4E
    // followed by fifteen FF bytes.
    bench.data.Blocks[kPasswordBlock].data[16] = 'N';
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::Completed);
    QCOMPARE(bench.owner.events, QStringList({"check write", "image accepted", "completed"}));
    QCOMPARE(bench.owner.progress, QList<int>({1, 2, 23, 44, 65, 86, 107, 128, 149, 170, 100, 0}));
    QStringList headers;
    for (const QString &call : bench.radio->Calls("write")) {
        if (call.startsWith("write 57") && call.size() == QString("write 57 00 00 10").size())
            headers.append(call.mid(6));
    }
    QStringList expected = {"57 00 00 10"};
    for (quint16 block : {0x0010, 0x0050, 0x0090, 0x00D0, 0x0710}) {
        for (int piece = 0; piece < 4; ++piece) {
            // Each block goes out in four pieces of 16 bytes. For block 0x0050, piece 3 is at
            // address 0x0080, with header "57 00 80 10".
            const quint16 address = quint16(block + 16 * piece);
            expected.append(QString("57 %1 %2 10")
                                .arg(address >> 8, 2, 16, QChar('0'))
                                .arg(address & 0xFF, 2, 16, QChar('0'))
                                .toUpper());
        }
    }
    expected.append("57 07 C0 10");
    QCOMPARE(headers, expected);
    QVERIFY(bench.radio->Calls("write").contains("write 4E FF FF FF FF FF FF FF FF FF FF FF FF "
                                                 "FF FF FF"));
}

void TestTransferWorker::failedReadLeavesRecordUntouched()
{
    Bench bench;
    QueueSearch(*bench.radio);
    QueueSearch(*bench.radio);
    QueueBlockRead(*bench.radio, 0x0000, 'n');
    bench.radio->QueueReply(BlockReply(0x0000, 'n')); // second block 0 read: no final ACK
    // Copied before the run, so the fields can be compared unchanged after the failure.
    const RadioData before = bench.data;
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::TransferFailed);
    QCOMPARE(bench.owner.events, QStringList({"check read", "box failed"}));
    // A failed read leaves the blocks, the password copy and the band limits as they were, and
    // progress ends at 0.
    QCOMPARE(bench.data.Blocks[0].data, before.Blocks[0].data);
    QCOMPARE(bench.data.PasswordCopy, before.PasswordCopy);
    QCOMPARE(bench.data.BandLow, before.BandLow);
    QCOMPARE(bench.owner.progress.last(), 0);
}

void TestTransferWorker::retryRunsTheWholeJobAgain()
{
    Bench bench;
    // Every open fails, so each attempt fails at the search; retries = 1 allows exactly one more
    // attempt.
    bench.radio->RefuseOpen();
    bench.owner.retries = 1;
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::RadioNotFound);
    // On each attempt the failure box is asked before RadioNotFound is called.
    QCOMPARE(bench.owner.events,
             QStringList({"box not found", "not found", "box not found", "not found"}));
    // Each attempt starts its progress again at 0 and ends with 0.
    QCOMPARE(bench.owner.progress, QList<int>({1, 0, 1, 0}));
    const QStringList opens = bench.radio->Calls("open");
    QCOMPARE(opens.size(), 2 * 10); // COM1, then COM2 to COM10, twice
    QVERIFY(!bench.worker.IsBusy());
}

// A port that fails at once and a user who keeps choosing Retry: the
// attempts run one after another, so the stack never grows with them, and
// the worker stays busy until the last one has ended.
void TestTransferWorker::retryLoopsWithoutNesting()
{
    constexpr int kRetries = 50000;
    RadioSession session("no-such-folder");
    // Counts AskRetry calls made while the worker reports idle; every call must see it busy.
    struct BusyCheckingOwner : RecordingOwner
    {
        using RecordingOwner::RecordingOwner;
        CTransferWorker *worker = nullptr;
        int idleDuringRetry = 0;
        bool AskRetry(TransferFailure failure, const SearchSeen &search) override
        {
            idleDuringRetry += worker->IsBusy() ? 0 : 1;
            return RecordingOwner::AskRetry(failure, search);
        }
    } owner(session);
    // An empty port map leaves nothing to open, so each attempt fails at once.
    CTransferWorker worker([] {
        return std::make_unique<CCommPort>(std::make_unique<FakeSerialDevice>(),
                                           PortMap::FromEntries({}));
    });
    owner.worker = &worker;
    owner.retries = kRetries;
    worker.Init(&owner, &session.data, "no-such-inf.cfg");
    QVERIFY(worker.SetMode(TransferMode::Read));
    QCOMPARE(worker.Run(), TransferOutcome::RadioNotFound);
    QCOMPARE(owner.idleDuringRetry, 0);
    // kRetries yes answers and a final no make kRetries + 1 attempts.
    QCOMPARE(owner.events.count("box not found"), kRetries + 1);
    QCOMPARE(owner.events.count("not found"), kRetries + 1);
    QCOMPARE(owner.progress.count(0), kRetries + 1);
    QVERIFY(!worker.IsBusy());
}

void TestTransferWorker::busyPortIsNamedWithItsReason()
{
    Bench bench;
    // Every open fails as busy. With COM2 stored, the refused list holds all ten tried ports with
    // COM2 first, carrying its device path and the Busy state.
    bench.radio->RefuseOpen(PortStatus::State::Busy);
    bench.data.ComPort = 2;
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::RadioNotFound);
    QCOMPARE(bench.owner.seen.size(), 1);
    const RefusedPorts &ports = bench.owner.seen.first().refused;
    QCOMPARE(ports.size(), 10);
    QCOMPARE(ports.first().port, 2);
    QCOMPARE(ports.first().device, QString("/dev/radio2"));
    QCOMPARE(ports.first().state, PortStatus::State::Busy);
}

void TestTransferWorker::unansweredPieceIsAnnounced()
{
    Bench bench;
    QueueSearch(*bench.radio);
    QueueSearch(*bench.radio);
    bench.radio->QueueSilence(); // the first piece goes unanswered once
    for (int piece = 0; piece < 22; ++piece)
        bench.radio->QueueReply(Ack());
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::Completed);
    QCOMPARE(bench.owner.events,
             QStringList({"check write", "image accepted", "resending", "completed"}));
}

// The password is asked once; the backup read, the write and the read-back
// each search the radio again. Here the radio gives back other bytes than
// were written, and the first differing address is named.
void TestTransferWorker::backupAndVerifyAreExchangesOfTheirOwn()
{
    Bench bench;
    // The first field turns on the backup read and the second the read-back check, as the phases
    // here and in refusedBackupWritesNothing show.
    bench.worker.SetWriteSafety({true, true});
    // Queued in job order: a search for the password; a search and blocks for the backup; a search
    // and 22 ACKs for the write; a search and blocks for the read-back.
    QueueSearch(*bench.radio);
    QueueSearch(*bench.radio);
    QueueBlocks(*bench.radio);
    QueueSearch(*bench.radio);
    for (int piece = 0; piece < 22; ++piece)
        bench.radio->QueueReply(Ack());
    QueueSearch(*bench.radio);
    QueueBlocks(*bench.radio);
    // The read-back returns the QueueBlocks data, not what was written, so the check fails at the
    // first block, address 0000.
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::VerifyFailed);
    QCOMPARE(bench.owner.events,
             QStringList({"check write", "image accepted", "backup", "verify failed at 0000"}));
    QCOMPARE(bench.owner.phases, QStringList({"backing up", "writing", "verifying",
                                              Ended(TransferOutcome::VerifyFailed)}));
    QCOMPARE(bench.owner.backup.blocks[1].data[0], quint8('1'));
    // All 22 pieces are still sent before the read-back.
    QCOMPARE(WrittenPieces(*bench.radio), 22);
    QCOMPARE(bench.radio->Calls("write").filter("write 45").size(), 3 * 4);
    QCOMPARE(bench.radio->Calls("write").filter("write 18 18 39 09 12 36 1C").size(), 4);
}

void TestTransferWorker::refusedBackupWritesNothing()
{
    Bench bench;
    // Backup on and read-back off; keepBackup = false refuses the image the backup read returned.
    bench.worker.SetWriteSafety({true, false});
    bench.owner.keepBackup = false;
    QueueSearch(*bench.radio);
    QueueSearch(*bench.radio);
    QueueBlocks(*bench.radio);
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::BackupRefused);
    QCOMPARE(bench.owner.events, QStringList({"check write", "image accepted", "backup"}));
    QCOMPARE(bench.owner.phases,
             QStringList({"backing up", Ended(TransferOutcome::BackupRefused)}));
    // Refusing the backup stops the job before any piece is written.
    QCOMPARE(WrittenPieces(*bench.radio), 0);
}

// Asked after the password and before the backup read: a refused image
// ends the job with no block read or written.
void TestTransferWorker::refusedImageWritesNothing()
{
    Bench bench;
    bench.worker.SetWriteSafety({true, true});
    bench.owner.acceptImage = false;
    // Only the password search is answered, since a refused image needs nothing more.
    QueueSearch(*bench.radio);
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::BandRefused);
    QCOMPARE(bench.owner.events, QStringList({"check write", "image refused"}));
    QCOMPARE(bench.owner.phases, QStringList({Ended(TransferOutcome::BandRefused)}));
    QCOMPARE(WrittenPieces(*bench.radio), 0);
    QCOMPARE(bench.radio->Calls("write").filter("write 52 00").size(), 0);
}

void TestTransferWorker::radioLostAfterThePasswordIsShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("read") << int(TransferMode::Read) << false
                          << QStringList({"check read", "box lost"});
    QTest::newRow("write") << int(TransferMode::Write) << false
                           << QStringList({"check write", "image accepted", "box lost"});
    QTest::newRow("write after the backup")
        << int(TransferMode::Write) << true
        << QStringList({"check write", "image accepted", "backup", "box lost"});
}

// The radio answered the search but not the one after the password check
// (or after the backup question): the job ends in the failure box, with
// nothing written, instead of going quiet.
void TestTransferWorker::radioLostAfterThePasswordIsShown()
{
    QFETCH(int, mode);
    QFETCH(bool, backup);
    QFETCH(QStringList, events);
    Bench bench;
    // Only the exchanges up to the point under test are queued. The next search gets no answer,
    // and the job must end as RadioLost.
    bench.worker.SetWriteSafety({backup, false});
    QueueSearch(*bench.radio);
    if (backup) {
        QueueSearch(*bench.radio);
        QueueBlocks(*bench.radio);
    }
    QCOMPARE(bench.Run(TransferMode(mode)), TransferOutcome::RadioLost);
    QCOMPARE(bench.owner.events, events);
    QCOMPARE(WrittenPieces(*bench.radio), 0);
}

void TestTransferWorker::refusedPasswordEndsQuietly()
{
    Bench bench;
    QueueSearch(*bench.radio);
    // With the password refused there is no failure box and no further question, and progress goes
    // from 1 straight to 0.
    bench.owner.passwordResult = 0;
    QCOMPARE(bench.Run(TransferMode::Write), TransferOutcome::PasswordRefused);
    QCOMPARE(bench.owner.events, QStringList({"check write"}));
    QCOMPARE(bench.owner.progress, QList<int>({1, 0}));
}

void TestTransferWorker::secondJobIsRefusedWhileOneRuns()
{
    Bench bench;
    QVERIFY(bench.worker.SetMode(TransferMode::Read));
    // SetMode alone marks the worker busy, so a second SetMode is refused before Run starts.
    QVERIFY(bench.worker.IsBusy());
    QVERIFY(!bench.worker.SetMode(TransferMode::Write));
    bench.radio->RefuseOpen();
    // With opens refused the run ends quickly, after which a new mode is accepted again.
    bench.worker.Run();
    QVERIFY(bench.worker.SetMode(TransferMode::Write));
}

void TestTransferWorker::searchStartsAtStoredPort_data()
{
    QTest::addColumn<int>("comPort");
    QTest::addColumn<QStringList>("opened");
    QStringList all;
    for (int port = 1; port <= 10; ++port)
        all.append(QString("open /dev/radio%1 refused").arg(port));
    QStringList fromThree = all;
    // Moves COM3 (index 2) to the front: the stored port is tried first, then the rest in number
    // order.
    fromThree.move(2, 0);
    QTest::newRow("COM3 first, then the others") << 3 << fromThree;
    QTest::newRow("COM0 tries COM1 to COM10") << 0 << all;
    // A port above COM10 that the system has (Windows) is chosen in the port
    // dialog: it comes first too.
    QTest::newRow("COM12 first, then COM1 to COM10")
        << 12 << QStringList{"open /dev/radio12 refused"} + all;
    // A stored number past 256 is ignored, and the search covers COM1 to COM10.
    QTest::newRow("beyond COM256 tries COM1 to COM10") << 257 << all;
}

void TestTransferWorker::searchStartsAtStoredPort()
{
    QFETCH(int, comPort);
    QFETCH(QStringList, opened);
    Bench bench;
    bench.radio->RefuseOpen();
    bench.data.ComPort = comPort;
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::RadioNotFound);
    QCOMPARE(bench.radio->Calls("open"), opened);
    // A failed search leaves the stored port unchanged.
    QCOMPARE(bench.data.ComPort, comPort);
}

namespace {

// "COM3 /dev/radio3 5A A5", one line per port heard, then one per port refused.
QStringList Described(const SearchSeen &seen)
{
    QStringList lines;
    // trimmed() removes the trailing space when no bytes came, so a silent port reads "COM3
    // /dev/radio3".
    for (const PortHeard &heard : seen.heard)
        lines.append(QString("COM%1 %2 %3")
                         .arg(heard.port)
                         .arg(heard.device, FakeSerialDevice::Hex(heard.bytes))
                         .trimmed());
    for (const PortStatus &port : seen.refused)
        lines.append(QString("COM%1 %2 refused").arg(port.port).arg(port.device));
    return lines;
}

} // namespace

// Silent ports, a wrong answer and ports that do not open are told apart;
// the failure box and the notice see the same.
void TestTransferWorker::searchSaysWhatCameBack_data()
{
    QTest::addColumn<QByteArray>("answer"); // of the stored port, COM3
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("described");

    QStringList silent;
    QStringList refused;
    // COM3 is stored, so it comes first; the others follow in number order.
    for (int port : {3, 1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        silent.append(QString("COM%1 /dev/radio%1").arg(port));
        refused.append(QString("COM%1 /dev/radio%1 refused").arg(port));
    }
    QStringList garbage = silent;
    // Bytes heard appear as upper-case hex pairs, and only on the port that answered.
    garbage[0] += " 5A A5 C3";
    QTest::newRow("silent") << QByteArray() << false << silent;
    QTest::newRow("garbage") << QByteArray::fromHex("5aa5c3") << false << garbage;
    QTest::newRow("refused") << QByteArray() << true << refused;
}

void TestTransferWorker::searchSaysWhatCameBack()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, refuse);
    QFETCH(QStringList, described);
    Bench bench;
    bench.data.ComPort = 3;
    if (refuse)
        bench.radio->RefuseOpen(PortStatus::State::Busy);
    if (!answer.isEmpty()) {
        bench.radio->QueueReply(answer.left(1)); // the handshake reads one byte
        bench.radio->QueueReply(answer.mid(1));  // then what else came
    }
    QCOMPARE(bench.Run(TransferMode::Read), TransferOutcome::RadioNotFound);
    QCOMPARE(bench.owner.seen.size(), 1);
    QCOMPARE(Described(bench.owner.seen.first()), described);
    // The failure box and the notice receive the same search record.
    QCOMPARE(Described(bench.owner.seenByBox.first()), described);
}

// A port named for the job is the only one tried, and a radio found there
// is on that COM port.
void TestTransferWorker::namedPortIsTheOnlyOneTried()
{
    Bench silent;
    // Only COM4 is opened, and the notice names it even though nothing answered.
    silent.worker.SetSearchDevice("COM4");
    QCOMPARE(silent.Run(TransferMode::Write), TransferOutcome::RadioNotFound);
    QCOMPARE(silent.radio->Calls("open"), QStringList{"open /dev/radio4"});
    QCOMPARE(Described(silent.owner.seen.first()), QStringList{"COM4 /dev/radio4"});

    Bench found;
    found.data.ComPort = 1;
    found.worker.SetSearchDevice("COM4");
    QueueWholeRead(*found.radio);
    QCOMPARE(found.Run(TransferMode::Read), TransferOutcome::Completed);
    // A radio found on the named port replaces the stored COM1 with 4.
    QCOMPARE(found.data.ComPort, 4);
}

void TestTransferWorker::probeClearsPortsThatDoNotOpen()
{
    FakeSerialDevice *device = nullptr;
    CTransferWorker worker([&device] {
        auto fake = std::make_unique<FakeSerialDevice>();
        device = fake.get();
        return std::make_unique<CCommPort>(std::move(fake),
                                           PortMap::FromEntries({{2, "/dev/a"}, {5, "/dev/b"}}));
    });
    // Only ports 2 and 5 have devices, and both open. Their bits stay set, and so do bits 0 and 11
    // to 15, which lie outside COM1 to COM10.
    QCOMPARE(worker.ProbePorts(), 0xFFFFu & ~0x7DAu); // bits 1, 3, 4, 6 to 10 cleared
    // Only mapped devices are opened, in port order, and the port is closed afterwards.
    QCOMPARE(device->Calls("open"), QStringList({"open /dev/a", "open /dev/b"}));
    QVERIFY(!device->IsOpen());
}

QTEST_GUILESS_MAIN(TestTransferWorker)
#include "test_transferworker.moc"
