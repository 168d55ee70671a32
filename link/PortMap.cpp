// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortMap.h"

#include "data/FileInput.h"
#include "link/SystemSerial.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace talvex {

namespace {

// Ten lines of a port and a device path: anything longer is no ports.cfg.
constexpr qint64 kLongestPortsFile = 64 * 1024;

// Only ASCII digits count, so a digit run can be compared one code unit at a time.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digit run starting at `from`, without leading zeros (but at least one digit).
QStringView DigitRun(QStringView text, qsizetype from, qsizetype *end)
{
    // *end is set past the whole run, before the leading zeros are skipped, so the caller resumes
    // after all of it. For example, "007x" from 0 gives end 3 and "7", and "000" gives "0".
    qsizetype stop = from;
    while (stop < text.size() && IsAsciiDigit(text[stop]))
        ++stop;
    *end = stop;
    while (from + 1 < stop && text[from] == QLatin1Char('0'))
        ++from;
    return text.sliced(from, stop - from);
}

// Compares digit runs by their value, so that "S2" comes before "S10";
// digits are compared as text, so no run is too long.
int CompareNatural(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
            const QStringView runA = DigitRun(a, i, &i);
            const QStringView runB = DigitRun(b, j, &j);
            // With leading zeros gone, a longer run is a larger number. For "ttyS2" against
            // "ttyS10", run "2" (length 1) is shorter than "10" (length 2), so the result is -1.
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            // Runs of equal length compare digit by digit. "S02" and "S2" come out equal, and
            // ComesBefore then settles the order.
            if (const int order = runA.compare(runB))
                return order;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter comes first.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

QStringView FileName(QStringView device)
{
    // lastIndexOf gives -1 when there is no slash, so +1 keeps the whole name.
    return device.sliced(device.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsUsbAdapter(QStringView device)
{
    const QStringView name = FileName(device);
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
}

bool ComesBefore(const QString &a, const QString &b)
{
    const bool usbA = IsUsbAdapter(a);
    // When the groups differ, the USB adapter comes first.
    if (usbA != IsUsbAdapter(b))
        return usbA;
    if (const int order = CompareNatural(FileName(a), FileName(b)))
        return order < 0;
    // Whole paths break ties, such as one file name in two folders, so that the order stays
    // strict.
    return a < b;
}

#ifndef Q_OS_WIN
QMap<int, QString> SystemDevices()
{
    const QStringList ordered = OrderSerialDevices(SystemSerialPorts());
    QMap<int, QString> devices;
    // Only the first ten devices get ports, COM1 taking ordered[0]. With three devices, COM4 to
    // COM10 have no entry.
    for (int port = kFirstPort; port <= kLastPort && port - kFirstPort < ordered.size(); ++port)
        devices.insert(port, ordered.at(port - kFirstPort));
    return devices;
}
#endif

} // namespace

QMap<int, QString> ParsePortsConfig(const QString &text)
{
    QMap<int, QString> devices;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Only the first '=' splits, so a device path may itself hold '='. A '\r' from CRLF lines
        // is removed by trimmed().
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Names outside COM1 to COM10 give 0, and their lines are dropped.
        const int port = ComPortNumber(line.first(equals).trimmed().toString(), kLastPort);
        const QStringView device = line.sliced(equals + 1).trimmed();
        if (port != 0 && !device.isEmpty())
            devices.insert(port, device.toString());
    }
    return devices;
}

QStringList OrderSerialDevices(const QStringList &devices)
{
    QStringList ordered = devices;
    std::sort(ordered.begin(), ordered.end(), ComesBefore);
    return ordered;
}

PortMap PortMap::FromFolders(const QStringList &folders)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folders);
    return FromSystemNames(SystemSerialPorts());
#else
    const std::optional<QMap<int, QString>> configured = ConfiguredDevices(folders);
    // A ports.cfg, even an empty one, replaces the system's enumeration entirely.
    return FromEntries(configured ? *configured : SystemDevices());
#endif
}

std::optional<QMap<int, QString>> PortMap::ConfiguredDevices(const QStringList &folders)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folders);
    return std::nullopt;
#else
    // The first folder holding the file ends the search, and files in later folders are never
    // read.
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kPortsFileName));
        if (!QFileInfo::exists(path))
            continue;
        // An unreadable file still decides: its ports then have no device. A
        // pipe or a device in its place counts as unreadable, so that neither
        // the port search nor the cable report waits on it.
        const std::optional<QByteArray> config = ReadRegularFile(path, kLongestPortsFile);
        // An empty map leaves every port without a device.
        if (!config)
            return QMap<int, QString>();
        return ParsePortsConfig(QString::fromUtf8(*config));
    }
    return std::nullopt;
#endif
}

PortMap PortMap::FromEntries(const QMap<int, QString> &devices)
{
    PortMap map;
    map.m_devices = devices;
    return map;
}

PortMap PortMap::FromSystemNames(const QStringList &systemPorts)
{
    PortMap map;
    map.m_systemNames = true;
    for (const QString &name : systemPorts) {
        // Names outside COM1 to COM256 give 0 and fall out with COM1 to COM10 at the test below,
        // since ChoosablePorts lists those anyway.
        const int port = ComPortNumber(name, kLastWindowsPort);
        if (port > kLastPort)
            map.m_portsAbove.append(port);
    }
    // Sorting and removing duplicates lists each port once, in ascending order, even when the
    // system names it twice.
    std::sort(map.m_portsAbove.begin(), map.m_portsAbove.end());
    map.m_portsAbove.erase(std::unique(map.m_portsAbove.begin(), map.m_portsAbove.end()),
                           map.m_portsAbove.end());
    return map;
}

QList<int> PortMap::ChoosablePorts() const
{
    QList<int> ports;
    for (int port = kFirstPort; port <= kLastPort; ++port)
        ports.append(port);
    return ports + m_portsAbove;
}

QString PortMap::Resolve(const QString &name) const
{
    const int port = PortNumber(name);
    // Device paths (-1) pass unchanged, and so does every COM name when the system names its own
    // ports.
    if (port < 0 || m_systemNames)
        return name;
    // value() gives an empty string for a port with no entry, which OpenPort treats as no device.
    return m_devices.value(port);
}

} // namespace talvex
