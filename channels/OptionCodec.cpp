// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/OptionCodec.h"

namespace talvex {

namespace {

// A spare list type that codes like the last option column.
constexpr int kSpareOptionType = 11;

const OptionColumn *FindOptionType(int type)
{
    return FindOptionColumn(type == kSpareOptionType ? kOptionColumns.back().column : type);
}

// The first two options list their 1-text first and read an unset value as 0.
bool IsLeadingOption(int type)
{
    return type == kOptionColumns[0].column || type == kOptionColumns[1].column;
}

} // namespace

const OptionColumn *FindOptionColumn(int column)
{
    for (const OptionColumn &option : kOptionColumns) {
        if (option.column == column)
            return &option;
    }
    return nullptr;
}

QString OptionColumnTitle(const OptionColumn &option, const LanguageTexts &texts)
{
    if (option.titleText == kLiteralTitle)
        return QString::fromLatin1(option.literalTitle);
    return texts[option.titleText];
}

QStringList FillOptionList(int type, const LanguageTexts &texts)
{
    const OptionColumn *option = FindOptionType(type);
    if (!option)
        return {};
    const QString &zero = texts[option->zeroText];
    const QString &one = texts[option->oneText];
    return IsLeadingOption(type) ? QStringList{one, zero} : QStringList{zero, one};
}

bool OptionToText(int type, int value, bool enabled, const LanguageTexts &texts, QString &buffer)
{
    const OptionColumn *option = FindOptionColumn(type);
    if (!option)
        return false;
    if (!enabled) {
        buffer.clear();
        return true;
    }
    const bool zero = value == 0 || (value == kUnsetOptionValue && IsLeadingOption(type));
    buffer = texts[zero ? option->zeroText : option->oneText];
    return true;
}

int TextToOption(int type, const QString &text, bool enabled, const LanguageTexts &texts)
{
    const OptionColumn *own = FindOptionType(type);
    if (!own)
        return 0;
    if (!enabled)
        return kDisabledOptionBit;
    // The type's own texts decide first: language files reuse words such as
    // "OFF" across options, and a 0-text of this option may be the 1-text of
    // another.
    if (text == texts[own->oneText])
        return 1;
    if (text == texts[own->zeroText])
        return 0;
    for (const OptionColumn &option : kOptionColumns) {
        if (text == texts[option.oneText])
            return 1;
    }
    return 0;
}

} // namespace talvex
