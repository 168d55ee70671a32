// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace talvex {

// A decimal number read the way atoi reads the start of a text (leading white
// space, an optional sign, digits), followed by an optional point and a fixed
// number of fraction digits. Whatever follows is ignored, so any text, however
// long or malformed, reads safely.
struct DecimalText
{
    bool negative = false;
    qint64 whole = 0;    // magnitude, saturated at kDecimalSaturation
    qint64 fraction = 0; // magnitude, padded on the right to the requested digits

    // The signed value in units of the last fraction digit.
    qint64 Scaled(int decimals) const;
};

// Large enough to lie beyond every band limit and step, small enough that
// scaled values and their sums stay far from overflow.
constexpr qint64 kDecimalSaturation = 1000000000;

// Reads `decimals` fraction digits after the point; later ones are dropped.
DecimalText ReadDecimalText(const QString &text, int decimals);

} // namespace talvex
