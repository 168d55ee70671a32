// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace talvex::test {

// A made-up system below a temporary folder, laid out as Linux lays it out,
// for the cable check: sys/ (sysfs), proc/, dev/ and udev's run/udev/data
// and usr/lib/udev/rules.d.
class FakeSystemTree
{
public:
    // A USB-serial adapter on USB port 1-N (N counts the adapters).
    struct Adapter
    {
        QString tty = QStringLiteral("ttyUSB0"); // ttyACM* hangs below the interface
        quint16 vendor = 0;
        quint16 product = 0;
        QString driver;
        QString maker;
        QString productName;
        QString serial;
        QString devNumber = QStringLiteral("188:0");
        QFileDevice::Permissions mode;
        bool withTty = true; // false: plugged in, but no driver made a device
    };

    QString Root() const { return m_dir.path(); }
    QString Sysfs() const { return m_dir.filePath(QStringLiteral("sys")); }
    QString Proc() const { return m_dir.filePath(QStringLiteral("proc")); }
    // Where the device file of /dev/NAME lies.
    QString DeviceFile(const QString &name) const;

    void AddAdapter(const Adapter &adapter);
    // A built-in port ttySn; `type` 0 is a port the kernel found no chip for.
    void AddBuiltInPort(const QString &name, int type);
    // A process and the files it has open (link targets, e.g. /dev/ttyUSB0).
    void AddProcess(qint64 pid, const QString &name, const QStringList &openFiles = {});
    void AddUdevEntry(const QString &devNumber, const QStringList &lines);
    void AddRule(const QString &name, const QString &text);

private:
    QString Make(const QString &path);
    void Write(const QString &path, const QString &text);
    void Link(const QString &target, const QString &link);
    void AddDeviceFile(const QString &name, QFileDevice::Permissions mode);
    void AddTty(const QString &name, const QString &ttyFolder, const QString &devNumber);

    QTemporaryDir m_dir;
    int m_adapters = 0;
};

} // namespace talvex::test
