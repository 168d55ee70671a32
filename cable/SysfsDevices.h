// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace talvex {

// A USB device as sysfs describes it.
struct SysfsUsb
{
    QString path; // its folder, links resolved
    quint16 vendor = 0;
    quint16 product = 0;
    QString maker; // the device's own strings; empty when it has none
    QString productName;
    QString serial;
};

// A serial device of sysfs's tty class that stands for hardware.
struct SysfsTty
{
    QString name;      // "ttyUSB0"
    QString driver;    // the kernel driver of its port, empty when none is bound
    QString devNumber; // "188:0", which names it in the udev database
    std::optional<SysfsUsb> usb;
};

// The ttys under class/tty that belong to hardware: virtual terminals have
// no device, and serial ports the kernel found no chip for have type 0.
QList<SysfsTty> ReadSysfsTtys(const QString &sysfsRoot);
// The USB devices under bus/usb/devices.
QList<SysfsUsb> ReadUsbDevices(const QString &sysfsRoot);

} // namespace talvex
