// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QStringList>

namespace talvex {

// How many differing bytes the last line of DescribeDifferences lists
// before it only counts the rest.
constexpr int kListedOtherBytes = 4;

// Every difference between two records in words, one line each, worded with
// `texts`: first each channel table cell, as
// "CH 3, RX Tone: 88.5 -> DN023", then each value of the settings page, as
// "Squelch Level: 3 -> 5", then one line naming the bytes of blocks 0 to 8
// whose difference no text shows. Empty exactly when those blocks are
// byte-equal.
QStringList DescribeDifferences(const RadioData &a, const RadioData &b, const LanguageTexts &texts);

} // namespace talvex
