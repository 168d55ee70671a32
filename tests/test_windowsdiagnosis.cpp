// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableTexts.h"
#include "cable/ChipFamily.h"
#include "cable/WindowsDiagnosis.h"

#include <QHash>
#include <QTest>

using namespace talvex;

namespace {

using State = PortStatus::State;
using PortStates = QHash<QString, State>;

// usbInstanceId is filled only for ids starting "USB\"; others, such as FTDIBUS ids, need it set
// by hand, as ftdiPort does.
WindowsDevice Device(const QString &instanceId, const QString &port = {}, int problem = 0)
{
    WindowsDevice device;
    device.instanceId = instanceId;
    device.usbInstanceId = instanceId.startsWith("USB\\") ? instanceId : QString();
    device.portName = port;
    device.problemCode = problem;
    return device;
}

WindowsDevice Ch340(const QString &port, int problem = 0)
{
    // The instance id's last part holds '&', so the report shows no serial number, only "-".
    WindowsDevice device = Device("USB\\VID_1A86&PID_7523\\5&1A2B3C&0&2", port, problem);
    device.maker = "wch.cn";
    device.product = "USB-SERIAL CH340";
    device.service = "CH341SER_A64";
    device.driverVersion = "3.8.2023.2";
    return device;
}

// What a port's opening says, as the system's serial device says it.
PortStatus Opening(State state)
{
    // State::Failed has no entry and gets an empty detail; report opens any port missing from a
    // row's table as Failed.
    static const QHash<State, QString> details = {
        {State::Available, "available"},
        {State::Absent, "absent: no such port"},
        {State::Busy, "busy: in use by another program"},
    };
    PortStatus status;
    status.state = state;
    status.detail = details.value(state);
    return status;
}

// Heading and fixed lines shared by the expected reports.
const QString kProblems = "Problems and fixes:";
const QString kDevices = "Serial devices:";
const QString kNoDevice = "No serial device was found.";
const QString kNoDetails = "  No USB details: the system's device list does not show this port.";

} // namespace

// Lets QTest carry the device list as a data column.
Q_DECLARE_METATYPE(QList<talvex::WindowsDevice>)

class TestWindowsDiagnosis : public QObject
{
    Q_OBJECT

private slots:
    void usbInstanceIds_data();
    void usbInstanceIds();
    void report_data();
    void report();
};

