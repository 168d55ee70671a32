// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortMap.h"

#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>

namespace talvex {

// Whether a port's device can be opened now, and why not.
struct PortStatus
{
    enum class State
    {
        Available,
        Absent,           // no device, or no such file
        PermissionDenied, // the user may not open it
        Busy,             // in use by another program
        Failed,           // any other refusal
    };

    int port = 0;
    QString device; // empty when the port has no device
    State state = State::Absent;
    QString detail; // for the user: "available", or what stops it, e.g. "busy: ..."
};

// Why a device that exists could not be opened, from Qt's error for it;
// `port` is left 0.
PortStatus ClassifyOpenFailure(const QString &device, QSerialPort::SerialPortError error,
                               const QString &errorString);
// Opens and closes the device to find out whether it can be used.
PortStatus ProbePortDevice(int port, const QString &device);
// COM1 to COM10 as the map resolves them.
QList<PortStatus> ProbeAllPorts(const PortMap &ports);
// Bit n set: COMn is among `statuses` and can be opened.
quint32 OpenablePortMask(const QList<PortStatus> &statuses);
// A port that could not be opened, for the user: "COM4 (/dev/ttyUSB0): busy: ...".
QString RefusedPortLine(const PortStatus &status);
// One line per port: "COM1  /dev/ttyUSB0  available", the device column as
// wide as the longest device path.
QStringList FormatPortStatus(const QList<PortStatus> &entries);

} // namespace talvex
