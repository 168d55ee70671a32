// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace talvex {

// The family whose old and imitation chips the maker's current Windows
// drivers refuse to start.
inline constexpr char kPl2303Family[] = "PL2303";

// The USB-serial chip a vendor and product id stand for: "CH340/CH341",
// "PL2303", "CP210x", "FTDI", or empty for an id this program does not know.
QString ChipFamily(quint16 vendor, quint16 product);

// The Windows driver a chip family needs, by its maker's name for it;
// empty for a family this program does not know.
QString WindowsDriver(const QString &family);

// "1a86:7523", as lsusb writes an id.
QString UsbIdText(quint16 vendor, quint16 product);

} // namespace talvex
