// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// The optional COM port to device map, in the current directory.
inline constexpr char kPortsFileName[] = "ports.cfg";

// The program's ports are COM1 to COM10.
constexpr int kFirstPort = 1;
constexpr int kLastPort = 10;

// "COMn" for a port number.
QString PortName(int port);
// The number of a name "COMn" (any case), -1 for a name of another form.
int PortNumber(const QString &name);

// The lines "COMn=/dev/..." of a ports.cfg text, n from 1 to 10; whitespace
// around the parts is allowed, other lines are ignored, a later line for the
// same port wins.
QMap<int, QString> ParsePortsConfig(const QString &text);

// Serial devices in the order COM1, COM2, ... takes them: USB adapters
// (ttyUSB*, ttyACM*) first, then the others, each group in natural name order
// (ttyS2 before ttyS10). Accepts names or paths.
QStringList OrderSerialDevices(const QStringList &devices);

// Resolves the program's port names COM1 to COM10 to system devices.
// On Windows they are the system's own names. Elsewhere the file "ports.cfg"
// in the current directory decides when it exists (lines "COMn=/dev/...",
// other lines ignored; a port it does not name has no device); without it,
// COMn is the n-th serial device the system reports, USB adapters (ttyUSB,
// ttyACM) first, each group in natural name order.
class PortMap
{
public:
    // Reads "ports.cfg" from the given directory, or enumerates the system.
    static PortMap FromDirectory(const QString &directory);
    // A fixed map, for tests and callers that know their devices.
    static PortMap FromEntries(const QMap<int, QString> &devices);
    // The ports "ports.cfg" in the directory names; nothing when there is no
    // such file or the system names its own ports (Windows).
    static std::optional<QMap<int, QString>> ConfiguredDevices(const QString &directory);

    // "COMn" → device location, empty when none; any other name (a path) is
    // returned unchanged.
    QString Resolve(const QString &name) const;

private:
    QMap<int, QString> m_devices;
    bool m_systemNames = false;
};

} // namespace talvex
