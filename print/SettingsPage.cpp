// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SettingsPage.h"

#include "settings/FunSettings.h"

#include <algorithm>

namespace talvex {

namespace {

// Index 0 and 1 pick their own text; every other value the last one.
QString ThreeWay(const RadioData &data, const std::array<int, 3> &texts, quint8 value)
{
    return data.Text(texts[std::min<int>(value, 2)]);
}

QString OnOff(const RadioData &data, quint8 value)
{
    return data.Text(value ? kTextOn : kTextOff);
}

} // namespace

std::array<QList<SettingsPageEntry>, 2> SettingsPageEntries(const RadioData &data)
{
    const auto &bytes = data.Blocks[kSettingsBlock].data;
    return {{
        {
            {data.Text(kTextLevelLabel), QString::number(bytes[kLevelByte])},
            {data.Text(kTextTimerLabel), TimerText(bytes[kTimerByte])},
            {data.Text(kTextThreeWayLabel), ThreeWay(data, kThreeWayTexts, bytes[kThreeWayByte])},
            {QString::fromLatin1(kDtmfCodeLabel), StoredDtmfText(data)},
            {data.Text(kTextPreCarrierLabel), TenthsText(bytes[kPreCarrierByte])},
        },
        {
            {data.Text(kTextNoiseRepealLabel), TenthsText(bytes[kNoiseRepealByte])},
            {data.Text(kTextNoiseDetectLabel), TenthsText(bytes[kNoiseDetectByte])},
            {data.Text(kTextNoiseSwitchLabel), OnOff(data, bytes[kNoiseSwitchByte])},
            {QStringLiteral("PTT= "), ThreeWay(data, kPttModeTexts, bytes[kPttModeByte])},
            {QStringLiteral("1750= "), OnOff(data, bytes[kTone1750Byte])},
        },
    }};
}

} // namespace talvex
