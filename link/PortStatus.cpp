// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortStatus.h"

#include "data/PrintableText.h"
#include "link/SystemSerial.h"

#include <QFileInfo>

#include <algorithm>

namespace talvex {

namespace {

// Takes the status by value and returns the changed copy, so its port and device are kept.
PortStatus WithState(PortStatus status, PortStatus::State state, const QString &detail)
{
    status.state = state;
    status.detail = detail;
    return status;
}

} // namespace

PortStatus ProbePortDevice(int port, const QString &device)
{
    PortStatus status;
    status.port = port;
    status.device = device;
    if (device.isEmpty())
        return WithState(status, PortStatus::State::Absent, QStringLiteral("absent: no device"));
#ifdef Q_OS_UNIX
    // A missing file is reported without trying to open it.
    if (!QFileInfo::exists(device))
        return WithState(status, PortStatus::State::Absent, QStringLiteral("absent: no such file"));
#endif
    const std::unique_ptr<SerialDevice> serial = NewSystemSerialDevice();
    // The device's own reason for the failure is kept, with the port number added.
    if (!serial->Open(device)) {
        PortStatus failure = serial->LastOpenFailure();
        failure.port = port;
        return failure;
    }
    // Opened only as a test and closed at once, so the real open finds the port free.
    serial->Close();
    return WithState(status, PortStatus::State::Available, QStringLiteral("available"));
}

QList<PortStatus> ProbeAllPorts(const PortMap &ports)
{
    QList<PortStatus> entries;
    // One entry per choosable port, in that order.
    for (const int port : ports.ChoosablePorts())
        entries.append(ProbePortDevice(port, ports.Resolve(PortName(port))));
    return entries;
}

quint32 OpenablePortMask(const QList<PortStatus> &statuses)
{
    quint32 mask = 0;
    for (const PortStatus &status : statuses) {
        if (status.state == PortStatus::State::Available)
            mask |= 1u << status.port;
    }
    return mask;
}

QString RefusedPortLine(const PortStatus &status)
{
    return QStringLiteral("%1: %2").arg(PortLabel(status.port, status.device),
                                        EscapeControls(status.detail));
}

QStringList FormatPortStatus(const QList<PortStatus> &entries)
{
    QStringList names;
    QStringList devices;
    qsizetype nameWidth = 0;
    qsizetype deviceWidth = 0;
    // Stays true only if every device equals its port name; with no entries the device column is
    // left out.
    bool systemNames = true;
    for (const PortStatus &status : entries) {
        names.append(PortName(status.port));
        // A device path comes from ports.cfg or the system and may hold anything.
        devices.append(status.device.isEmpty() ? QStringLiteral("-")
                                               : EscapeControls(status.device));
        // Widths are measured after escaping, so the columns line up as printed.
        nameWidth = std::max(nameWidth, names.back().size());
        deviceWidth = std::max(deviceWidth, devices.back().size());
        systemNames = systemNames && status.device == names.back();
    }
    QStringList lines;
    for (int i = 0; i < entries.size(); ++i) {
        // leftJustified pads to the widest name: "COM1" beside "COM10" gets one extra space.
        QString line = names[i].leftJustified(nameWidth) + QStringLiteral("  ");
        if (!systemNames)
            line += devices[i].leftJustified(deviceWidth) + QStringLiteral("  ");
        lines.append(line + EscapeControls(entries[i].detail));
    }
    return lines;
}

} // namespace talvex
