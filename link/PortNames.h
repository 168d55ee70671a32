// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace talvex {

// The program's ports are COM1 to COM10: the search goes through them; a
// name of any other form is a device path.
constexpr int kFirstPort = 1;
constexpr int kLastPort = 10;
// Windows names its ports up to COM256, and the user may choose any of them.
constexpr int kLastWindowsPort = 256;
// The highest COM port a name may stand for on this system: elsewhere
// ports.cfg and the order of the system's devices give COM1 to COM10 only.
#ifdef Q_OS_WIN
constexpr int kLastComPort = kLastWindowsPort;
#else
constexpr int kLastComPort = kLastPort;
#endif

// "COMn" for a port number.
QString PortName(int port);
// The number of a name "COMn" (any case), -1 for a name of another form.
int PortNumber(const QString &name);
// The port COM1 to COM`last` a name stands for; 0 for a device path or a
// COM name outside them.
int ComPortNumber(const QString &name, int last = kLastComPort);

// A port as the user sees it: "COM2 (/dev/ttyUSB0)"; the device alone when
// there is no COM name or the system calls the device by that name; the
// name alone when it has no device.
QString PortLabel(const QString &name, const QString &device);
// The same for a port number, 0 meaning a device path.
QString PortLabel(int port, const QString &device);

} // namespace talvex
