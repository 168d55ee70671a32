// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/WindowsDiagnosis.h"

#include "cable/ChipFamily.h"
#include "link/PortMap.h"

#include <QRegularExpression>

#include <algorithm>

namespace talvex {

namespace {

using Kind = CableProblem::Kind;
using State = PortStatus::State;

// A USB device's instance id: the bus, the ids (an interface of a composite
// device adds "&MI_nn"), then the serial number or a made-up id.
const QRegularExpression
    kUsbInstance(QStringLiteral("^USB\\\\VID_([0-9A-F]{4})&PID_([0-9A-F]{4})[^\\\\]*\\\\(.*)$"),
                 QRegularExpression::CaseInsensitiveOption);

// Returns the first device whose COM port matches in any case. It returns nullptr when the device
// list has no entry for the port, which PortDevice records as noDeviceDetails.
const WindowsDevice *DeviceWithPort(const QList<WindowsDevice> &devices, const QString &port)
{
    for (const WindowsDevice &device : devices) {
        if (device.portName.compare(port, Qt::CaseInsensitive) == 0)
            return &device;
    }
    return nullptr;
}

// The registry's ports, and those the device list names that did not start.
QStringList AllPorts(const WindowsCableFacts &facts)
{
    // Registry ports come first. A device list port is added only when no registry name matches it
    // case-insensitively, so each port appears once before OrderSerialDevices orders the list.
    QStringList ports = facts.systemPorts;
    for (const WindowsDevice &device : facts.devices) {
        if (!device.portName.isEmpty() && !ports.contains(device.portName, Qt::CaseInsensitive))
            ports.append(device.portName);
    }
    return OrderSerialDevices(ports);
}

QString ChipOf(const UsbInstance &usb)
{
    // Empty for a device not on USB. Otherwise it is whatever ChipFamily gives for the ids, where
    // empty means an adapter the check does not know.
    return usb.valid ? ChipFamily(usb.vendor, usb.product) : QString();
}

void Describe(CableDevice &port, const WindowsDevice &device)
{
    const UsbInstance usb = ParseUsbInstanceId(device.usbInstanceId);
    // The USB fields are set only when the USB instance id parses; a port not on USB leaves them
    // unset.
    if (usb.valid) {
        port.usb = true;
        port.usbId = UsbIdText(usb.vendor, usb.product);
        port.chip = ChipOf(usb);
        port.serialNumber = usb.serialNumber;
    }
    port.maker = device.maker;
    port.product = device.product;
    // Joined and trimmed so a missing half leaves no stray space. "Ser2pl64" with no version gives
    // "Ser2pl64", and no driver at all gives an empty text.
    port.driver = QStringList{device.service, device.driverVersion}.join(u' ').trimmed();
}

// A device with a problem code does not open: its driver does not run it.
CableDevice PortDevice(const QString &name, const WindowsDevice *device,
                       const std::function<PortStatus(const QString &)> &probe)
{
    CableDevice port;
    port.node = name;
    port.comPort = ComPortNumber(name, kLastWindowsPort);
    port.namedBySystem = true;
    port.noDeviceDetails = device == nullptr;
    if (device)
        Describe(port, *device);
    // A device with a problem code is marked failed without calling probe, so such a port is never
    // opened.
    if (device && device->problemCode != 0) {
        port.openState = State::Failed;
        port.openDetail = QStringLiteral("Windows problem code %1").arg(device->problemCode);
    } else {
        const PortStatus status = probe(name);
        port.openState = status.state;
        port.openDetail = status.detail;
    }
    return port;
}

CableProblem DeviceListProblem(const WindowsDevice &device)
{
    const UsbInstance usb = ParseUsbInstanceId(device.usbInstanceId);
    CableProblem problem;
    // Code 28 means no driver and code 10 a driver that refused the device; any other nonzero code
    // is a general device problem.
    switch (device.problemCode) {
    case kProblemNoDriver:
        problem.kind = Kind::NoDriver;
        break;
    case kProblemDriverRefused:
        problem.kind = Kind::DriverRefused;
        break;
    default:
        problem.kind = Kind::DeviceProblem;
        break;
    }
    problem.problemCode = device.problemCode;
    if (usb.valid) {
        problem.usbId = UsbIdText(usb.vendor, usb.product);
        problem.chip = ChipOf(usb);
        problem.neededDriver = WindowsDriver(problem.chip);
    }
    // The problem is named by the COM port when there is one, else by the USB id.
    problem.device = device.portName.isEmpty() ? problem.usbId : device.portName;
    return problem;
}

CableProblem PortProblem(const CableDevice &port)
{
    CableProblem problem;
    problem.kind = Kind::CannotOpen;
    problem.device = port.node;
    problem.state = port.openState;
    problem.detail = port.openDetail;
    return problem;
}

bool SharesUsbDevice(const QList<WindowsDevice> &devices, const WindowsDevice &device)
{
    return std::any_of(devices.begin(), devices.end(), [&](const WindowsDevice &other) {
        // Entries are compared by address to skip the device itself. Another entry with the same
        // USB device, such as a whole device and its interface or the port a bus driver made,
        // means the adapter did become another device.
        return &other != &device && other.usbInstanceId == device.usbInstanceId;
    });
}

// A known adapter that is not a port: without a driver, refused by it, or
// with a driver that gives it no COM port (a USB library's driver in place
// of the serial one). Unknown USB devices are no business of the cable check.
void AdapterProblems(const QList<WindowsDevice> &devices, QList<CableProblem> &problems)
{
    for (const WindowsDevice &device : devices) {
        const UsbInstance usb = ParseUsbInstanceId(device.usbInstanceId);
        // Devices with a port were already judged in DiagnoseWindows' port loop, so skipping them
        // here keeps each fault from being reported twice. Unknown chips are skipped as well.
        if (!device.portName.isEmpty() || ChipOf(usb).isEmpty())
            continue;
        // A problem code gives NoDriver, DriverRefused or DeviceProblem through DeviceListProblem.
        // Without one, the adapter is reported only if no other entry shares its USB device.
        if (device.problemCode != 0) {
            problems.append(DeviceListProblem(device));
        } else if (!SharesUsbDevice(devices, device)) {
            CableProblem problem;
            problem.kind = Kind::AdapterWithoutDevice;
            problem.usbId = UsbIdText(usb.vendor, usb.product);
            problem.device = problem.usbId;
            problem.chip = ChipOf(usb);
            problems.append(problem);
        }
    }
}

bool AnyKnownAdapter(const QList<WindowsDevice> &devices)
{
    return std::any_of(devices.begin(), devices.end(), [](const WindowsDevice &device) {
        return !ChipOf(ParseUsbInstanceId(device.usbInstanceId)).isEmpty();
    });
}

} // namespace

UsbInstance ParseUsbInstanceId(const QString &instanceId)
{
    const QRegularExpressionMatch match = kUsbInstance.match(instanceId);
    UsbInstance usb;
    if (!match.hasMatch())
        return usb;
    usb.valid = true;
    // "USB\VID_10C4&PID_EA60\0001" gives vendor 0x10C4, product 0xEA60 and serial "0001". The
    // pattern already requires four hex digits per id, so these conversions see valid hex.
    usb.vendor = quint16(match.capturedView(1).toUInt(nullptr, 16));
    usb.product = quint16(match.capturedView(2).toUInt(nullptr, 16));
    const QString serial = match.captured(3);
    // A made-up id such as "5&2C3A1B&0&1" holds '&' and gives no serial number.
    if (!serial.contains(u'&') && !serial.contains(u'\\'))
        usb.serialNumber = serial;
    return usb;
}

CableReport DiagnoseWindows(const WindowsCableFacts &facts,
                            const std::function<PortStatus(const QString &)> &probe)
{
    CableReport report;
    for (const QString &name : AllPorts(facts)) {
        const WindowsDevice *device = DeviceWithPort(facts.devices, name);
        report.devices.append(PortDevice(name, device, probe));
        // A port whose device has a problem code is reported with the device list's reason, not as
        // CannotOpen. Otherwise, any state other than Available becomes a CannotOpen problem.
        if (device && device->problemCode != 0)
            report.problems.append(DeviceListProblem(*device));
        else if (report.devices.last().openState != State::Available)
            report.problems.append(PortProblem(report.devices.last()));
    }
    AdapterProblems(facts.devices, report.problems);
    // NoAdapter is added only when neither the device list nor any port shows a known or USB
    // adapter, and the report is not usable.
    const bool anyAdapter = AnyKnownAdapter(facts.devices) ||
                            std::any_of(report.devices.begin(), report.devices.end(),
                                        [](const CableDevice &port) { return port.usb; });
    if (!anyAdapter && !report.Usable()) {
        CableProblem none;
        none.kind = Kind::NoAdapter;
        report.problems.append(none);
    }
    return report;
}

} // namespace talvex
