// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/QtSerialDevice.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <array>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using talvex::QtSerialDevice;
using talvex::SerialTimeouts;

namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the device opens the terminal side, the test plays the
// radio on the controlling side.
class PseudoTerminal
{
public:
    // If any step of opening or unlocking fails, the path stays empty, and init checks for that.
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    QString Path() const { return m_path; }
    bool Send(const QByteArray &bytes) const
    {
        // Succeeds only when a single write takes every byte.
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // What arrived from the device within the given time. While no one
    // holds the terminal side open, reads fail; keep trying until the end.
    QByteArray Receive(int waitMs) const
    {
        QByteArray received;
        QElapsedTimer clock;
        clock.start();
        // Each chunk that arrives moves the deadline to 50 ms after it, so a reply that comes in
        // pieces is gathered whole. A poll that times out or fails ends the wait.
        qint64 deadline = waitMs;
        while (clock.elapsed() < deadline) {
            pollfd poller{m_master, POLLIN, 0};
            if (::poll(&poller, 1, int(deadline - clock.elapsed())) <= 0)
                break;
            std::array<char, 256> chunk;
            const ssize_t got = ::read(m_master, chunk.data(), chunk.size());
            if (got > 0) {
                received.append(chunk.data(), got);
                deadline = clock.elapsed() + 50;
            } else {
                // When poll wakes but read gets nothing, the short sleep keeps the loop from
                // spinning until the deadline.
                std::this_thread::sleep_for(10ms);
            }
        }
        return received;
    }

private:
    int m_master = -1;
    QString m_path;
};

// The bytes that one Read returned, together with the time it took in milliseconds.
struct TimedRead
{
    QByteArray bytes;
    qint64 elapsedMs = 0;
};

TimedRead ReadTimed(QtSerialDevice &device, int count)
{
    // The buffer is sized to the request and then cut down to the count that Read reports.
    QByteArray buffer(count, '\0');
    QElapsedTimer clock;
    clock.start();
    const int got = device.Read(reinterpret_cast<quint8 *>(buffer.data()), count);
    return {buffer.first(got), clock.elapsed()};
}

} // namespace

class TestQtSerialDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readWaitsTotalAndReturnsWhatArrived();
    void readEndsAtOnceWhenComplete();
    void intervalStartsWithTheFirstByte();
    void totalLimitHoldsWhileBytesTrickle();
    void purgeDiscardsBufferedAndPendingInput();
    void writeReachesTheLine();
    void worksOnAThreadWithoutEventLoop();
    void missingDeviceDoesNotOpen();

private:
    std::unique_ptr<PseudoTerminal> m_terminal;
    std::unique_ptr<QtSerialDevice> m_device;
};

void TestQtSerialDevice::init()
{
    // Qt complains about misused notifiers or threads only with a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Each test gets a fresh terminal and an open device on it.
    m_terminal = std::make_unique<PseudoTerminal>();
    QVERIFY(!m_terminal->Path().isEmpty());
    m_device = std::make_unique<QtSerialDevice>();
    QVERIFY(m_device->Open(m_terminal->Path()));
}

void TestQtSerialDevice::cleanup()
{
    // The device is closed and destroyed before the terminal, so its side of the pty is released
    // before the controlling side is closed.
    if (m_device)
        m_device->Close();
    m_device.reset();
    m_terminal.reset();
}

void TestQtSerialDevice::readWaitsTotalAndReturnsWhatArrived()
{
    // Going by the timeout comments below, the fields are interval, per-byte multiplier and
    // constant first. Here the total is 0 × 68 + 300 = 300 ms. Only 3 of the 68 bytes arrive, so
    // the read lasts the full total and returns those 3; the 280 ms lower bound allows for timer
    // slack.
    m_device->SetTimeouts({0, 0, 300, 2000, 2});
    QVERIFY(m_terminal->Send("\x57\x07\xC0"));
    const TimedRead read = ReadTimed(*m_device, 68);
    QCOMPARE(read.bytes, QByteArray("\x57\x07\xC0"));
    QVERIFY2(read.elapsedMs >= 280 && read.elapsedMs < 2000,
             qPrintable(QString::number(read.elapsedMs)));
}

void TestQtSerialDevice::readEndsAtOnceWhenComplete()
{
    // The total would allow 2000 ms, but all 4 requested bytes are already waiting, so Read must
    // return without waiting.
    m_device->SetTimeouts({0, 0, 2000, 2000, 2});
    QVERIFY(m_terminal->Send("\x06\x01\x02\x03"));
    const TimedRead read = ReadTimed(*m_device, 4);
    QCOMPARE(read.bytes, QByteArray("\x06\x01\x02\x03"));
    QVERIFY2(read.elapsedMs < 1000, qPrintable(QString::number(read.elapsedMs)));
}

