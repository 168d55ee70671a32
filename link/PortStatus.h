// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortMap.h"

#include <QList>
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

// Opens and closes the device, with this system's serial device, to find
// out whether it can be used.
PortStatus ProbePortDevice(int port, const QString &device);
// The ports the user may choose (PortMap::ChoosablePorts) as the map
// resolves them.
QList<PortStatus> ProbeAllPorts(const PortMap &ports);
// Bit n set: COMn is among `statuses` and can be opened.
quint32 OpenablePortMask(const QList<PortStatus> &statuses);
// A port that could not be opened, for the user: "COM4 (/dev/ttyUSB0): busy: ...".
QString RefusedPortLine(const PortStatus &status);
// One line per port: "COM1  /dev/ttyUSB0  available", the device column as
// wide as the longest device path; without it where every port is its own
// device (Windows): "COM1  available".
QStringList FormatPortStatus(const QList<PortStatus> &entries);

} // namespace talvex
