// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortMap.h"
#include "link/PortNames.h"
#include "link/PortStatus.h"
#include "tests/TestSupport.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using talvex::PortMap;
using talvex::PortStatus;
using PortDevices = QMap<int, QString>;

// Qt Test fixture for the COM port map: parsing ports.cfg, choosing the folder whose file applies,
// resolving names, ordering devices, probing them and formatting their status and labels.
class TestPortMap : public QObject
{
    Q_OBJECT

private slots:
    void parsePortsConfig_data();
    void parsePortsConfig();
    void configFileDecides();
    void firstFolderWithAConfigFileDecides();
    void resolve_data();
    void resolve();
    void systemNamedPorts();
    void orderSerialDevices_data();
    void orderSerialDevices();
    void probeTellsWhyAPortCannotOpen();
    void formatPortStatus();
    void portLabel_data();
    void portLabel();
};

// The rows show that whitespace and CR around name and value are trimmed and that lines with no
// '=' or no numeric port are skipped. Only ports 1 to 10 are kept, and an overflowing number is
// dropped rather than wrapped into range. A blank device is skipped, the name is matched without
// regard to case, and a later line for the same port replaces the earlier one.
void TestPortMap::parsePortsConfig_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PortDevices>("devices");

    QTest::newRow("plain lines") << "COM1=/dev/ttyUSB0\nCOM10=/dev/ttyS3\n"
                                 << PortDevices{{1, "/dev/ttyUSB0"}, {10, "/dev/ttyS3"}};
    QTest::newRow("whitespace and CRLF") << "  COM2 =  /dev/ttyACM0 \r\n\tCOM3\t=/dev/pts/4\r\n"
                                         << PortDevices{{2, "/dev/ttyACM0"}, {3, "/dev/pts/4"}};
    QTest::newRow("unknown lines ignored")
        << "# my cable\n[ports]\nbaud=9600\nCOMX=/dev/a\nCOM4/dev/b\nCOM4=/dev/ttyS0"
        << PortDevices{{4, "/dev/ttyS0"}};
    QTest::newRow("ports outside 1..10 ignored")
        << "COM0=/dev/a\nCOM11=/dev/b\nCOM99999999999=/dev/c\nCOM5=/dev/d"
        << PortDevices{{5, "/dev/d"}};
    QTest::newRow("empty device ignored") << "COM6=\nCOM7=  " << PortDevices{};
    QTest::newRow("later line wins") << "COM1=/dev/a\ncom1=/dev/b" << PortDevices{{1, "/dev/b"}};
    QTest::newRow("empty file") << "" << PortDevices{};
}

void TestPortMap::parsePortsConfig()
{
    QFETCH(QString, text);
    QFETCH(PortDevices, devices);
    QCOMPARE(talvex::ParsePortsConfig(text), devices);
}

void TestPortMap::configFileDecides()
{
    QTemporaryDir dir;
    talvex::test::WriteFile(dir.filePath(QStringLiteral("ports.cfg")), "COM2 = /dev/ttyUSB7\n");
    // With a ports.cfg present, only the ports it names resolve to a device.
    const PortMap map = PortMap::FromFolders({dir.path()});
    QCOMPARE(map.Resolve(QStringLiteral("COM2")), QStringLiteral("/dev/ttyUSB7"));
    // Whatever the system has, a port the file does not name has no device.
    QCOMPARE(map.Resolve(QStringLiteral("COM1")), QString());
}