void TestQtSerialDevice::intervalStartsWithTheFirstByte()
{
    // Interval 100 ms; total 100 × 10 + 50 ms. The first bytes come after a
    // wait longer than the interval, the next ones after a gap longer than it.
    m_device->SetTimeouts({100, 100, 50, 2000, 2});
    // The interval does not run before the first byte, so the 250 ms silence does not end the
    // read. After "ab" the 600 ms gap does, at about 350 ms, well before the 1050 ms total, and
    // "cd" is never read.
    std::thread radio([this] {
        std::this_thread::sleep_for(250ms);
        m_terminal->Send("ab");
        std::this_thread::sleep_for(600ms);
        m_terminal->Send("cd");
    });
    const TimedRead read = ReadTimed(*m_device, 10);
    radio.join();
    QCOMPARE(read.bytes, QByteArray("ab"));
    QVERIFY2(read.elapsedMs >= 300 && read.elapsedMs < 800,
             qPrintable(QString::number(read.elapsedMs)));
}

void TestQtSerialDevice::totalLimitHoldsWhileBytesTrickle()
{
    // Bytes 40 ms apart never break the 200 ms interval; the total of
    // 20 × 10 + 100 = 300 ms ends the read.
    m_device->SetTimeouts({200, 20, 100, 2000, 2});
    // Twenty-five bytes over about one second; the read of 10 should end at about 300 ms with
    // around seven of them.
    std::thread radio([this] {
        for (int i = 0; i < 25; ++i) {
            m_terminal->Send("x");
            std::this_thread::sleep_for(40ms);
        }
    });
    const TimedRead read = ReadTimed(*m_device, 10);
    radio.join();
    QVERIFY2(read.bytes.size() >= 3 && read.bytes.size() < 10, read.bytes.constData());
    QVERIFY2(read.elapsedMs >= 280 && read.elapsedMs < 900,
             qPrintable(QString::number(read.elapsedMs)));
}

void TestQtSerialDevice::purgeDiscardsBufferedAndPendingInput()
{
    m_device->SetTimeouts({0, 0, 300, 2000, 2});
    QVERIFY(m_terminal->Send("123"));
    // Reading one byte pulls the rest into the port's own buffer.
    QCOMPARE(ReadTimed(*m_device, 1).bytes, QByteArray("1"));
    // The 100 ms sleep lets "45" reach the line before the purge, so PurgeInput must drop both
    // "23", already inside the port, and "45", still pending.
    QVERIFY(m_terminal->Send("45"));
    std::this_thread::sleep_for(100ms);
    m_device->PurgeInput();
    QCOMPARE(ReadTimed(*m_device, 8).bytes, QByteArray());

    // A byte sent after the purge still arrives, so purging leaves the port usable.
    QVERIFY(m_terminal->Send("6"));
    QCOMPARE(ReadTimed(*m_device, 8).bytes, QByteArray("6"));
}

void TestQtSerialDevice::writeReachesTheLine()
{
    m_device->SetTimeouts({0, 0, 300, 2000, 2});
    const QByteArray frame("\x52\x07\xC0\x40", 4);
    // Write reports the bytes it accepted, and the controlling side must then see exactly that
    // frame.
    QCOMPARE(m_device->Write(reinterpret_cast<const quint8 *>(frame.constData()), 4), 4);
    QCOMPARE(m_terminal->Receive(1000), frame);
}

void TestQtSerialDevice::worksOnAThreadWithoutEventLoop()
{
    // The fixture's device is closed so that the worker's own device can open the same terminal.
    m_device->Close();
    QByteArray answer(2, '\0');
    int written = 0;
    int read = 0;
    // QThread::create runs the lambda without an event loop, and the device is created, used and
    // closed on that thread.
    QScopedPointer<QThread> worker(QThread::create([&] {
        QtSerialDevice device;
        if (!device.Open(m_terminal->Path()))
            return;
        device.SetTimeouts({0, 0, 1000, 2000, 2});
        written = device.Write(reinterpret_cast<const quint8 *>("\x02"), 1);
        read = device.Read(reinterpret_cast<quint8 *>(answer.data()), 2);
        device.Close();
    }));
    worker->start();
    // The test plays the radio: it waits for the request byte, then answers. The worker's 1000 ms
    // constant gives the answer time to arrive.
    QCOMPARE(m_terminal->Receive(2000), QByteArray("\x02"));
    QVERIFY(m_terminal->Send("\x33\x06"));
    QVERIFY(worker->wait(5000));
    // The shared results are read only after wait() has joined the worker.
    QCOMPARE(written, 1);
    QCOMPARE(read, 2);
    QCOMPARE(answer, QByteArray("\x33\x06"));
}

void TestQtSerialDevice::missingDeviceDoesNotOpen()
{
    QtSerialDevice device;
    // After a failed Open, Close returns false, and Read and Write return 0.
    QVERIFY(!device.Open(QStringLiteral("/dev/talvex-no-such-device")));
    QVERIFY(!device.Close());
    std::array<quint8, 4> buffer{};
    QCOMPARE(device.Read(buffer.data(), 4), 0);
    QCOMPARE(device.Write(buffer.data(), 4), 0);
}

QTEST_GUILESS_MAIN(TestQtSerialDevice)
#include "test_qtserialdevice.moc"
