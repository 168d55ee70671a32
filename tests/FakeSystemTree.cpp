// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/FakeSystemTree.h"

#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace talvex::test {

namespace {

QString Hex4(quint16 value)
{
    // Four lower-case hex digits with leading zeros: 0x403 becomes "0403".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

QString FakeSystemTree::DeviceFile(const QString &name) const
{
    return m_dir.filePath(QStringLiteral("dev/") + name);
}

QString FakeSystemTree::Make(const QString &path)
{
    // Makes the folder and its parents below the temporary root; on failure the test is marked
    // failed, but the path is still returned.
    const QString full = m_dir.filePath(path);
    if (!QDir().mkpath(full))
        QTest::qFail(qPrintable("cannot make " + full), __FILE__, __LINE__);
    return full;
}

void FakeSystemTree::Write(const QString &path, const QString &text)
{
    // Creates the file's folder first, so a nested path like proc/12/comm can be written in one
    // call.
    Make(QFileInfo(path).path());
    WriteFile(m_dir.filePath(path), text.toUtf8());
}

// Relative, as sysfs's own links are, so the tree works wherever it lies.
void FakeSystemTree::Link(const QString &target, const QString &link)
{
    const QString linkFolder = Make(QFileInfo(link).path());
    // For target "sys/devices/x" and link "sys/class/tty/ttyUSB0", the link folder is
    // sys/class/tty and the stored target is "../../devices/x".
    const QString relative = QDir(linkFolder).relativeFilePath(m_dir.filePath(target));
    if (!QFile::link(relative, m_dir.filePath(link)))
        QTest::qFail(qPrintable("cannot link " + link), __FILE__, __LINE__);
}

void FakeSystemTree::AddDeviceFile(const QString &name, QFileDevice::Permissions mode)
{
    // Device files are empty regular files; only their name and permissions carry meaning.
    Write(QStringLiteral("dev/") + name, QString());
    QFile::setPermissions(DeviceFile(name), mode);
}

// The tty's own folder holds its number and a link to the device it serves.
void FakeSystemTree::AddTty(const QString &name, const QString &ttyFolder, const QString &devNumber)
{
    // The dev file holds the "major:minor" number plus a newline.
    Write(ttyFolder + QStringLiteral("/dev"), devNumber + u'\n');
    Link(ttyFolder, QStringLiteral("sys/class/tty/") + name);
}

void FakeSystemTree::AddAdapter(const Adapter &adapter)
{
    // The counter numbers ports from 1: the first adapter sits on 1-1, the second on 1-2.
    const QString port = QStringLiteral("1-%1").arg(++m_adapters);
    const QString usb = QStringLiteral("sys/devices/pci0000:00/0000:00:14.0/usb1/") + port;
    Write(usb + QStringLiteral("/idVendor"), Hex4(adapter.vendor) + u'\n');
    Write(usb + QStringLiteral("/idProduct"), Hex4(adapter.product) + u'\n');
    if (!adapter.maker.isEmpty())
        Write(usb + QStringLiteral("/manufacturer"), adapter.maker + u'\n');
    if (!adapter.productName.isEmpty())
        Write(usb + QStringLiteral("/product"), adapter.productName + u'\n');
    if (!adapter.serial.isEmpty())
        Write(usb + QStringLiteral("/serial"), adapter.serial + u'\n');
    Link(usb, QStringLiteral("sys/bus/usb/devices/") + port);
    // For the first adapter this is usb1/1-1/1-1:1.0, which is made even when no tty follows.
    const QString interface = usb + u'/' + port + QStringLiteral(":1.0");
    Make(interface);
    if (!adapter.withTty)
        return;
    // ttyUSB ports are devices of their own below the interface; ttyACM
    // serves the interface itself.
    const bool acm = adapter.tty.startsWith(QLatin1String("ttyACM"));
    // ttyUSB0 gets its own folder below the interface, which holds its driver link; ttyACM0 puts
    // the driver link on the interface itself.
    const QString served = acm ? interface : interface + u'/' + adapter.tty;
    const QString drivers = acm ? QStringLiteral("sys/bus/usb/drivers/")
                                : QStringLiteral("sys/bus/usb-serial/drivers/");
    Make(drivers + adapter.driver);
    Link(drivers + adapter.driver, served + QStringLiteral("/driver"));
    const QString ttyFolder = served + QStringLiteral("/tty/") + adapter.tty;
    // Together with the sys/class/tty link made in AddTty, this lets sys/class/tty/NAME/device
    // lead back to the served device.
    Link(served, ttyFolder + QStringLiteral("/device"));
    AddTty(adapter.tty, ttyFolder, adapter.devNumber);
    AddDeviceFile(adapter.tty, adapter.mode);
}

void FakeSystemTree::AddBuiltInPort(const QString &name, int type)
{
    const QString platform = QStringLiteral("sys/devices/platform/serial8250");
    Make(QStringLiteral("sys/bus/platform/drivers/serial8250"));
    // All built-in ports share one platform device, so only the first call makes its driver link;
    // a second Link onto the existing path would fail the test.
    if (!QFileInfo::exists(m_dir.filePath(platform + QStringLiteral("/driver"))))
        Link(QStringLiteral("sys/bus/platform/drivers/serial8250"),
             platform + QStringLiteral("/driver"));
    const QString ttyFolder = platform + QStringLiteral("/tty/") + name;
    Write(ttyFolder + QStringLiteral("/type"), QString::number(type) + u'\n');
    Link(platform, ttyFolder + QStringLiteral("/device"));
    // Major 4 and minor 64 plus the digits after "ttyS": "ttyS1" gives "4:65".
    AddTty(name, ttyFolder, QStringLiteral("4:%1").arg(64 + name.mid(4).toInt()));
    // Read and write for owner and group only.
    AddDeviceFile(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::WriteGroup);
}

void FakeSystemTree::AddProcess(qint64 pid, const QString &name, const QStringList &openFiles)
{
    const QString folder = QStringLiteral("proc/%1").arg(pid);
    Write(folder + QStringLiteral("/comm"), name + u'\n');
    Make(folder + QStringLiteral("/fd"));
    for (int fd = 0; fd < openFiles.size(); ++fd) {
        // Descriptors are numbered from 3, after the standard three: the first open file becomes
        // fd/3, the second fd/4.
        const QString link = m_dir.filePath(folder + QStringLiteral("/fd/%1").arg(fd + 3));
        // Targets are used exactly as given, so an absolute path like /dev/ttyUSB0 is not moved
        // into the tree.
        if (!QFile::link(openFiles[fd], link))
            QTest::qFail(qPrintable("cannot link " + link), __FILE__, __LINE__);
    }
}

void FakeSystemTree::AddUdevEntry(const QString &devNumber, const QStringList &lines)
{
    // The entry is named "c" plus the device number, such as "c188:0", with one line per item and
    // a closing newline.
    Write(QStringLiteral("run/udev/data/c") + devNumber, lines.join(u'\n') + u'\n');
}

void FakeSystemTree::AddRule(const QString &name, const QString &text)
{
    Write(QStringLiteral("usr/lib/udev/rules.d/") + name, text);
}

} // namespace talvex::test
