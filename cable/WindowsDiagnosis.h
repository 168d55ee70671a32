// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cable/CableReport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace talvex {

// What Windows' device list (SetupAPI and the configuration manager) says of
// one device that is, or may be, a serial port.
struct WindowsDevice
{
    QString instanceId; // "USB\VID_067B&PID_2303\5&2C3A1B&0&1"
    // The USB device it belongs to: itself, or the nearest parent that is a
    // whole USB device; empty when it is not on USB.
    QString usbInstanceId;
    QString portName; // the COM port its class installer gave it; empty without one
    QString maker;    // as its driver or the device says
    QString product;  // the device's own description, else the driver's
    QString service;  // the driver's service name ("Ser2pl64"); empty without a driver
    QString driverVersion;
    int problemCode = 0; // the configuration manager's code; 0 when it works
};

// What the cable check learnt of a Windows system.
struct WindowsCableFacts
{
    QStringList systemPorts;      // the registry's list of serial ports ("COM3")
    QList<WindowsDevice> devices; // the device list's serial ports and USB devices
};

// The configuration manager's problem codes a cable meets most.
inline constexpr int kProblemNoDriver = 28;
inline constexpr int kProblemDriverRefused = 10;

// Every COM port with what the device list says of it, whether it opens (by
// `probe`), and the faults found: ports busy or refused, USB-serial adapters
// without a driver or whose driver refused them, each with its fix.
CableReport DiagnoseWindows(const WindowsCableFacts &facts,
                            const std::function<PortStatus(const QString &port)> &probe);

// The vendor id, product id and serial number a USB instance id carries
// ("USB\VID_10C4&PID_EA60\0001"); the serial number is empty where Windows
// made one up (it then holds '&').
struct UsbInstance
{
    bool valid = false;
    quint16 vendor = 0;
    quint16 product = 0;
    QString serialNumber;
};
UsbInstance ParseUsbInstanceId(const QString &instanceId);

} // namespace talvex
