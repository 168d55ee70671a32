// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace talvex {

// The USB-serial chip a vendor and product id stand for: "CH340/CH341",
// "PL2303", "CP210x", "FTDI", or empty for an id this program does not know.
QString ChipFamily(quint16 vendor, quint16 product);

// "1a86:7523", as lsusb writes an id.
QString UsbIdText(quint16 vendor, quint16 product);

} // namespace talvex
