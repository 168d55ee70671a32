// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace talvex {

// One two-state channel option: where its bit lies in the channel's option
// word and which texts name the column and its two states. The codec type of
// an option is its grid column.
struct OptionColumn
{
    int column;
    quint16 mask;
    int titleText;            // language text of the column title, or kLiteralTitle
    const char *literalTitle; // the title when it is not a language text
    int zeroText;             // language text shown for bit 0
    int oneText;              // language text shown for bit 1
    int newChannelBit;
};

constexpr int kLiteralTitle = -1;

// The six option columns in grid order; the channel table, the printed report
// and the CSV export all read their option columns from here.
inline constexpr std::array<OptionColumn, 6> kOptionColumns = {{
    {5, 0x2000, kTextBandwidth, nullptr, kTextWide, kTextNarrow, 0},
    {6, 0x1000, kTextPower, nullptr, kTextHigh, kTextLow, 0},
    {7, 0x0010, kTextScan, nullptr, kTextSkip, kTextScanAdd, 1},
    {8, 0x0020, kLiteralTitle, "PTT-ID", kTextOn, kTextOff, 1},
    {9, 0x4000, kTextBusyLockout, nullptr, kTextToneOff, kTextLockoutOff, 1},
    {10, 0x0008, kTextScanResume, nullptr, kTextToneOff, kTextTime, 0},
}};

// Value the batch dialog and new channels pass to OptionToText for "not set".
constexpr int kUnsetOptionValue = 0xFF;
// Bit TextToOption gives for a disabled field; a cleared channel stores it.
constexpr int kDisabledOptionBit = 1;

// The option of a grid column, or nullptr for a column without one.
const OptionColumn *FindOptionColumn(int column);

QString OptionColumnTitle(const OptionColumn &option, const LanguageTexts &texts);

// The two items of an option list (types 5 to 10; type 11 lists like 10);
// empty for any other type.
QStringList FillOptionList(int type, const LanguageTexts &texts);

// The text of an option value; an empty text when disabled. False, with the
// buffer left as it was, for a type without an option.
bool OptionToText(int type, int value, bool enabled, const LanguageTexts &texts, QString &buffer);

// 0 or 1 for an option text: 1 when disabled; the type's own two texts first,
// then any option's 1-text gives 1. Types outside 5 to 11 give 0.
int TextToOption(int type, const QString &text, bool enabled, const LanguageTexts &texts);

} // namespace talvex
