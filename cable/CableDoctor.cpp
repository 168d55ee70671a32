// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableDoctor.h"

#include "cable/CableDiagnosis.h"
#include "cable/ChipFamily.h"
#include "cable/SysfsDevices.h"
#include "link/PortMap.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace talvex {

namespace {

// Only paths under this folder are rebased onto a test root by CableSources::Located.
const QString kDevFolder = QStringLiteral("/dev/");
// Compared against both the node and its resolved target, so a link to a pseudo terminal is marked
// too.
const QString kPseudoTerminals = QStringLiteral("/dev/pts/");

CableDevice DeviceAt(const QString &node)
{
    CableDevice device;
    device.node = node;
    return device;
}

// Marks the device as USB and derives both the id text and the chip family from the same two
// numbers.
void SetUsbId(CableDevice &device, quint16 vendor, quint16 product)
{
    device.usb = true;
    device.usbId = UsbIdText(vendor, product);
    device.chip = ChipFamily(vendor, product);
}

#ifdef Q_OS_LINUX
CableDevice FromSysfs(const SysfsTty &tty)
{
    CableDevice device = DeviceAt(kDevFolder + tty.name);
    device.driver = tty.driver;
    device.devNumber = tty.devNumber;
    if (tty.usb) {
        SetUsbId(device, tty.usb->vendor, tty.usb->product);
        device.maker = tty.usb->maker;
        device.product = tty.usb->productName;
        device.serialNumber = tty.usb->serial;
    }
    return device;
}
#endif

// Qt's port information fills in what the adapter's own strings leave out,
// and only for the same adapter, so that a made-up tree keeps its own.
void FillFromPortInfo(CableDevice &device, const QSerialPortInfo &info)
{
    // Without both ids, the port information cannot be tied to an adapter, so nothing is taken
    // from it.
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
        return;
    const QString id = UsbIdText(info.vendorIdentifier(), info.productIdentifier());
    // When sysfs already gave a different id, this information belongs to some other adapter and
    // is ignored.
    if (device.usb && device.usbId != id)
        return;
    SetUsbId(device, info.vendorIdentifier(), info.productIdentifier());
    if (device.maker.isEmpty())
        device.maker = info.manufacturer();
    if (device.product.isEmpty())
        device.product = info.description();
    if (device.serialNumber.isEmpty())
        device.serialNumber = info.serialNumber();
}

// sysfs lists the serial devices on Linux, whatever tree it is given; Qt
// lists them elsewhere. USB adapters come first, as COM1, COM2 ... take them.
QList<CableDevice> ListDevices(const QList<SysfsTty> &ttys)
{
    // Queried once even on Linux, where it only fills in strings for nodes sysfs listed.
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    QList<CableDevice> devices;
#ifdef Q_OS_LINUX
    for (const SysfsTty &tty : ttys)
        devices.append(FromSysfs(tty));
#else
    Q_UNUSED(ttys);
    for (const QSerialPortInfo &info : infos)
        devices.append(DeviceAt(info.systemLocation()));
#endif
    for (CableDevice &device : devices) {
        for (const QSerialPortInfo &info : infos) {
            if (info.systemLocation() == device.node)
                FillFromPortInfo(device, info);
        }
    }
    QStringList nodes;
    for (const CableDevice &device : devices)
        nodes.append(device.node);
    const QStringList order = OrderSerialDevices(nodes);
    // Each device is placed by its node's position in the order. For example, [ttyUSB0, ttyS0]
    // puts the USB adapter first.
    std::sort(devices.begin(), devices.end(), [&](const CableDevice &a, const CableDevice &b) {
        return order.indexOf(a.node) < order.indexOf(b.node);
    });
    return devices;
}

CableDevice *FindDevice(QList<CableDevice> &devices, const QString &path,
                        const CableSources &sources)
{
    // A canonical path lets a link such as a by-id name match the node it points to. It is empty
    // when the file cannot be resolved, and then only an exact name matches.
    const QString target = QFileInfo(sources.Located(path)).canonicalFilePath();
    for (CableDevice &device : devices) {
        if (device.node == path ||
            (!target.isEmpty() &&
             QFileInfo(sources.Located(device.node)).canonicalFilePath() == target))
            return &device;
    }
    return nullptr;
}

// The COMn of each device, as PortMap resolves them: by ports.cfg when there
// is one (a device it names that is not in the list joins it), else by the
// order of the list; where the system names its ports, by their own names.
void MapComPorts(QList<CableDevice> &devices, const CableSources &sources)
{
    // No value means there is no ports.cfg, and numbering falls back to list order.
    const std::optional<QMap<int, QString>> configured =
        PortMap::ConfiguredDevices(sources.portsFolders);
    if (!configured) {
        // A node named COMn keeps n. Other nodes for which PortNumber gives a negative value take
        // numbers from kFirstPort up, in list order. Past kLastPort, the rest stay unnumbered.
        int next = kFirstPort;
        for (CableDevice &device : devices) {
            if (const int named = ComPortNumber(device.node))
                device.comPort = named;
            else if (PortNumber(device.node) < 0 && next <= kLastPort)
                device.comPort = next++;
        }
        return;
    }
    // QMap iterates by key, so lower COM numbers claim devices first. A device already given a
    // number keeps its first one.
    for (auto entry = configured->cbegin(); entry != configured->cend(); ++entry) {
        CableDevice *device = FindDevice(devices, entry.value(), sources);
        if (!device) {
            // A configured device missing from the list is added at its end. It is examined later
            // like the rest.
            devices.append(DeviceAt(entry.value()));
            device = &devices.last();
        }
        if (device->comPort == 0) {
            device->comPort = entry.key();
            device->mappedByConfig = true;
        }
    }
}

void JudgeOpening(CableDevice &device, const CableSources &sources, const QString &location)
{
    using State = PortStatus::State;
    // A file known not to exist is reported as absent before any probe is tried.
    if (device.fileKnown && !device.file.exists) {
        device.openState = State::Absent;
        device.openDetail = QStringLiteral("absent: no such file");
        return;
    }
    // The probe is used when the file is a character device or its kind is unknown. A regular file
    // in a made-up tree skips it and is judged by permissions alone.
    if (sources.probe && (!device.fileKnown || device.file.characterDevice)) {
        const PortStatus status = sources.probe(location);
        device.openState = status.state;
        device.openDetail = status.detail;
        return;
    }
    // Without a probe, only the permission bits are judged. Otherwise openState keeps its default.
    if (device.fileKnown && !device.file.LetsOpen(sources.user)) {
        device.openState = State::PermissionDenied;
        device.openDetail = QStringLiteral("permission denied");
    }
}

void ExamineDevice(CableDevice &device, const CableSources &sources, const ProcessTable &processes,
                   const UdevFacts &udev)
{
    const QString location = sources.Located(device.node);
    const QString target = QFileInfo(location).canonicalFilePath();
#ifdef Q_OS_UNIX
    // File facts are read only on Unix. Elsewhere, fileKnown stays false and JudgeOpening goes
    // straight to the probe.
    device.fileKnown = true;
    device.file = ReadDeviceFile(location);
#endif
    device.pseudoTerminal =
        device.node.startsWith(kPseudoTerminals) || target.startsWith(kPseudoTerminals);
    // Processes are matched by both the node and its target, so one holding the port under another
    // name still counts.
    device.holders = processes.Holders({device.node, target});
    device.modemManagerIgnores = udev.ModemManagerIgnores(device.devNumber);
    JudgeOpening(device, sources, location);
}

QList<UsbAdapter> AdaptersWithoutDevice(const QList<SysfsUsb> &usbDevices,
                                        const QList<SysfsTty> &ttys)
{
    QList<UsbAdapter> adapters;
    for (const SysfsUsb &usb : usbDevices) {
        const QString chip = ChipFamily(usb.vendor, usb.product);
        // An adapter has a serial device when some tty's USB path equals its own. Only adapters
        // with a known chip family are reported.
        const bool hasTty = std::any_of(ttys.begin(), ttys.end(), [&](const SysfsTty &tty) {
            return tty.usb && tty.usb->path == usb.path;
        });
        if (!chip.isEmpty() && !hasTty)
            adapters.append({UsbIdText(usb.vendor, usb.product), chip});
    }
    return adapters;
}

// The first brltty rule that claims each adapter's id.
QHash<QString, RuleClaim> BrlttyClaims(const UdevFacts &udev, const QStringList &usbIds)
{
    QHash<QString, RuleClaim> claims;
    for (const QString &id : usbIds) {
        // The id "vvvv:pppp" is split at the colon and read as hex. A part that does not parse
        // gives 0.
        const QList<RuleClaim> found =
            udev.BrlttyClaims(quint16(id.section(u':', 0, 0).toUInt(nullptr, 16)),
                              quint16(id.section(u':', 1, 1).toUInt(nullptr, 16)));
        if (!found.isEmpty())
            claims.insert(id, found.first());
    }
    return claims;
}

} // namespace

