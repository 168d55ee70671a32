// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "cable/CableDoctor.h"
#include "cable/CableTexts.h"
#include "link/CloneProtocol.h"
#include "link/CommPort.h"
#include "link/PortMap.h"
#include "link/PortStatus.h"
#include "link/SystemSerial.h"
#include "link/Win32SerialDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>

#include <windows.h>

using talvex::PortStatus;
using talvex::SerialTimeouts;
using talvex::Win32SerialDevice;

namespace {

// Wine's ntdll exports wine_get_version and the one on Windows does not, so finding that export is
// how the tests tell the two apart.
bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The port a simulated radio listens on, from TALVEX_TEST_COM ("COM1").
QString TestPort()
{
    // An unset variable gives an empty string, and REQUIRE_PORT skips a test on that.
    return qEnvironmentVariable("TALVEX_TEST_COM");
}

// The port's line as the system keeps it between two openings.
struct Line
{
    // The four fields are copied from the DCB, so the tests can compare values without keeping a
    // handle open.
    DWORD baud = 0;
    BYTE dataBits = 0;
    BYTE parity = 0;
    BYTE stopBits = 0;
};

HANDLE OpenRaw(const QString &port)
{
    const QString path = QStringLiteral("\\\\.\\") + port;
    return CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                       GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Opens, reads the DCB and closes at once, so the caller's own Open is not held off. If the open
// fails, line is left untouched. If only GetCommState fails, line still gets the values from the
// zeroed DCB and the result is false.
bool ReadLine(const QString &port, Line &line)
{
    const HANDLE handle = OpenRaw(port);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    const bool read = GetCommState(handle, &dcb);
    CloseHandle(handle);
    line = {dcb.BaudRate, dcb.ByteSize, dcb.Parity, dcb.StopBits};
    return read;
}

// Reads the current DCB first, so only baud, size, parity and stop bits change. It sets 4800 baud,
// 7 data bits, even parity and one stop bit, which differ in every field from what openSetsTheLine
// expects after Open. A line that comes back right therefore proves Open set it.
bool SetOtherLine(const QString &port)
{
    const HANDLE handle = OpenRaw(port);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    bool set = GetCommState(handle, &dcb);
    dcb.BaudRate = 4800;
    dcb.ByteSize = 7;
    dcb.Parity = EVENPARITY;
    dcb.StopBits = ONESTOPBIT;
    set = set && SetCommState(handle, &dcb);
    CloseHandle(handle);
    return set;
}

// The byte count that Read returned, and the wall time the call took.
struct TimedRead
{
    int count = 0;
    qint64 elapsedMs = 0;
};

// The buffer is sized to count and zero-filled, so Read always has room for the full request. Only
// the Read call is timed.
TimedRead ReadTimed(Win32SerialDevice &device, int count)
{
    QByteArray buffer(count, '\0');
    QElapsedTimer clock;
    clock.start();
    const int got = device.Read(reinterpret_cast<quint8 *>(buffer.data()), count);
    return {got, clock.elapsed()};
}

} // namespace

class TestWin32SerialDevice : public QObject
{
    Q_OBJECT

private slots:
    void comNamesReachCom256_data();
    void comNamesReachCom256();
    void systemNamesTheirPorts();
    void openErrors_data();
    void openErrors();
    void absentPortIsAbsent();
    void fileIsNoPort();
    void openSetsTheLine();
    void heldPortIsBusy();
    void readWithNothingWaitsItsTotal();
    void radioAnswersOnThePort();
    void cableCheckListsEveryPort();
};

// Skips the test unless TALVEX_TEST_COM names a port.
#define REQUIRE_PORT(port)                                                                         \
    const QString port = TestPort();                                                               \
    if (port.isEmpty())                                                                            \
        QSKIP("TALVEX_TEST_COM names no port (COM1 mapped to talvex-radiosim's terminal)");

void TestWin32SerialDevice::comNamesReachCom256_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("port");

    QTest::newRow("COM1") << "COM1" << 1;
    QTest::newRow("above the search") << "com11" << 11;
    QTest::newRow("the last Windows port") << "COM256" << 256;
    QTest::newRow("beyond it") << "COM257" << 0;
    QTest::newRow("COM0") << "COM0" << 0;
    QTest::newRow("device path") << "\\\\.\\COM3" << 0;
}

void TestWin32SerialDevice::comNamesReachCom256()
{
    QFETCH(QString, name);
    QFETCH(int, port);
    QCOMPARE(talvex::ComPortNumber(name), port);
}

