// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace talvex {

// The language table holds 217 texts of the original program, then the
// texts this program adds for its own messages and commands (listed once,
// with their English words, in AddedTexts.def). A "lang.csv" that stops
// after the original 217 still works: the added texts then fall back to
// their English words.
constexpr int kOriginalTextCount = 217;

enum AddedText : int
{
    // Not a text: the added ones are numbered from the row after it.
    kLastOriginalText = kOriginalTextCount - 1,
#define TALVEX_ADDED_TEXT(name, english) name,
#include "app/AddedTexts.def"
#undef TALVEX_ADDED_TEXT
    kAddedTextEnd
};

constexpr int kAddedTextCount = kAddedTextEnd - kOriginalTextCount;

// The English words of the added texts, in row order.
inline constexpr std::array<const char *, kAddedTextCount> kAddedTextFallbacks = {
#define TALVEX_ADDED_TEXT(name, english) english,
#include "app/AddedTexts.def"
#undef TALVEX_ADDED_TEXT
};

inline QString AddedTextFallback(int index)
{
    return QString::fromUtf8(kAddedTextFallbacks[std::size_t(index - kOriginalTextCount)]);
}

} // namespace talvex
