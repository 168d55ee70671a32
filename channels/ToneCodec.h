// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/OriginalTexts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace talvex {

// Tone code of a channel without a sub-audio tone.
constexpr quint16 kToneOff = 0xFFFF;

// Language text every tone list uses as its off item.

// CTCSS as "%.1f" Hz, DCS as "DN"/"DI" and three octal digits; kToneOff gives
// the off text when enabled and an empty text otherwise.
QString ToneToText(quint16 code, bool enabled, const QString &offText);

// kToneOff when disabled or for the off text. A second character "N" or "I"
// followed by three octal digits is DCS; anything else is read as a CTCSS
// number in Hz (tenths kept, truncated), and a text that is no number or lies
// outside the CTCSS code range gives code 0.
quint16 TextToTone(const QString &text, bool enabled, const QString &offText);

// The 261 items of every tone list: the off text, 50 CTCSS tones, then the
// 105 DCS codes as "DN" and again as "DI".
QStringList ToneListTexts(const QString &offText);

// True for the 260 tone texts of the list (the off item excluded).
bool IsToneListText(const QString &text);

} // namespace talvex
