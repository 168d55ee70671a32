// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortNames.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// The optional COM port to device map. The programs look for it in the
// current folder, then in the settings folder (DataFolders::PortsFolders).
inline constexpr char kPortsFileName[] = "ports.cfg";

// The lines "COMn=/dev/..." of a ports.cfg text, n from 1 to 10; whitespace
// around the parts is allowed, other lines are ignored, a later line for the
// same port wins.
QMap<int, QString> ParsePortsConfig(const QString &text);

// Serial devices in the order COM1, COM2, ... takes them: USB adapters
// (ttyUSB*, ttyACM*) first, then the others, each group in natural name order
// (ttyS2 before ttyS10). Accepts names or paths.
QStringList OrderSerialDevices(const QStringList &devices);

// Resolves the program's port names COM1 to COM10 to system devices.
// On Windows they are the system's own names, COM1 to COM256. Elsewhere the first "ports.cfg"
// of the folders searched decides when there is one (lines "COMn=/dev/...",
// other lines ignored; a port it does not name has no device); without it,
// COMn is the n-th serial device the system reports, USB adapters (ttyUSB,
// ttyACM) first, each group in natural name order.
class PortMap
{
public:
    // Reads the first "ports.cfg" of `folders`, in their order, or
    // enumerates the system when none holds one.
    static PortMap FromFolders(const QStringList &folders);
    // A fixed map, for tests and callers that know their devices.
    static PortMap FromEntries(const QMap<int, QString> &devices);
    // Where the system names its ports (Windows): each COMn stands for
    // itself; `systemPorts` are the names the system lists, and those above
    // COM10 become choosable too.
    static PortMap FromSystemNames(const QStringList &systemPorts);
    // The ports the first "ports.cfg" of `folders` names; nothing when no
    // folder holds one or the system names its own ports (Windows).
    static std::optional<QMap<int, QString>> ConfiguredDevices(const QStringList &folders);

    // "COMn" → device location, empty when none; any other name (a path) is
    // returned unchanged.
    QString Resolve(const QString &name) const;
    // The ports the user may choose, in order: COM1 to COM10, then the
    // system's own ports above them.
    QList<int> ChoosablePorts() const;

private:
    QMap<int, QString> m_devices;
    bool m_systemNames = false;
    QList<int> m_portsAbove; // the system's ports above COM10, in order
};

} // namespace talvex
