// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortStatus.h"

#include "data/PrintableText.h"

#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace talvex {

namespace {

PortStatus WithState(PortStatus status, PortStatus::State state, const QString &detail)
{
    status.state = state;
    status.detail = detail;
    return status;
}

// Joining the device's group helps only when the group may read and write it.
QString PermissionDetail(const QString &device)
{
    const QFileInfo info(device);
    const QString group = info.group();
    if (group.isEmpty() || !info.permission(QFile::ReadGroup | QFile::WriteGroup))
        return QStringLiteral("permission denied");
    return QStringLiteral("permission denied: add yourself to the group '%1'").arg(group);
}

// Qt reports a device in use and a device the user may not open alike;
// the file's access rights tell them apart.
bool MayOpen(const QString &device)
{
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0 || errno != EACCES;
#else
    Q_UNUSED(device);
    return true;
#endif
}

} // namespace

PortStatus ClassifyOpenFailure(const QString &device, QSerialPort::SerialPortError error,
                               const QString &errorString)
{
    PortStatus status;
    status.device = device;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return WithState(status, PortStatus::State::Absent,
                         QStringLiteral("absent: no such device"));
    case QSerialPort::PermissionError:
        if (!MayOpen(device))
            return WithState(status, PortStatus::State::PermissionDenied, PermissionDetail(device));
        return WithState(status, PortStatus::State::Busy,
                         QStringLiteral("busy: in use by another program"));
    default:
        return WithState(status, PortStatus::State::Failed,
                         QStringLiteral("cannot open: %1").arg(errorString));
    }
}

PortStatus ProbePortDevice(int port, const QString &device)
{
    PortStatus status;
    status.port = port;
    status.device = device;
    if (device.isEmpty())
        return WithState(status, PortStatus::State::Absent, QStringLiteral("absent: no device"));
#ifdef Q_OS_UNIX
    if (!QFileInfo::exists(device))
        return WithState(status, PortStatus::State::Absent, QStringLiteral("absent: no such file"));
#endif
    QSerialPort serial;
    serial.setPortName(device);
    if (!serial.open(QIODevice::ReadWrite)) {
        PortStatus failure = ClassifyOpenFailure(device, serial.error(), serial.errorString());
        failure.port = port;
        return failure;
    }
    serial.close();
    return WithState(status, PortStatus::State::Available, QStringLiteral("available"));
}

QList<PortStatus> ProbeAllPorts(const PortMap &ports)
{
    QList<PortStatus> entries;
    for (int port = kFirstPort; port <= kLastPort; ++port)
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
    for (const PortStatus &status : entries) {
        names.append(PortName(status.port));
        // A device path comes from ports.cfg or the system and may hold anything.
        devices.append(status.device.isEmpty() ? QStringLiteral("-")
                                               : EscapeControls(status.device));
        nameWidth = std::max(nameWidth, names.back().size());
        deviceWidth = std::max(deviceWidth, devices.back().size());
    }
    QStringList lines;
    for (int i = 0; i < entries.size(); ++i) {
        lines.append(QStringLiteral("%1  %2  %3")
                         .arg(names[i].leftJustified(nameWidth),
                              devices[i].leftJustified(deviceWidth),
                              EscapeControls(entries[i].detail)));
    }
    return lines;
}

} // namespace talvex
