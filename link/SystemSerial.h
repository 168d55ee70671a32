// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialDevice.h"

#include <QStringList>

#include <memory>

namespace talvex {

// This system's serial device: Win32's own on Windows, Qt Serial Port's
// elsewhere.
std::unique_ptr<SerialDevice> NewSystemSerialDevice();

// The serial ports the system reports, by its own names for them: device
// paths ("/dev/ttyUSB0") elsewhere, the names of the registry's list of
// serial ports ("COM3") on Windows.
QStringList SystemSerialPorts();

} // namespace talvex
