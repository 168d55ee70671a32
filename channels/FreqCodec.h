// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace talvex {

// Packed-decimal frequency value that means "no frequency": an erased channel
// or a channel without a transmit frequency.
constexpr quint32 kNoFrequency = 0xFFFFFFFF;

// The record keeps frequencies in units of 10 Hz.
constexpr qint64 kTenHzPerMhz = 100000;

// Step index of SnapFreqText for the combined 5 kHz / 6.25 kHz rule; every
// index outside 0..6 selects it.
constexpr int kCombinedStep = -1;

// Eight packed decimal digits in units of 10 Hz to "%.5f" MHz. False and an
// empty text when any digit is not decimal (0xFFFFFFFF shows empty).
bool FreqToText(quint32 value, QString &text);

// Whether a typed text is a frequency the codec can take: the MHz as three
// digits (leading zeros aside), then optionally a point and decimals.
// "4" or "." is not; "145" and "0433.0125" are.
bool IsFrequencyText(const QString &text);

// Whether a channel list's field is a frequency number: digits, optionally
// followed by a point and decimals ("145", "145.", "0.6").
bool IsFrequencyNumber(const QString &text);

// Rewrites a typed frequency as three MHz digits, a point and five decimals,
// rounded down to the channel step. A whole-MHz part outside the band limits
// (or outside 0..999, which three packed digits cannot hold) is replaced by
// the limit with ".00000" and the result is false.
bool SnapFreqText(QString &text, int bandLow, int bandHigh, int stepIndex);

// kNoFrequency when disabled or empty; otherwise snaps the text in place
// (combined step rule) and packs it. *clamped tells whether the text was
// clamped to a band limit, so that the caller can say so.
quint32 TextToFreq(QString &text, bool enabled, int bandLow, int bandHigh, bool *clamped = nullptr);

// A channel step in kHz ("6.25") as MHz with five decimals ("0.00625"),
// rounded down to 250 Hz.
QString StepTextToMhz(const QString &stepKhz);

// freq plus or minus offset, both MHz texts, to five decimals; a result below
// zero gives "0.00000".
QString ShiftFreqText(const QString &freq, const QString &offset, bool subtract);

} // namespace talvex
