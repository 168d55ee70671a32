// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace talvex {

// A DTMF code is stored as up to 16 digit codes, one byte each.
constexpr int kDtmfDigits = 16;
// Digit code of a character that has none; also what fills unused positions.
constexpr quint8 kNoDtmfCode = 0xFF;

// The digits up to the first end of the code: a digit code of 16 or more, or
// a "#" followed by the code of "C" or by kNoDtmfCode. A "#" in the last
// position always shows.
QString DtmfToText(const quint8 codes[kDtmfDigits]);

// The digit codes of a text: one per character while the text lasts, then
// kNoDtmfCode. An empty text is the single digit 0. Characters past the 16th
// are not stored.
void TextToDtmf(const QString &text, quint8 codes[kDtmfDigits]);

// The character of one digit code, or QChar(0) where the code ends; `next` is
// the following digit code (0 after the last position).
QChar DtmfCodeToChar(quint8 code, quint8 next);

// "0"-"9", "A"-"D" (either case), "*" and "#" to their digit codes; any other
// character gives kNoDtmfCode.
quint8 DtmfCharToCode(QChar c);

// The value of a hexadecimal digit of either case; any other character gives 15.
int HexDigitValue(QChar c);

} // namespace talvex