QString CableSources::Located(const QString &path) const
{
    // Example: root "/tmp/t" turns "/dev/ttyUSB0" into "/tmp/t/dev/ttyUSB0". Dropping the leading
    // slash lets filePath join the two.
    if (!path.startsWith(kDevFolder) || QDir::cleanPath(root) == QLatin1String("/"))
        return path;
    return QDir(root).filePath(path.mid(1));
}

CableReport ExamineCables(const CableSources &sources)
{
    const QList<SysfsTty> ttys = ReadSysfsTtys(sources.sysfs);
    QList<CableDevice> devices = ListDevices(ttys);
    // Mapping runs before the examination loop, so devices added from ports.cfg are examined too.
    MapComPorts(devices, sources);
    const ProcessTable processes = ProcessTable::Read(sources.proc);
    const UdevFacts udev(sources.root);
    QStringList usbIds;
    for (CableDevice &device : devices) {
        ExamineDevice(device, sources, processes, udev);
        if (device.usb)
            usbIds.append(device.usbId);
    }
    CableFacts facts;
    facts.user = sources.user;
    facts.brlttyRuns = processes.Runs(QStringLiteral("brltty"));
    facts.modemManagerRuns = processes.Runs(QStringLiteral("ModemManager"));
    facts.adaptersWithoutDevice = AdaptersWithoutDevice(ReadUsbDevices(sources.sysfs), ttys);
    for (const UsbAdapter &adapter : facts.adaptersWithoutDevice)
        usbIds.append(adapter.usbId);
    // Devices and adapters can share an id. Removing duplicates looks each one up only once.
    usbIds.removeDuplicates();
    facts.brlttyClaims = BrlttyClaims(udev, usbIds);
    return Diagnose(std::move(devices), facts);
}

} // namespace talvex
