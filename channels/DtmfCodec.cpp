// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/DtmfCodec.h"

namespace talvex {

namespace {

constexpr quint8 kFirstLetterCode = 10; // "A"
constexpr quint8 kLetterCCode = 12;
constexpr quint8 kLastLetterCode = 13; // "D"
constexpr quint8 kStarCode = 14;
constexpr quint8 kHashCode = 15;
constexpr quint8 kEndCode = 16;
constexpr int kLastHexDigit = 15;

bool InRange(QChar c, char first, char last)
{
    return c >= QLatin1Char(first) && c <= QLatin1Char(last);
}

} // namespace

QString DtmfToText(const quint8 codes[kDtmfDigits])
{
    QString text;
    for (int i = 0; i < kDtmfDigits; ++i) {
        // The last position passes 0, which is neither C's code nor kNoDtmfCode, so a "#" there
        // always shows.
        const quint8 next = i + 1 < kDtmfDigits ? codes[i + 1] : 0;
        const QChar c = DtmfCodeToChar(codes[i], next);
        // Stops at the first end of the code; valid codes after it never show.
        if (c.isNull())
            break;
        text += c;
    }
    return text;
}

void TextToDtmf(const QString &text, quint8 codes[kDtmfDigits])
{
    // An empty text becomes digit code 0 followed by kNoDtmfCode in every other position.
    const QString stored = text.isEmpty() ? QStringLiteral("0") : text;
    for (int i = 0; i < kDtmfDigits; ++i)
        codes[i] = i < stored.size() ? DtmfCharToCode(stored[i]) : kNoDtmfCode;
}

QChar DtmfCodeToChar(quint8 code, quint8 next)
{
    if (code < kFirstLetterCode)
        return QLatin1Char(char('0' + code));
    if (code <= kLastLetterCode)
        return QLatin1Char(char('A' + code - kFirstLetterCode));
    if (code == kStarCode)
        return QLatin1Char('*');
    if (code >= kEndCode)
        return QChar();
    // A "#" before "C" or before an unused position closes the code.
    return next == kLetterCCode || next == kNoDtmfCode ? QChar() : QLatin1Char('#');
}

quint8 DtmfCharToCode(QChar c)
{
    if (InRange(c, '0', '9'))
        return quint8(c.unicode() - '0');
    if (InRange(c, 'A', 'D'))
        return quint8(kFirstLetterCode + c.unicode() - 'A');
    // Lower case maps to the same codes, so the text reads back in upper case.
    if (InRange(c, 'a', 'd'))
        return quint8(kFirstLetterCode + c.unicode() - 'a');
    if (c == QLatin1Char('*'))
        return kStarCode;
    if (c == QLatin1Char('#'))
        return kHashCode;
    return kNoDtmfCode;
}

int HexDigitValue(QChar c)
{
    if (InRange(c, '0', '9'))
        return c.unicode() - '0';
    if (InRange(c, 'a', 'f'))
        return c.unicode() - 'a' + 10;
    if (InRange(c, 'A', 'F'))
        return c.unicode() - 'A' + 10;
    return kLastHexDigit;
}

} // namespace talvex
