// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cable/DeviceFile.h"
#include "cable/ProcessTable.h"
#include "cable/UdevFacts.h"
#include "link/PortStatus.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace talvex {

// A serial device as the cable check found it.
struct CableDevice
{
    QString node;                // "/dev/ttyUSB0", or "COM3" where the system names ports so
    int comPort = 0;             // the COMn that stands for it; 0 when none does
    bool mappedByConfig = false; // that COMn comes from ports.cfg
    // The system names it a serial port itself (Windows), which it does only
    // for a port whose driver runs: a cable may be on any of them.
    bool namedBySystem = false;
    // The system's device list tells nothing of it (Wine): neither whether
    // it is a USB adapter nor its driver.
    bool noDeviceDetails = false;
    bool usb = false;
    QString usbId; // "1a86:7523"
    QString maker;
    QString product;
    QString serialNumber;
    QString chip;           // "CH340/CH341", ...; empty when not USB or not one this program knows
    QString driver;         // the kernel driver (Windows: with its version); empty when unknown
    QString devNumber;      // "188:0"; empty when unknown
    bool fileKnown = false; // the system has device files, and this one was looked at
    DeviceFile file;
    PortStatus::State openState = PortStatus::State::Available; // for this user
    QString openDetail;
    QList<DeviceHolder> holders;
    // Held by the program that made it (a simulator, say), which is no fault.
    bool pseudoTerminal = false;
    bool modemManagerIgnores = false;

    // A radio's cable may be on it: a USB adapter, a port ports.cfg names,
    // or a port the system names.
    bool MayBeCable() const { return usb || mappedByConfig || namedBySystem; }
    bool HeldByOthers() const { return !pseudoTerminal && !holders.isEmpty(); }
    bool Usable() const
    {
        return MayBeCable() && openState == PortStatus::State::Available && !HeldByOthers();
    }
};

// A USB-serial adapter that is plugged in but has no serial device.
struct UsbAdapter
{
    QString usbId;
    QString chip;
};

// Something that keeps a port from working, and how to mend it.
struct CableProblem
{
    enum class Kind
    {
        NotInGroup,           // the user is not in the device's group
        LoginAgain,           // the user joined the group after this login began
        Brltty,               // the braille display service holds or claims the adapter
        ModemManager,         // ModemManager may probe or holds the adapter
        Held,                 // another program holds the port
        CannotOpen,           // any other reason the port does not open
        AdapterWithoutDevice, // an adapter is plugged in but has no serial device
        NoAdapter,            // nothing a cable could be on
        // Windows' configuration manager reports a problem with the device:
        NoDriver,      // code 28: no driver is installed for it
        DriverRefused, // code 10: its driver would not start it
        DeviceProblem, // any other code
    };

    Kind kind = Kind::NoAdapter;
    QString device; // the node(s), or the USB id of an adapter without one
    QString user;   // NotInGroup, LoginAgain
    QString group;
    DeviceHolder holder;  // Held; Brltty and ModemManager when they hold the port
    RuleClaim rule;       // Brltty: the rule that claims the adapter, when one does
    QString usbId;        // Brltty, AdapterWithoutDevice, and the Windows kinds
    QString chip;         // AdapterWithoutDevice, and the Windows kinds
    int problemCode = 0;  // the Windows kinds: the configuration manager's code
    QString neededDriver; // NoDriver, DriverRefused: the driver the chip needs
    PortStatus::State state = PortStatus::State::Failed; // CannotOpen
    QString detail;                                      // CannotOpen
    QString fix; // the command that mends it, when there is one
};

// Every serial device and the problems found, for the command line and the
// desktop program alike.
struct CableReport
{
    QList<CableDevice> devices;
    QList<CableProblem> problems;

    // At least one port a cable may be on opens and no other program holds it.
    bool Usable() const
    {
        return std::any_of(devices.begin(), devices.end(),
                           [](const CableDevice &device) { return device.Usable(); });
    }
};

} // namespace talvex