// The current folder's ports.cfg, else the settings folder's: an installed
// program started anywhere still finds the user's map.
void TestPortMap::firstFolderWithAConfigFileDecides()
{
    // At first only the settings folder has a file, so COM1 resolves from it.
    QTemporaryDir current;
    QTemporaryDir settings;
    talvex::test::WriteFile(settings.filePath(QStringLiteral("ports.cfg")), "COM1=/dev/ttyUSB3\n");
    const QStringList folders{current.path(), settings.path()};
    QCOMPARE(PortMap::FromFolders(folders).Resolve(QStringLiteral("COM1")),
             QStringLiteral("/dev/ttyUSB3"));

    // Once the current folder also has a file, that file alone decides: COM1 from the settings
    // file no longer resolves, because the two files are not merged.
    talvex::test::WriteFile(current.filePath(QStringLiteral("ports.cfg")), "COM2=/dev/ttyS4\n");
    const PortMap map = PortMap::FromFolders(folders);
    QCOMPARE(map.Resolve(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS4"));
    QCOMPARE(map.Resolve(QStringLiteral("COM1")), QString());
    QVERIFY(PortMap::ConfiguredDevices(folders) == (PortDevices{{2, "/dev/ttyS4"}}));
    // With no folders there is no file, and ConfiguredDevices returns a value that tests false.
    QVERIFY(!PortMap::ConfiguredDevices({}));
}

void TestPortMap::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");

    // Only COM1 to COM10 go through the map. A mapped port yields its device, while an unmapped or
    // out-of-range COM name yields an empty string. Any name not of the COMn form, even "./COM3",
    // passes through unchanged.
    QTest::newRow("named port") << "COM3"
                                << "/dev/ttyUSB1";
    QTest::newRow("port without device") << "COM4"
                                         << "";
    QTest::newRow("port 0") << "COM0"
                            << "";
    QTest::newRow("port 11") << "COM11"
                             << "";
    QTest::newRow("huge port number") << "COM99999999999"
                                      << "";
    QTest::newRow("path") << "/dev/pts/3"
                          << "/dev/pts/3";
    QTest::newRow("relative path") << "./COM3"
                                   << "./COM3";
}

void TestPortMap::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, device);
    const PortMap map = PortMap::FromEntries({{3, QStringLiteral("/dev/ttyUSB1")}});
    QCOMPARE(map.Resolve(name), device);
}

// Where the system names its ports (Windows), COMn is its own device, and
// the system's ports above COM10 can be chosen after COM1 to COM10.
void TestPortMap::systemNamedPorts()
{
    // The input mixes an unsorted order, a case duplicate, a name that is not COMn, and COM0,
    // COM256 and COM257 to test the bounds.
    const PortMap map = PortMap::FromSystemNames(
        {"COM15", "COM3", "CNCA0", "COM12", "com12", "COM256", "COM257", "COM0"});
    QCOMPARE(map.Resolve("COM3"), QStringLiteral("COM3"));
    // A system-named map resolves any COMn to itself, including COM40, which the system did not
    // list.
    QCOMPARE(map.Resolve("COM40"), QStringLiteral("COM40"));
    QCOMPARE(map.Resolve("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB0"));
    // The choosable ports are 1 to 10 plus the listed system ports above 10, sorted and
    // deduplicated: 15, 12, com12 and 256 give 12, 15 and 256. CNCA0, COM0 and COM257 are left
    // out.
    QCOMPARE(map.ChoosablePorts(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 256}));
    // A map built from entries offers only the ten ports COM1 to COM10.
    QCOMPARE(PortMap::FromEntries({{3, "/dev/ttyUSB1"}}).ChoosablePorts().size(), 10);
}

void TestPortMap::orderSerialDevices_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("ordered");

    // The rows show the family order ttyACM, ttyUSB, ttyAMA, then ttyS, with or without /dev/.
    // Within a family the numbers sort by value: 9 before 10, 007 before 8, and a 21-digit number
    // last without overflow.
    QTest::newRow("USB adapters first")
        << QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS1", "/dev/ttyACM0"}
        << QStringList{"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1"};
    QTest::newRow("numbers in natural order")
        << QStringList{"/dev/ttyS10", "/dev/ttyS2", "/dev/ttyUSB10", "/dev/ttyUSB9", "/dev/ttyS1"}
        << QStringList{"/dev/ttyUSB9", "/dev/ttyUSB10", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10"};
    QTest::newRow("bare names") << QStringList{"ttyS3", "ttyAMA0", "ttyUSB2"}
                                << QStringList{"ttyUSB2", "ttyAMA0", "ttyS3"};
    QTest::newRow("leading zeros and long numbers")
        << QStringList{"ttyS100000000000000000000", "ttyS007", "ttyS8"}
        << QStringList{"ttyS007", "ttyS8", "ttyS100000000000000000000"};
}