void TestWindowsDiagnosis::usbInstanceIds_data()
{
    QTest::addColumn<QString>("instanceId");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("usbId");
    QTest::addColumn<QString>("serialNumber");

    // The vendor and product become lower-case "vvvv:pppp". The last part is the serial number
    // unless it holds '&'.
    QTest::newRow("serial number") << "USB\\VID_10C4&PID_EA60\\0001" << true << "10c4:ea60"
                                   << "0001";
    QTest::newRow("made-up id") << "USB\\VID_067B&PID_2303\\5&2C3A1B&0&1" << true << "067b:2303"
                                << "";
    // An "&MI_" interface suffix after the product id is ignored.
    QTest::newRow("interface of a composite device")
        << "USB\\VID_2341&PID_0043&MI_00\\6&1A2B&0&0000" << true << "2341:0043"
        << "";
    QTest::newRow("any case") << "usb\\vid_1a86&pid_7523\\abc" << true << "1a86:7523"
                              << "abc";
    // Only a USB prefix, in any case, is parsed. A three-digit VID makes the id invalid, and an
    // invalid id gives no serial number.
    QTest::newRow("FTDI's bus driver")
        << "FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000" << false << ""
        << "";
    QTest::newRow("built-in port") << "ACPI\\PNP0501\\1" << false << ""
                                   << "";
    QTest::newRow("id too short") << "USB\\VID_10C&PID_EA60\\1" << false << ""
                                  << "";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestWindowsDiagnosis::usbInstanceIds()
{
    QFETCH(QString, instanceId);
    QFETCH(bool, valid);
    QFETCH(QString, usbId);
    QFETCH(QString, serialNumber);
    const UsbInstance usb = ParseUsbInstanceId(instanceId);
    QCOMPARE(usb.valid, valid);
    if (valid)
        QCOMPARE(UsbIdText(usb.vendor, usb.product), usbId);
    QCOMPARE(usb.serialNumber, serialNumber);
}

// What the registry and the device list say → the report, as the cable
// check prints it.
void TestWindowsDiagnosis::report_data()
{
    // Each row gives the registry's port names, the device list, how each port opens, and the
    // expected lines and usability. In every row, usable holds exactly when some port opens as
    // available.
    QTest::addColumn<QStringList>("systemPorts");
    QTest::addColumn<QList<WindowsDevice>>("devices");
    QTest::addColumn<PortStates>("opening");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("usable");

    // Wine lists its ports in the registry, and no device at all.
    QTest::newRow("ports without device details")
        << QStringList{"COM1", "COM2"} << QList<WindowsDevice>()
        << PortStates{{"COM1", State::Available}, {"COM2", State::Absent}}
        << QStringList{kDevices,
                       "COM1",
                       kNoDetails,
                       "  You can open it.",
                       "COM2",
                       kNoDetails,
                       "  There is no port COM2.",
                       "",
                       kProblems,
                       "- There is no port COM2."}
        << true;

    // A port in use is listed as a problem; with no other port, the report is not usable.
    QTest::newRow("adapter busy")
        << QStringList{"COM3"} << QList<WindowsDevice>{Ch340("COM3")}
        << PortStates{{"COM3", State::Busy}}
        << QStringList{kDevices,
                       "COM3",
                       "  USB id 1a86:7523  maker wch.cn  product USB-SERIAL CH340  serial number "
                       "-",
                       "  Chip CH340/CH341  kernel driver CH341SER_A64 3.8.2023.2",
                       "  COM3 is in use by another program.",
                       "",
                       kProblems,
                       "- COM3 is in use by another program."}
        << false;

    // A port whose driver did not start is missing from the registry's
    // list; the device list still has it, and it is not opened.
    WindowsDevice pl2303 = Device("USB\\VID_067B&PID_2303\\5&2C3A1B&0&1", "COM4", 10);
    pl2303.maker = "Prolific";
    pl2303.service = "Ser2pl64";
    pl2303.driverVersion = "3.8.39.0";
    // Problem code 10 on a PL2303 gets the older-driver advice. The same code on another chip, in
    // a later row, gets only a generic fix.
    QTest::newRow("old PL2303 refused by its driver")
        << QStringList() << QList<WindowsDevice>{pl2303} << PortStates()
        << QStringList{kDevices,
                       "COM4",
                       "  USB id 067b:2303  maker Prolific  product -  serial number -",
                       "  Chip PL2303  kernel driver Ser2pl64 3.8.39.0",
                       "  COM4 cannot be opened: Windows problem code 10",
                       "",
                       kProblems,
                       "- Windows could not start COM4 (PL2303 067b:2303): problem code 10. "
                       "Prolific's current drivers refuse old and imitation PL2303 chips. "
                       "Fix: install Prolific's older driver 3.3.2.102 for these chips. "
                       "Then in Device Manager: Update driver > Browse > Let me pick it."}
        << false;

    // An unknown USB device without a driver (a camera) is none of the
    // cable check's business.
    QTest::newRow("adapter without a driver")
        << QStringList()
        << QList<WindowsDevice>{Device("USB\\VID_0403&PID_6001\\A50285BI", {}, 28),
                                Device("USB\\VID_046D&PID_0825\\1234", {}, 28)}
        << PortStates()
        << QStringList{kNoDevice, "", kProblems,
                       "- FTDI 0403:6001 has no driver: Windows problem code 28. "
                       "Install the FTDI VCP driver then plug the cable in again."}
        << false;

    QTest::newRow("other chip refused by its driver")
        << QStringList() << QList<WindowsDevice>{Device("USB\\VID_10C4&PID_EA60\\0001", {}, 10)}
        << PortStates()
        << QStringList{kNoDevice, "", kProblems,
                       "- Windows could not start CP210x 10c4:ea60: problem code 10. "
                       "Plug the cable in again; if that fails reinstall its driver."}
        << false;

    // A problem code with no advice of its own points to Device Manager.
    QTest::newRow("other problem code")
        << QStringList() << QList<WindowsDevice>{Ch340("COM7", 22)} << PortStates()
        << QStringList{kDevices,
                       "COM7",
                       "  USB id 1a86:7523  maker wch.cn  product USB-SERIAL CH340  serial number "
                       "-",
                       "  Chip CH340/CH341  kernel driver CH341SER_A64 3.8.2023.2",
                       "  COM7 cannot be opened: Windows problem code 22",
                       "",
                       kProblems,
                       "- Windows reports problem code 22 for COM7 (CH340/CH341 1a86:7523): see "
                       "it in Device Manager."}
        << false;

    // FTDI's port is a child of its USB device; the USB device itself is
    // then no adapter without a port. Ports come in number order.
    WindowsDevice ftdiPort = Device("FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000", "COM10");
    ftdiPort.usbInstanceId = "USB\\VID_0403&PID_6001\\A50285BI";
    ftdiPort.maker = "FTDI";
    ftdiPort.product = "FT232R USB UART";
    ftdiPort.service = "FTSER2K";
    // The FTDI serial number A50285BI comes from usbInstanceId, not the FTDIBUS id. With both
    // ports open, the report ends "No problem found.".
    QTest::newRow("serial numbers and FTDI's bus driver")
        << QStringList{"COM10", "COM9"}
        << QList<WindowsDevice>{ftdiPort, Device("USB\\VID_0403&PID_6001\\A50285BI"),
                                Device("USB\\VID_10C4&PID_EA60\\0001", "COM9")}
        << PortStates{{"COM9", State::Available}, {"COM10", State::Available}}
        << QStringList{kDevices,
                       "COM9",
                       "  USB id 10c4:ea60  maker -  product -  serial number 0001",
                       "  Chip CP210x  kernel driver unknown",
                       "  You can open it.",
                       "COM10",
                       "  USB id 0403:6001  maker FTDI  product FT232R USB UART  serial number "
                       "A50285BI",
                       "  Chip FTDI  kernel driver FTSER2K",
                       "  You can open it.",
                       "",
                       "No problem found."}
        << true;

    // A driver of a USB library in place of the serial one gives no port.
    QTest::newRow("adapter without a port")
        << QStringList() << QList<WindowsDevice>{Device("USB\\VID_1A86&PID_7523\\5&1&0&3")}
        << PortStates()
        << QStringList{kNoDevice, "", kProblems,
                       "- Adapter CH340/CH341 (1a86:7523) is plugged in but has no serial device."}
        << false;

    // An ACPI id is not a USB device, so the report says "Not a USB adapter" and shows no chip,
    // only the service.
    WindowsDevice builtIn = Device("ACPI\\PNP0501\\1", "COM1");
    builtIn.service = "Serial";
    QTest::newRow("built-in port") << QStringList{"COM1"} << QList<WindowsDevice>{builtIn}
                                   << PortStates{{"COM1", State::Available}}
                                   << QStringList{kDevices,
                                                  "COM1",
                                                  "  Not a USB adapter",
                                                  "  Chip -  kernel driver Serial",
                                                  "  You can open it.",
                                                  "",
                                                  "No problem found."}
                                   << true;

    // No port and no device is still a problem, and the report is not usable.
    QTest::newRow("nothing at all")
        << QStringList() << QList<WindowsDevice>() << PortStates()
        << QStringList{kNoDevice, "", kProblems,
                       "- No USB-serial adapter is present: check the cable and its driver."}
        << false;
}

void TestWindowsDiagnosis::report()
{
    QFETCH(QStringList, systemPorts);
    QFETCH(QList<WindowsDevice>, devices);
    QFETCH(PortStates, opening);
    QFETCH(QStringList, lines);
    QFETCH(bool, usable);

    QStringList probed;
    // The callback records each port it is asked to open; ports absent from the row's table open
    // as Failed.
    const CableReport report = DiagnoseWindows({systemPorts, devices}, [&](const QString &port) {
        probed.append(port);
        return Opening(opening.value(port, State::Failed));
    });
    QCOMPARE(CableReportLines(report, EnglishTexts()), lines);
    QCOMPARE(report.Usable(), usable);
    // Only the ports whose driver runs are opened, each once.
    QStringList expected = opening.keys();
    // Both lists are sorted because QHash keys come in no set order; only the set of ports, each
    // once, matters.
    expected.sort();
    probed.sort();
    QCOMPARE(probed, expected);
}

QTEST_GUILESS_MAIN(TestWindowsDiagnosis)
#include "test_windowsdiagnosis.moc"
