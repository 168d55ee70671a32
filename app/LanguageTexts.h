// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"

#include <QString>

#include <array>

namespace talvex {

// The language table as the programs hold it: a text per row of "lang.csv",
// the original program's texts first, then the added ones.
constexpr int kLanguageTextCount = kAddedTextEnd;
using LanguageTexts = std::array<QString, kLanguageTextCount>;

// Before any language is loaded, the added texts already read in English.
void FillAddedTextFallbacks(LanguageTexts &texts);

// The added texts in English and the original ones empty: the words of the
// command-line tool, which loads no language.
LanguageTexts EnglishTexts();

} // namespace talvex
