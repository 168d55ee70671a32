// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/DecimalText.h"

namespace talvex {

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qint64 PowerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

qint64 DecimalText::Scaled(int decimals) const
{
    // Example: whole 145, fraction 1250, decimals 5 gives 145 * 100000 + 1250 = 14501250; the sign
    // is applied to the whole magnitude.
    const qint64 magnitude = whole * PowerOfTen(decimals) + fraction;
    return negative ? -magnitude : magnitude;
}

DecimalText ReadDecimalText(const QString &text, int decimals)
{
    DecimalText result;
    const int size = int(text.size());
    int pos = 0;
    while (pos < size && text[pos].isSpace())
        ++pos;
    // A sign with no digits after it leaves whole at 0, so "-0" and "-" both read as a negative
    // zero.
    if (pos < size && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        result.negative = text[pos++] == QLatin1Char('-');
    for (; pos < size && IsAsciiDigit(text[pos]); ++pos)
        result.whole = qMin(result.whole * 10 + text[pos].digitValue(), kDecimalSaturation);

    int digits = 0;
    if (pos < size && text[pos] == QLatin1Char('.')) {
        // Digits beyond `decimals` are left unread, so the value is cut, not rounded.
        for (++pos; pos < size && digits < decimals && IsAsciiDigit(text[pos]); ++pos, ++digits)
            result.fraction = result.fraction * 10 + text[pos].digitValue();
    }
    // Pads short fractions on the right: "145.0125" with 5 decimals reads four digits, 125, then
    // times 10 gives 1250.
    result.fraction *= PowerOfTen(decimals - digits);
    return result;
}

} // namespace talvex
