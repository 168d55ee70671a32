// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/ChipFamily.h"

namespace talvex {

namespace {

// One entry per vendor and product id pair; several pairs can share one family name.
struct KnownChip
{
    quint16 vendor;
    quint16 product;
    const char *family;
};

// The chips programming cables are built on.
constexpr KnownChip kKnownChips[] = {
    {0x1a86, 0x7523, "CH340/CH341"}, {0x1a86, 0x5523, "CH340/CH341"},
    {0x067b, 0x2303, kPl2303Family}, {0x10c4, 0xea60, "CP210x"},
    {0x0403, 0x6001, "FTDI"},        {0x0403, 0x6010, "FTDI"},
    {0x0403, 0x6014, "FTDI"},        {0x0403, 0x6015, "FTDI"},
};

struct FamilyDriver
{
    const char *family;
    const char *driver;
};

constexpr FamilyDriver kWindowsDrivers[] = {
    {"CH340/CH341", "WCH CH341SER"},
    {kPl2303Family, "Prolific PL2303"},
    {"CP210x", "Silicon Labs CP210x VCP"},
    {"FTDI", "FTDI VCP"},
};

} // namespace

// A linear search where the first exact match of vendor and product wins: 0x0403 with 0x6014 gives
// "FTDI", and a pair not in the table gives an empty string.
QString ChipFamily(quint16 vendor, quint16 product)
{
    for (const KnownChip &chip : kKnownChips) {
        if (chip.vendor == vendor && chip.product == product)
            return QString::fromLatin1(chip.family);
    }
    return {};
}

// The family must match exactly, so "CH340/CH341" has to be passed whole; an empty or unknown
// family gives an empty driver.
QString WindowsDriver(const QString &family)
{
    for (const FamilyDriver &entry : kWindowsDrivers) {
        if (family == QLatin1String(entry.family))
            return QString::fromLatin1(entry.driver);
    }
    return {};
}

// Each id is written as four lower-case hex digits with leading zeros: 0x67b with 0x2303 gives
// "067b:2303".
QString UsbIdText(quint16 vendor, quint16 product)
{
    return QStringLiteral("%1:%2")
        .arg(vendor, 4, 16, QLatin1Char('0'))
        .arg(product, 4, 16, QLatin1Char('0'));
}

} // namespace talvex
