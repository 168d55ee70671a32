// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/SysfsDevices.h"

#include "data/FileInput.h"

#include <QDir>
#include <QFileInfo>

namespace talvex {

namespace {

// A sysfs attribute is at most a page.
constexpr qint64 kLongestValue = 4096;

QString ReadValue(const QString &path)
{
    // Reads at most a page and trims the trailing newline; a missing or unreadable attribute gives
    // an empty string.
    const std::optional<QByteArray> value = ReadRegularFile(path, kLongestValue);
    return value ? QString::fromUtf8(*value).trimmed() : QString();
}

quint16 ReadHex(const QString &path)
{
    // Parses hex text such as "1a86"; text that is not hex gives 0, and the value is cut to 16
    // bits.
    return quint16(ReadValue(path).toUInt(nullptr, 16));
}

std::optional<SysfsUsb> ReadUsb(const QString &folder)
{
    const QDir dir(folder);
    // A folder lacking either id file is not taken as a USB device; the name, maker and serial may
    // still be empty.
    if (!dir.exists(QStringLiteral("idVendor")) || !dir.exists(QStringLiteral("idProduct")))
        return std::nullopt;
    SysfsUsb usb;
    usb.path = folder;
    usb.vendor = ReadHex(dir.filePath(QStringLiteral("idVendor")));
    usb.product = ReadHex(dir.filePath(QStringLiteral("idProduct")));
    usb.maker = ReadValue(dir.filePath(QStringLiteral("manufacturer")));
    usb.productName = ReadValue(dir.filePath(QStringLiteral("product")));
    usb.serial = ReadValue(dir.filePath(QStringLiteral("serial")));
    return usb;
}

// The USB device a port belongs to is the nearest folder above it with a
// vendor id; the search stays inside the tree.
std::optional<SysfsUsb> UsbAbove(const QString &deviceFolder, const QString &treeRoot)
{
    QString folder = deviceFolder;
    // Climbs one folder at a time and stops at the first folder not below treeRoot, returning
    // nothing if no folder on the way had ids.
    while (folder.startsWith(treeRoot + u'/')) {
        if (std::optional<SysfsUsb> usb = ReadUsb(folder))
            return usb;
        // The parent folder of the current one.
        folder = QFileInfo(folder).path();
    }
    return std::nullopt;
}

bool IsUnknownSerialPort(const QString &ttyFolder)
{
    const QString type = ttyFolder + QStringLiteral("/type");
    // A tty is skipped only when its type file exists and reads "0"; a tty without a type file is
    // kept.
    return QFileInfo::exists(type) && ReadValue(type) == QLatin1String("0");
}

} // namespace

QList<SysfsTty> ReadSysfsTtys(const QString &sysfsRoot)
{
    // Made canonical because the device folders are canonical too; otherwise UsbAbove's prefix
    // test would fail for a root given through a link or as a relative path.
    const QString treeRoot = QFileInfo(sysfsRoot).canonicalFilePath();
    const QDir ttyClass(sysfsRoot + QStringLiteral("/class/tty"));
    QList<SysfsTty> ttys;
    for (const QString &name : ttyClass.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = ttyClass.filePath(name);
        const QFileInfo device(folder + QStringLiteral("/device"));
        // Ttys without a device link are skipped, as are those IsUnknownSerialPort picks out.
        if (!device.exists() || IsUnknownSerialPort(folder))
            continue;
        const QString deviceFolder = device.canonicalFilePath();
        SysfsTty tty;
        tty.name = name;
        // The driver is the last part of the driver link's target; with no link, the name is
        // empty.
        tty.driver = QFileInfo(QFileInfo(deviceFolder + QStringLiteral("/driver")).symLinkTarget())
                         .fileName();
        // The dev attribute as text, such as "188:0".
        tty.devNumber = ReadValue(folder + QStringLiteral("/dev"));
        // Left empty for a port with no USB device above it inside the tree.
        tty.usb = UsbAbove(deviceFolder, treeRoot);
        ttys.append(tty);
    }
    return ttys;
}

QList<SysfsUsb> ReadUsbDevices(const QString &sysfsRoot)
{
    const QDir devices(sysfsRoot + QStringLiteral("/bus/usb/devices"));
    QList<SysfsUsb> found;
    for (const QString &name : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Each entry is resolved to its real folder, so path matches the canonical form UsbAbove
        // reports; folders without both ids are left out.
        if (std::optional<SysfsUsb> usb =
                ReadUsb(QFileInfo(devices.filePath(name)).canonicalFilePath()))
            found.append(*usb);
    }
    return found;
}

} // namespace talvex
