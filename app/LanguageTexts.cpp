// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTexts.h"

namespace talvex {

void FillAddedTextFallbacks(LanguageTexts &texts)
{
    // Overwrites every added row, from 217 up to the table's end, with its English words.
    for (int n = kOriginalTextCount; n < kLanguageTextCount; ++n)
        texts[n] = AddedTextFallback(n);
}

LanguageTexts EnglishTexts()
{
    LanguageTexts texts;
    FillAddedTextFallbacks(texts);
    return texts;
}

} // namespace talvex
