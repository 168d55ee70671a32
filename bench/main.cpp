// SPDX-License-Identifier: GPL-3.0-or-later
// Times a full read and a full write of the radio against talvex-radiosim
// pacing its line like a real 9600 baud cable, and prints each duration
// beside the protocol's lower limit: the bytes on the wire at 11 bits per
// byte plus the protocol's fixed pauses.

#include "bench/CountingDevice.h"
#include "link/QtSerialDevice.h"
#include "link/TransferWorker.h"
#include "session/TransferAnswers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace talvex;

namespace {

// With 11 bits at 9600 baud, each byte costs about 1.146 ms, so 1000 bytes give a floor of about
// 1.146 s before any pause.
constexpr double kBitsPerByte = 11.0;
constexpr double kBaud = 9600.0;

// Answers at once, as a user who has the password ready would.
class QuickOwner : public TransferOwner
{
public:
    // The session is held by reference, so it must outlive the owner. In main it is declared
    // first.
    explicit QuickOwner(RadioSession &session) : m_session(session) {}
    void Progress(int) override {}
    void RadioNotFound(const SearchSeen &) override {}
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override
    {
        // Every password check is answered at once with kDefaultRadioPassword, so no run ever
        // waits for a person.
        const PasswordEntry entry{true, kDefaultRadioPassword, {}};
        return AnswerPasswordCheck(m_session, mode, found, entry, image).result;
    }
    bool AcceptImage(const RadioFound &, const RadioImage &) override { return true; }
    // A failed search or transfer ends the run instead of retrying, and Measure then reports it as
    // FAILED.
    bool AskRetry(TransferFailure, const SearchSeen &) override { return false; }
    void Resending() override {}
    bool KeepBackup(const RadioFound &, const RadioImage &) override { return true; }
    void VerifyFailed(int) override {}
    void ReadDone(const RadioFound &found, const RadioImage &image) override
    {
        // The read image goes into the session whose data the worker was given in main.
        TakeRead(m_session, found, image);
    }
    void ShowCompleted(TransferMode) override {}

private:
    RadioSession &m_session;
};

void Measure(const char *name, TransferMode mode, CTransferWorker &worker,
             bench::CountingDevice *&counter, QTextStream &out)
{
    worker.SetMode(mode);
    QElapsedTimer clock;
    clock.start();
    const TransferOutcome outcome = worker.Run();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // TakeTotals also resets the counts, so the write's totals leave out what the read moved.
    const bench::CountingDevice::Totals totals = counter->TakeTotals();
    // Example: 2000 bytes and 500 ms of pauses give 2000 × 11 / 9600 + 0.5 ≈ 2.792 s.
    const double limit = totals.bytes * kBitsPerByte / kBaud + totals.pauseMs / 1000.0;
    // The percentage column is the excess over the limit. A 3.000 s run against 2.792 s shows
    // +7.4%.
    out << QStringLiteral("%1  %2 s  limit %3 s (%4 bytes, %5 ms of pauses)  %6  %7\n")
               .arg(QLatin1String(name), -5)
               .arg(seconds, 0, 'f', 3)
               .arg(limit, 0, 'f', 3)
               .arg(totals.bytes)
               .arg(totals.pauseMs)
               .arg(QString::asprintf("%+.1f%%", (seconds / limit - 1.0) * 100.0))
               .arg(outcome == TransferOutcome::Completed ? "ok" : "FAILED");
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // The first argument, when given, names the simulator. Otherwise the path is taken relative to
    // the bench's own folder.
    const QString simulator = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : app.applicationDirPath() + "/../sim/talvex-radiosim";
    QTemporaryDir dir;
    QProcess radio;
    // The radio's memory file lives in the temporary folder, so it is removed when dir goes out of
    // scope.
    radio.start(simulator, {"--realtime", "--memory", dir.filePath("radio.bin")});
    // The simulator's first output line is the device to search, read just below. Nothing within
    // 10 s ends the bench with code 2.
    if (!radio.waitForReadyRead(10000)) {
        QTextStream(stderr) << "cannot start " << simulator << "\n";
        return 2;
    }
    const QString device = QString::fromLocal8Bit(radio.readLine()).trimmed();

    bench::CountingDevice *counter = nullptr;
    // The worker builds a new port through this factory. Each call points counter at the newest
    // CountingDevice, so Measure reads the device of the run just finished. counter stays null
    // until the first port is made.
    CTransferWorker worker([&counter] {
        auto device = std::make_unique<bench::CountingDevice>(std::make_unique<QtSerialDevice>());
        counter = device.get();
        return std::make_unique<CCommPort>(std::move(device), PortMap::FromEntries({}));
    });
    RadioSession session(dir.path());
    QuickOwner owner(session);
    worker.Init(&owner, &session.data, session.RangeFile());
    worker.SetSearchDevice(device);

    // The read runs before the write.
    Measure("read", TransferMode::Read, worker, counter, out);
    Measure("write", TransferMode::Write, worker, counter, out);
    radio.terminate();
    radio.waitForFinished();
    return 0;
}
