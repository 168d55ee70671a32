// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QString>
#include <QStringList>

#include <array>

namespace talvex {

// Data bytes of the settings block (kSettingsBlock) that hold the function
// and signalling settings.
constexpr int kTimerByte = 0; // list index; the time is index x 15 s
constexpr int kLevelByte = 1;
constexpr int kThreeWayByte = 2;
constexpr int kPttModeByte = 3;
constexpr int kPreCarrierByte = 4; // 1-10 x 100 ms
constexpr int kTone1750Byte = 5;
constexpr int kNoiseRepealByte = 6; // 0 off, 1-10 x 100 ms
constexpr int kNoiseDetectByte = 7; // as kNoiseRepealByte
constexpr int kNoiseSwitchByte = 8;
constexpr int kPromptToneByte = 15;
constexpr int kDtmfFirstByte = 16; // 16 digit codes
constexpr int kVoxLevelByte = 32;
constexpr int kFlagByte = 33;
constexpr int kVoxDelayByte = 35;

// Data bytes of the function block (kFunctionBlock).
constexpr int kSwitch1Byte = 0;
constexpr int kSwitch2Byte = 2;
constexpr int kFlag2Byte = 6;
constexpr int kFlag1Byte = 7;
constexpr int kSwitch3Byte = 8;
constexpr int kTwoWayByte = 9;

// Language texts of the settings' labels, shared by the dialog and the report.

// The DTMF code's label; a fixed text, not a language text.
constexpr char kDtmfCodeLabel[] = "DTMF Code";

// Language texts of the worded values.
inline constexpr std::array<int, 3> kThreeWayTexts = {kTextOff, kTextStandard, kTextEnhanced};
inline constexpr std::array<int, 3> kPttModeTexts = {kTextPress, kTextRelease, kTextBoth};

constexpr int kLevel15Min = 1;
constexpr int kLevel15Max = 5;
constexpr int kVoxLevelMin = 1;
constexpr int kVoxLevelMax = 10;

// The values of the function settings dialog. A list index of -1 means no
// entry is selected; the integers of the checks are 0 or 1.
struct FunSettings
{
    int level = -1; // 0-9
    int timer = -1;
    int threeWay = -1;
    int noiseRepeal = -1;
    int noiseDetect = -1;
    int noiseSwitch = -1;
    QString dtmf;
    int pttMode = -1;
    int preCarrier = -1; // stored value - 1
    int tone1750 = -1;

    // Never shown, but loaded and written back like the others.
    int promptTone = -1;
    int switch1 = -1;
    int switch2 = -1;
    int switch3 = -1;
    int twoWay = -1;
    int flag1 = 0;
    int flag2 = 0;
    int levelEnable = 0;
    int bitOption1 = 0;
    int bitOption2 = 0;
    int bitOption3 = 0;
    int level15 = 0;
    int voxOn = 0;
    int voxLevel = 0;
    int voxDelay = -1;

    bool operator==(const FunSettings &) const = default;
};

// The dialog's lists; an entry's position is its list index.
enum class FunList
{
    Level,
    Timer,
    ThreeWay,
    NoiseTime, // noise repeal and noise detect
    OnOff,     // noise switch and 1750 Hz
    PttMode,
    PreCarrier,
};

QStringList FunListEntries(FunList list, const LanguageTexts &texts);

// A timer list index as its text: index x 15 seconds, "150s".
QString TimerText(int index);
// A time stored in 100 ms units as its text: "300ms".
QString TenthsText(int value);

// The stored DTMF code up to its end, as the dialog and the report show it.
QString StoredDtmfText(const RadioData &data);

// Stores a DTMF code into the settings block as the dialog's OK does; no
// other byte changes. The code is expected to pass IsDtmfCodeText.
void StoreDtmfCode(const QString &code, RadioData &data);

// The values of the two blocks; a stored byte outside its field's range is
// replaced by the field's own value, without a message.
FunSettings LoadFunSettings(const RadioData &data);

// Writes every field back into its byte; no other byte changes. The DTMF
// bytes are written only when the code differs from what the record shows,
// so that a stored code the display cuts short survives an unchanged field.
void CommitFunSettings(const FunSettings &values, RadioData &data);

// What the DTMF edit may hold: at most 16 characters, each with a digit code.
bool IsDtmfCodeText(const QString &text);

} // namespace talvex