void TestPortMap::orderSerialDevices()
{
    QFETCH(QStringList, devices);
    QFETCH(QStringList, ordered);
    QCOMPARE(talvex::OrderSerialDevices(devices), ordered);
}

void TestPortMap::probeTellsWhyAPortCannotOpen()
{
    // A pseudo-terminal gives a real device that can be opened without serial hardware.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));

    // An empty device is reported as "no device" and a missing path as "no such file", each with
    // the "absent:" prefix.
    QCOMPARE(talvex::ProbePortDevice(1, QString()).detail, QStringLiteral("absent: no device"));
    QCOMPARE(talvex::ProbePortDevice(2, QStringLiteral("/dev/talvex-none")).detail,
             QStringLiteral("absent: no such file"));
    const PortStatus free = talvex::ProbePortDevice(3, terminal);
    QCOMPARE(free.state, PortStatus::State::Available);

    // While a QSerialPort holds the terminal open, probing the same path reports Busy.
    QSerialPort holder;
    holder.setPortName(terminal);
    QVERIFY(holder.open(QIODevice::ReadWrite));
    const PortStatus held = talvex::ProbePortDevice(3, terminal);
    QCOMPARE(held.state, PortStatus::State::Busy);
    QCOMPARE(held.detail, QStringLiteral("busy: in use by another program"));
    holder.close();
    ::close(master);
}

void TestPortMap::formatPortStatus()
{
    // Port 2 maps to a missing path, and port 4 to a path holding an escape sequence.
    const PortMap map = PortMap::FromEntries(
        {{2, QStringLiteral("/dev/talvex-none")}, {4, QStringLiteral("/dev/serial/tty\x1b[2J")}});
    const QStringList lines = talvex::FormatPortStatus(talvex::ProbeAllPorts(map));
    // ProbeAllPorts returns one status for each port from 1 to 10, so there are ten lines even
    // though only two ports are mapped.
    QCOMPARE(lines.size(), 10);
    // The device column is as wide as the longest device, the escaped one.
    QCOMPARE(lines[0], QStringLiteral("COM1   -                       absent: no device"));
    QCOMPARE(lines[1], QStringLiteral("COM2   /dev/talvex-none        absent: no such file"));
    QCOMPARE(lines[3], QStringLiteral("COM4   /dev/serial/tty\\x1b[2J  absent: no such file"));
    QVERIFY(lines[9].startsWith(QStringLiteral("COM10  -")));

    // When each device equals its COM name, as on a system that names its ports, the device column
    // is left out entirely.
    PortStatus com12;
    com12.port = 12;
    com12.device = "COM12";
    com12.detail = "busy: in use by another program";
    PortStatus com1 = com12;
    com1.port = 1;
    com1.device = "COM1";
    com1.detail = "available";
    QCOMPARE(talvex::FormatPortStatus({com1, com12}),
             (QStringList{"COM1   available", "COM12  busy: in use by another program"}));
}

// Every message names a port the same way, whatever the device path holds.
void TestPortMap::portLabel_data()
{
    // The rows show that port 0 gives the bare device, that an empty device gives just "COMn",
    // that a device equal to the COM name is not repeated, and that an escape character is written
    // out as \x1b.
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("label");

    QTest::newRow("COM name and device") << 2 << "/dev/ttyUSB0"
                                         << "COM2 (/dev/ttyUSB0)";
    QTest::newRow("device path") << 0 << "/dev/pts/7"
                                 << "/dev/pts/7";
    QTest::newRow("no device") << 3 << ""
                               << "COM3";
    QTest::newRow("system name") << 4 << "COM4"
                                 << "COM4";
    QTest::newRow("control characters") << 1 << "/dev/tty\x1b[2J"
                                        << "COM1 (/dev/tty\\x1b[2J)";
}

void TestPortMap::portLabel()
{
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(QString, label);
    QCOMPARE(talvex::PortLabel(port, device), label);
}

QTEST_GUILESS_MAIN(TestPortMap)
#include "test_portmap.moc"
