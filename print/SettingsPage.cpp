// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SettingsPage.h"

#include "settings/FunSettings.h"

#include <algorithm>

namespace talvex {

namespace {

// Index 0 and 1 pick their own text; every other value the last one.
QString ThreeWay(const LanguageTexts &texts, const std::array<int, 3> &choices, quint8 value)
{
    // The quint8 is clamped, so the index never leaves the three-entry array: value 0 gives
    // choices[0], 1 gives choices[1], and 5 or 255 give choices[min(5, 2)] = choices[2].
    return texts[choices[std::min<int>(value, 2)]];
}

QString OnOff(const LanguageTexts &texts, quint8 value)
{
    // Any nonzero byte reads as on, so both 1 and 255 print the on text.
    return texts[value ? kTextOn : kTextOff];
}

} // namespace

// Five entries per column, each a label from `texts` or a fixed string, paired with a value
// decoded from the data.
std::array<QList<SettingsPageEntry>, 2> SettingsPageEntries(const RadioData &data,
                                                            const LanguageTexts &texts)
{
    // Every value except the DTMF code is read from a single byte of the settings block;
    // StoredDtmfText reads the code from the whole data.
    const auto &bytes = data.Blocks[kSettingsBlock].data;
    // The labels for the DTMF code, PTT and 1750 come from fixed strings, not from `texts`, so
    // they print the same in every language.
    return {{
        {
            {texts[kTextLevelLabel], QString::number(bytes[kLevelByte])},
            {texts[kTextTimerLabel], TimerText(bytes[kTimerByte])},
            {texts[kTextThreeWayLabel], ThreeWay(texts, kThreeWayTexts, bytes[kThreeWayByte])},
            {QString::fromLatin1(kDtmfCodeLabel), StoredDtmfText(data)},
            {texts[kTextPreCarrierLabel], TenthsText(bytes[kPreCarrierByte])},
        },
        {
            {texts[kTextNoiseRepealLabel], TenthsText(bytes[kNoiseRepealByte])},
            {texts[kTextNoiseDetectLabel], TenthsText(bytes[kNoiseDetectByte])},
            {texts[kTextNoiseSwitchLabel], OnOff(texts, bytes[kNoiseSwitchByte])},
            {QStringLiteral("PTT= "), ThreeWay(texts, kPttModeTexts, bytes[kPttModeByte])},
            {QStringLiteral("1750= "), OnOff(texts, bytes[kTone1750Byte])},
        },
    }};
}

} // namespace talvex
