// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/QtSerialDevice.h"

#include "link/SystemSerial.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <climits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace talvex {

namespace {

constexpr qint32 kBaudRate = 9600;
constexpr qint64 kNoLimit = -1;

// A total time-out of per-byte × count + constant; both 0 means none.
qint64 TotalLimit(int perByte, int constant, int count)
{
    if (perByte == 0 && constant == 0)
        return kNoLimit;
    return qint64(perByte) * count + constant;
}

// The shorter of two waits, where kNoLimit is longer than any other.
qint64 ShorterWait(qint64 a, qint64 b)
{
    if (a == kNoLimit)
        return b;
    if (b == kNoLimit)
        return a;
    return std::min(a, b);
}

int WaitArgument(qint64 wait)
{
    return wait == kNoLimit ? -1 : int(std::min<qint64>(wait, INT_MAX));
}

PortStatus WithState(const QString &device, PortStatus::State state, const QString &detail)
{
    PortStatus status;
    status.device = device;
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

// Why a device that exists could not be opened, from Qt's error for it.
PortStatus ClassifyOpenFailure(const QString &device, QSerialPort::SerialPortError error,
                               const QString &errorString)
{
    using State = PortStatus::State;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return WithState(device, State::Absent, QStringLiteral("absent: no such device"));
    case QSerialPort::PermissionError:
        if (!MayOpen(device))
            return WithState(device, State::PermissionDenied, PermissionDetail(device));
        return WithState(device, State::Busy, QStringLiteral("busy: in use by another program"));
    default:
        return WithState(device, State::Failed, QStringLiteral("cannot open: %1").arg(errorString));
    }
}

} // namespace

QtSerialDevice::QtSerialDevice() = default;

QtSerialDevice::~QtSerialDevice() = default;

bool QtSerialDevice::Open(const QString &systemLocation)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(systemLocation);
    if (!port->open(QIODevice::ReadWrite)) {
        m_openFailure = ClassifyOpenFailure(systemLocation, port->error(), port->errorString());
        return false;
    }
    // Each setting is applied on its own so that one the device refuses
    // (a pseudo-terminal has no DTR line) leaves the others in place.
    port->setBaudRate(kBaudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::TwoStop);
    port->setDataTerminalReady(true);
    port->clearError();
    m_port = std::move(port);
    return true;
}

bool QtSerialDevice::Close()
{
    if (!m_port)
        return false;
    m_port->close();
    m_port.reset();
    return true;
}

void QtSerialDevice::SetTimeouts(const SerialTimeouts &timeouts)
{
    m_timeouts = timeouts;
}

void QtSerialDevice::PurgeInput()
{
    if (m_port)
        m_port->clear(QSerialPort::Input);
}

int QtSerialDevice::Write(const quint8 *bytes, int count)
{
    if (!m_port || count <= 0)
        return 0;
    const qint64 queued = m_port->write(reinterpret_cast<const char *>(bytes), count);
    if (queued <= 0)
        return 0;
    const qint64 limit =
        TotalLimit(m_timeouts.writeTotalPerByte, m_timeouts.writeTotalConstant, count);
    QElapsedTimer clock;
    clock.start();
    while (m_port->bytesToWrite() > 0) {
        const qint64 wait = limit == kNoLimit ? kNoLimit : limit - clock.elapsed();
        if (wait != kNoLimit && wait <= 0)
            break;
        if (!m_port->waitForBytesWritten(WaitArgument(wait)))
            break;
    }
    const qint64 unsent = m_port->bytesToWrite();
    // What missed the time-out must not trail into the next frame.
    if (unsent > 0)
        m_port->clear(QSerialPort::Output);
    return int(queued - unsent);
}

int QtSerialDevice::TakeBuffered(quint8 *bytes, int count)
{
    const qint64 taken = m_port->read(reinterpret_cast<char *>(bytes), count);
    return taken > 0 ? int(taken) : 0;
}

// A read ends when all bytes are there, when the total time-out has passed,
// or, once a byte has arrived, when the next one is later than the read
// interval.
int QtSerialDevice::Read(quint8 *bytes, int count)
{
    if (!m_port || count <= 0)
        return 0;
    const qint64 totalLimit =
        TotalLimit(m_timeouts.readTotalPerByte, m_timeouts.readTotalConstant, count);
    QElapsedTimer total;
    total.start();
    QElapsedTimer sinceLastByte;
    int received = 0;
    for (;;) {
        const int taken = TakeBuffered(bytes + received, count - received);
        if (taken > 0) {
            received += taken;
            sinceLastByte.start();
        }
        if (received == count)
            break;
        qint64 wait = kNoLimit;
        if (totalLimit != kNoLimit)
            wait = std::max<qint64>(0, totalLimit - total.elapsed());
        if (m_timeouts.readInterval > 0 && received > 0)
            wait = ShorterWait(
                wait, std::max<qint64>(0, m_timeouts.readInterval - sinceLastByte.elapsed()));
        if (wait == 0 || !m_port->waitForReadyRead(WaitArgument(wait)))
            break;
    }
    return received;
}

void QtSerialDevice::Pause(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(ulong(milliseconds));
}

std::unique_ptr<SerialDevice> NewSystemSerialDevice()
{
    return std::make_unique<QtSerialDevice>();
}

QStringList SystemSerialPorts()
{
    QStringList locations;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        locations.append(info.systemLocation());
    return locations;
}

} // namespace talvex
