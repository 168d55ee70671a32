// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FunSettings.h"

#include "channels/DtmfCodec.h"

#include <algorithm>

namespace talvex {

namespace {

constexpr int kLevelCount = 10;
// 41 entries: 0 s to 600 s in 15 s steps.
constexpr int kTimerCount = 41;
constexpr int kTimerStepSeconds = 15;
constexpr int kTenthsCount = 10; // 100 ms to 1000 ms
constexpr int kTenthMs = 100;
constexpr int kChecked = 1;

// Flag byte bits.
constexpr quint8 kVoxOnBit = 0x01;
constexpr quint8 kBitOption1 = 0x02;
constexpr quint8 kBitOption2 = 0x04;
constexpr quint8 kBitOption3 = 0x08;
constexpr quint8 kUntouchedBit = 0x10;
// level15 lives in bits 5 to 7 of the flag byte.
constexpr int kLevel15Shift = 5;
constexpr quint8 kLevel15Bits = 0x07;

constexpr std::array<int, 2> kOnOffTexts = {kTextOff, kTextOn};
constexpr quint8 kVoxDelayCount = 6; // 0.3 s to 3 s

template <std::size_t N>
QStringList Worded(const std::array<int, N> &indexes, const LanguageTexts &texts)
{
    QStringList entries;
    for (int index : indexes)
        entries.append(texts[index]);
    return entries;
}

QStringList Numbered(int first, int count, QString (*text)(int))
{
    QStringList entries;
    // Values run from first to first + count - 1: Numbered(1, 10, TenthsText) gives "100ms" to
    // "1000ms".
    for (int value = first; value < first + count; ++value)
        entries.append(text(value));
    return entries;
}

QString Plain(int value)
{
    return QString::number(value);
}

// A byte above `max` is replaced by `replacement`.
int Capped(quint8 value, int max, int replacement)
{
    // Values 0 to max are kept: Capped(12, 9, 2) gives 2, Capped(9, 9, 2) gives 9.
    return value > max ? replacement : value;
}

int Bit(quint8 byte, quint8 mask)
{
    // Any set bit of mask gives 1, so checks load as 0 or 1.
    return byte & mask ? kChecked : 0;
}

int Level15(quint8 flags)
{
    // The top three bits give 0-7; 0 loads as 1, and 6 or 7 as 5.
    const int stored = flags >> kLevel15Shift;
    return std::clamp(stored, kLevel15Min, kLevel15Max);
}

int VoxLevel(quint8 stored)
{
    return stored >= kVoxLevelMin && stored <= kVoxLevelMax ? stored : kVoxLevelMin;
}

quint8 FlagByte(const FunSettings &values, quint8 old)
{
    // Only kUntouchedBit survives from the old byte; every other bit is rebuilt from values, with
    // bit 0 following voxOn. For example, level15 3, voxOn 1 and an old 0x1F give 0x10 | 0x60 |
    // 0x01 = 0x71.
    quint8 byte = old & kUntouchedBit;
    byte |= quint8((values.level15 & kLevel15Bits) << kLevel15Shift);
    byte |= values.voxOn ? kVoxOnBit : 0;
    byte |= values.bitOption1 ? kBitOption1 : 0;
    byte |= values.bitOption2 ? kBitOption2 : 0;
    byte |= values.bitOption3 ? kBitOption3 : 0;
    return byte;
}

void LoadFunctionBlock(const MemBlock &block, FunSettings &values)
{
    const auto &bytes = block.data;
    // Each field is 0 or 1; a larger byte loads as 1, except for switch3, which loads as 0.
    values.switch1 = Capped(bytes[kSwitch1Byte], 1, 1);
    values.switch2 = Capped(bytes[kSwitch2Byte], 1, 1);
    values.switch3 = Capped(bytes[kSwitch3Byte], 1, 0);
    values.twoWay = Capped(bytes[kTwoWayByte], 1, 1);
    values.flag1 = Capped(bytes[kFlag1Byte], 1, 1);
    values.flag2 = Capped(bytes[kFlag2Byte], 1, 1);
}

void CommitFunctionBlock(const FunSettings &values, MemBlock &block)
{
    auto &bytes = block.data;
    bytes[kSwitch1Byte] = quint8(values.switch1);
    bytes[kSwitch2Byte] = quint8(values.switch2);
    bytes[kSwitch3Byte] = quint8(values.switch3);
    bytes[kTwoWayByte] = quint8(values.twoWay);
    bytes[kFlag1Byte] = quint8(values.flag1);
    bytes[kFlag2Byte] = quint8(values.flag2);
}

} // namespace

QStringList FunListEntries(FunList list, const LanguageTexts &texts)
{
    switch (list) {
    case FunList::Level:
        return Numbered(0, kLevelCount, Plain);
    case FunList::Timer:
        return Numbered(0, kTimerCount, TimerText);
    case FunList::ThreeWay:
        return Worded(kThreeWayTexts, texts);
    case FunList::NoiseTime:
        // Index 0 is Off and indexes 1-10 are 100ms to 1000ms, so a stored noise byte is its own
        // list index.
        return QStringList{texts[kTextOff]} + Numbered(1, kTenthsCount, TenthsText);
    case FunList::OnOff:
        return Worded(kOnOffTexts, texts);
    case FunList::PttMode:
        return Worded(kPttModeTexts, texts);
    case FunList::PreCarrier:
        // Here index 0 is already 100ms, which is why the pre-carrier byte is stored as index + 1.
        return Numbered(1, kTenthsCount, TenthsText);
    }
    // Reached only for a value outside the enum; gives an empty list.
    return {};
}

QString TimerText(int index)
{
    return QStringLiteral("%1s").arg(index * kTimerStepSeconds);
}

QString TenthsText(int value)
{
    return QStringLiteral("%1ms").arg(value * kTenthMs);
}

QString StoredDtmfText(const RadioData &data)
{
    // The code is read from kDtmfFirstByte of the settings block onward.
    return DtmfToText(data.Blocks[kSettingsBlock].data.data() + kDtmfFirstByte);
}

void StoreDtmfCode(const QString &code, RadioData &data)
{
    TextToDtmf(code, data.Blocks[kSettingsBlock].data.data() + kDtmfFirstByte);
}

FunSettings LoadFunSettings(const RadioData &data)
{
    const auto &bytes = data.Blocks[kSettingsBlock].data;
    FunSettings values;
    // A level byte above 9 loads as 2.
    values.level = Capped(bytes[kLevelByte], kLevelCount - 1, 2);
    values.timer = Capped(bytes[kTimerByte], kTimerCount - 1, 0);
    values.threeWay = Capped(bytes[kThreeWayByte], 2, 0);
    values.level15 = Level15(bytes[kFlagByte]);
    // A stored 0 selects no entry.
    values.preCarrier = Capped(bytes[kPreCarrierByte], kTenthsCount, 1) - 1;
    values.pttMode = Capped(bytes[kPttModeByte], 2, 1);
    values.tone1750 = Capped(bytes[kTone1750Byte], 1, 1);
    // 0-10 are kept as list indexes; a larger byte loads as 1, that is 100ms.
    values.noiseRepeal = Capped(bytes[kNoiseRepealByte], kTenthsCount, 1);
    values.noiseDetect = Capped(bytes[kNoiseDetectByte], kTenthsCount, 1);
    values.noiseSwitch = Capped(bytes[kNoiseSwitchByte], 1, 1);
    values.promptTone = Capped(bytes[kPromptToneByte], 3, 0);
    // A level outside 1-10 loads as a valid one, which OK then writes back.
    values.voxLevel = VoxLevel(bytes[kVoxLevelByte]);
    // levelEnable and voxOn both read bit 0.
    values.levelEnable = Bit(bytes[kFlagByte], kVoxOnBit);
    values.bitOption1 = Bit(bytes[kFlagByte], kBitOption1);
    values.bitOption2 = Bit(bytes[kFlagByte], kBitOption2);
    values.bitOption3 = Bit(bytes[kFlagByte], kBitOption3);
    values.voxOn = Bit(bytes[kFlagByte], kVoxOnBit);
    // Delays 0-5 are kept; 6 or more load as -1, no entry.
    values.voxDelay = bytes[kVoxDelayByte] < kVoxDelayCount ? bytes[kVoxDelayByte] : -1;
    values.dtmf = StoredDtmfText(data);
    LoadFunctionBlock(data.Blocks[kFunctionBlock], values);
    return values;
}

void CommitFunSettings(const FunSettings &values, RadioData &data)
{
    // Compared before any byte is written, against the code as the record shows it.
    const bool dtmfChanged = values.dtmf != StoredDtmfText(data);
    auto &bytes = data.Blocks[kSettingsBlock].data;
    bytes[kTimerByte] = quint8(values.timer);
    bytes[kLevelByte] = quint8(values.level);
    bytes[kThreeWayByte] = quint8(values.threeWay);
    bytes[kPttModeByte] = quint8(values.pttMode);
    // The + 1 undoes the - 1 of loading, so an unchanged index writes back the same byte.
    bytes[kPreCarrierByte] = quint8(values.preCarrier + 1);
    bytes[kTone1750Byte] = quint8(values.tone1750);
    bytes[kNoiseRepealByte] = quint8(values.noiseRepeal);
    bytes[kNoiseDetectByte] = quint8(values.noiseDetect);
    bytes[kNoiseSwitchByte] = quint8(values.noiseSwitch);
    bytes[kPromptToneByte] = quint8(values.promptTone);
    bytes[kVoxDelayByte] = quint8(values.voxDelay);
    bytes[kVoxLevelByte] = quint8(values.voxLevel);
    bytes[kFlagByte] = FlagByte(values, bytes[kFlagByte]);
    if (dtmfChanged)
        StoreDtmfCode(values.dtmf, data);
    // The function block's six bytes are written last; its other bytes stay.
    CommitFunctionBlock(values, data.Blocks[kFunctionBlock]);
}

bool IsDtmfCodeText(const QString &text)
{
    // Longer than kDtmfDigits fails; an empty text passes, since none_of finds nothing to reject.
    if (text.size() > kDtmfDigits)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return DtmfCharToCode(c) == kNoDtmfCode; });
}

} // namespace talvex