// Windows names its ports: ports.cfg plays no part, and COMn opens as itself.
void TestWin32SerialDevice::systemNamesTheirPorts()
{
    // The file maps COM1 to COM7, and Resolve must still return COM1, which shows ports.cfg is
    // ignored here.
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("ports.cfg")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("COM1=COM7\n");
    config.close();
    const talvex::PortMap map = talvex::PortMap::FromFolders({folder.path()});
    QCOMPARE(map.Resolve(QStringLiteral("COM1")), QStringLiteral("COM1"));
    QCOMPARE(map.Resolve(QStringLiteral("COM200")), QStringLiteral("COM200"));
    // Only the first ten choosable ports are compared, and they must be 1 to 10 in order.
    QCOMPARE(map.ChoosablePorts().mid(0, 10), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The system port list is checked only when a test port is configured, since otherwise no port
    // is known to exist.
    const QString port = TestPort();
    if (!port.isEmpty())
        QVERIFY2(talvex::SystemSerialPorts().contains(port),
                 qPrintable(talvex::SystemSerialPorts().join(u' ')));
}

void TestWin32SerialDevice::openErrors_data()
{
    QTest::addColumn<quint32>("error");
    QTest::addColumn<PortStatus::State>("state");
    QTest::addColumn<QString>("detail");

    using State = PortStatus::State;
    // Win32 error codes map to three states: both not-found codes give Absent, and both access
    // codes give Busy.
    QTest::newRow("no such port") << quint32(ERROR_FILE_NOT_FOUND) << State::Absent
                                  << "absent: no such port";
    QTest::newRow("unplugged") << quint32(ERROR_DEV_NOT_EXIST) << State::Absent
                               << "absent: no such port";
    QTest::newRow("held by another program")
        << quint32(ERROR_ACCESS_DENIED) << State::Busy << "busy: in use by another program";
    QTest::newRow("shared") << quint32(ERROR_SHARING_VIOLATION) << State::Busy
                            << "busy: in use by another program";
    // Any other code gives Failed, with the system's own message text after "cannot open: ".
    QTest::newRow("anything else") << quint32(ERROR_GEN_FAILURE) << State::Failed
                                   << "cannot open: " + qt_error_string(ERROR_GEN_FAILURE);
}

void TestWin32SerialDevice::openErrors()
{
    QFETCH(quint32, error);
    QFETCH(PortStatus::State, state);
    QFETCH(QString, detail);
    // The name is passed straight through to device; port stays 0 because no number is given.
    const PortStatus status = talvex::ClassifyOpenError(QStringLiteral("COM5"), error);
    QCOMPARE(status.state, state);
    QCOMPARE(status.detail, detail);
    QCOMPARE(status.device, QStringLiteral("COM5"));
    QCOMPARE(status.port, 0);
}

void TestWin32SerialDevice::absentPortIsAbsent()
{
    Win32SerialDevice device;
    // COM231 is taken to be absent on the test machine. A device that never opened reports false
    // from Close.
    QVERIFY(!device.Open(QStringLiteral("COM231")));
    QCOMPARE(device.LastOpenFailure().state, PortStatus::State::Absent);
    QCOMPARE(device.LastOpenFailure().device, QStringLiteral("COM231"));
    QVERIFY(!device.Close());
    // ProbePortDevice must agree with Open's classification for the same absent port.
    QCOMPARE(talvex::ProbePortDevice(231, QStringLiteral("COM231")).state,
             PortStatus::State::Absent);
}

// A file opens as easily as a port, but must never be written to as one.
void TestWin32SerialDevice::fileIsNoPort()
{
    QTemporaryDir folder;
    const QString path = QDir::toNativeSeparators(folder.filePath(QStringLiteral("not-a-port")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Win32SerialDevice device;
    QVERIFY(!device.Open(QStringLiteral("\\\\?\\") + path));
    QCOMPARE(device.LastOpenFailure().state, PortStatus::State::Failed);
    QCOMPARE(device.LastOpenFailure().detail, QStringLiteral("cannot open: not a serial port"));
    // A size still at 0 shows that Open wrote nothing to the file before rejecting it.
    QCOMPARE(QFileInfo(path).size(), 0);
}

// DTR is not checked: a pseudo-terminal has no such line, and Wine reports
// it on whatever was set.
void TestWin32SerialDevice::openSetsTheLine()
{
    REQUIRE_PORT(port);
    // This moves the line away from the expected values before Open runs.
    QVERIFY(SetOtherLine(port));
    Win32SerialDevice device;
    QVERIFY(device.Open(port));
    QVERIFY(device.Close());
    Line line;
    QVERIFY(ReadLine(port, line));
    // After Open and Close, the system keeps 9600 baud, 8 data bits, no parity and two stop bits.
    QCOMPARE(line.baud, DWORD(9600));
    QCOMPARE(line.dataBits, BYTE(8));
    QCOMPARE(line.parity, BYTE(NOPARITY));
    QCOMPARE(line.stopBits, BYTE(TWOSTOPBITS));
}

void TestWin32SerialDevice::heldPortIsBusy()
{
    REQUIRE_PORT(port);
    Win32SerialDevice holder;
    QVERIFY(holder.Open(port));
    Win32SerialDevice second;
    // On a system that allows a second open, no Busy state can be observed here, so the test
    // skips.
    if (second.Open(port))
        QSKIP("the system opens a port twice (Wine does): only openErrors shows a busy port");
    QCOMPARE(second.LastOpenFailure().state, PortStatus::State::Busy);
    // The probe reports Busy while holder has the port, and Available once it is closed.
    QCOMPARE(talvex::ProbePortDevice(1, port).state, PortStatus::State::Busy);
    QVERIFY(holder.Close());
    QCOMPARE(talvex::ProbePortDevice(1, port).state, PortStatus::State::Available);
}

// The radio is silent until addressed: a read gets nothing, and returns
// after its total constant, not at once and not never.
void TestWin32SerialDevice::readWithNothingWaitsItsTotal()
{
    REQUIRE_PORT(port);
    Win32SerialDevice device;
    QVERIFY(device.Open(port));
    // With nothing arriving, the bounds of 450 and 1500 ms allow for timer granularity below and
    // scheduling delay above.
    device.SetTimeouts({0, 0, 500, 2000, 2});
    const TimedRead read = ReadTimed(device, 8);
    QCOMPARE(read.count, 0);
    QVERIFY2(read.elapsedMs >= 450 && read.elapsedMs < 1500,
             qPrintable(QString::number(read.elapsedMs)));
}

// Bytes written reach the radio and its answers come back whole: the
// wake-up, the identification and a block read, as a transfer does them.
void TestWin32SerialDevice::radioAnswersOnThePort()
{
    REQUIRE_PORT(port);
    // CCommPort takes ownership of the device. An empty folder list gives a PortMap with no
    // configuration.
    talvex::CCommPort link(std::make_unique<Win32SerialDevice>(), talvex::PortMap::FromFolders({}));
    QVERIFY(link.OpenPort(port));
    // The order is handshake, identify, block read, then the end signal, as a transfer does them.
    QVERIFY(link.Handshake(20));
    std::array<quint8, 8> ident{};
    QVERIFY(link.Identify(ident.data()));
    // The simulator's identification after its band code.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(ident.data()) + 1, 7),
             QByteArray("TVXSIM1"));
    std::array<quint8, 64> block{};
    QVERIFY(link.ReadBlock(0x07, 0x10, block.data()));
    // The end signal is sent kEndRepeats times, and each send must succeed before the port is
    // closed.
    for (int i = 0; i < talvex::clone::kEndRepeats; ++i)
        QVERIFY(link.SendEnd());
    QVERIFY(link.ClosePort());
}

// Every port of the registry's list is in the report. Wine's device list
// shows no port at all: the report then says so of each, and fails nothing.
void TestWin32SerialDevice::cableCheckListsEveryPort()
{
    const talvex::CableReport report = talvex::ExamineCables(talvex::CableSources::System({}));
    QStringList listed;
    for (const talvex::CableDevice &device : report.devices) {
        listed.append(device.node);
        if (UnderWine())
            QVERIFY2(device.noDeviceDetails, qPrintable(device.node));
    }
    // Each system port must appear among the report's nodes; the report may list more than these.
    for (const QString &port : talvex::SystemSerialPorts())
        QVERIFY2(listed.contains(port), qPrintable(port));
    const talvex::LanguageTexts texts = talvex::EnglishTexts();
    const QStringList lines = talvex::CableReportLines(report, texts);
    const qsizetype withoutDetails =
        std::count_if(report.devices.begin(), report.devices.end(),
                      [](const talvex::CableDevice &device) { return device.noDeviceDetails; });
    // Each device without details yields exactly one line, made of two spaces and that text. So
    // three such devices must give three matching lines.
    QCOMPARE(lines.count("  " + texts[talvex::kTextCableNoDetails]), withoutDetails);
    // Usable is required only when a test port is known to exist.
    if (!TestPort().isEmpty())
        QVERIFY(report.Usable());
}

// Generates a main without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWin32SerialDevice)
#include "test_win32serialdevice.moc"
