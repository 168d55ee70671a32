#include "print/SettingsPage.h"

#include "channels/DtmfCodec.h"

namespace talvex {

namespace {

// Block 5 data bytes shown on the page.
constexpr int kTimerByte = 0;
constexpr int kLevelByte = 1;
constexpr int kThreeWayByte = 2;
constexpr int kPttModeByte = 3;
constexpr int kPreCarrierByte = 4;
constexpr int kTone1750Byte = 5;
constexpr int kNoiseRepealByte = 6;
constexpr int kNoiseDetectByte = 7;
constexpr int kNoiseSwitchByte = 8;
constexpr int kDtmfFirstByte = 16;

constexpr int kTimerStepSeconds = 15;
constexpr int kTimeUnitMs = 100;

// Language texts of the labels and the worded values.
constexpr int kLevelLabel = 94;
constexpr int kTimerLabel = 99;
constexpr int kThreeWayLabel = 100;
constexpr int kPreCarrierLabel = 201;
constexpr int kNoiseRepealLabel = 202;
constexpr int kNoiseDetectLabel = 203;
constexpr int kNoiseSwitchLabel = 204;
constexpr int kOffText = 60;
constexpr int kOnText = 61;
constexpr int kThreeWayTexts[] = {60, 101, 102};
constexpr int kPttModeTexts[] = {198, 199, 200};

QString Milliseconds(quint8 value)
{
    return QStringLiteral("%1ms").arg(value * kTimeUnitMs);
}

// Index 0 and 1 pick their own text; every other value the last one.
QString ThreeWay(const RadioData &data, const int (&texts)[3], quint8 value)
{
    return data.Text(texts[std::min<int>(value, 2)]);
}

QString OnOff(const RadioData &data, quint8 value)
{
    return data.Text(value ? kOnText : kOffText);
}

} // namespace

std::array<QList<SettingsPageEntry>, 2> SettingsPageEntries(const RadioData &data)
{
    const auto &bytes = data.Blocks[kSettingsBlock].data;
    const QString dtmf = DtmfToText(bytes.data() + kDtmfFirstByte);
    return {{
        {
            {data.Text(kLevelLabel), QString::number(bytes[kLevelByte])},
            {data.Text(kTimerLabel),
             QStringLiteral("%1s").arg(bytes[kTimerByte] * kTimerStepSeconds)},
            {data.Text(kThreeWayLabel), ThreeWay(data, kThreeWayTexts, bytes[kThreeWayByte])},
            {QStringLiteral("DTMF Code"), dtmf},
            {data.Text(kPreCarrierLabel), Milliseconds(bytes[kPreCarrierByte])},
        },
        {
            {data.Text(kNoiseRepealLabel), Milliseconds(bytes[kNoiseRepealByte])},
            {data.Text(kNoiseDetectLabel), Milliseconds(bytes[kNoiseDetectByte])},
            {data.Text(kNoiseSwitchLabel), OnOff(data, bytes[kNoiseSwitchByte])},
            {QStringLiteral("PTT= "), ThreeWay(data, kPttModeTexts, bytes[kPttModeByte])},
            {QStringLiteral("1750= "), OnOff(data, bytes[kTone1750Byte])},
        },
    }};
}

} // namespace talvex
