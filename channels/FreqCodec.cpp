// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/FreqCodec.h"

#include "channels/DecimalText.h"

#include <QRegularExpression>

#include <array>

namespace talvex {

namespace {

constexpr int kFractionDigits = 5;
constexpr int kMhzDigits = 3;
constexpr int kPackedDigits = kMhzDigits + kFractionDigits;
constexpr int kCheckedDigits = 4;
constexpr int kHighestMhz = 999;

// Channel steps 0..6 in units of 10 Hz: 5, 6.25, 10, 12.5, 25, 50, 100 kHz.
constexpr std::array<int, 7> kStepSizes = {500, 625, 1000, 1250, 2500, 5000, 10000};
constexpr int kNarrowStep = 500;
constexpr int kSplitStep = 625;

// The channel step list is in kHz with two decimals, so its unit is 10 Hz;
// steps are kept to whole multiples of 250 Hz.
constexpr int kStepDecimals = 2;
constexpr qint64 kStepGrain = 25;

struct SnappedFreq
{
    int mhz = 0;
    int fraction = 0; // units of 10 Hz
    bool clamped = false;
};

int RoundDownToStep(int fraction, int stepIndex)
{
    if (stepIndex >= 0 && stepIndex < int(kStepSizes.size()))
        return fraction - fraction % kStepSizes[stepIndex];
    // Whichever channel raster lies closer below wins; exact multiples of
    // either raster are left alone by both terms.
    return qMax(fraction - fraction % kNarrowStep, fraction - fraction % kSplitStep);
}

SnappedFreq Snap(const QString &text, int bandLow, int bandHigh, int stepIndex)
{
    // Limits beyond three packed digits could pass texts that cannot be stored.
    const int low = qBound(0, bandLow, kHighestMhz);
    const int high = qBound(0, bandHigh, kHighestMhz);
    const DecimalText typed = ReadDecimalText(text, kFractionDigits);
    const bool belowZero = typed.negative && (typed.whole > 0 || typed.fraction > 0);
    if (belowZero || typed.whole < low)
        return {low, 0, true};
    if (typed.whole > high)
        return {high, 0, true};
    return {int(typed.whole), RoundDownToStep(int(typed.fraction), stepIndex), false};
}

QString FormatSnapped(const SnappedFreq &freq)
{
    return QStringLiteral("%1.%2")
        .arg(freq.mhz, kMhzDigits, 10, QLatin1Char('0'))
        .arg(freq.fraction, kFractionDigits, 10, QLatin1Char('0'));
}

quint32 Pack(const SnappedFreq &freq)
{
    qint64 tenHz = freq.mhz * kTenHzPerMhz + freq.fraction;
    quint32 packed = 0;
    for (int digit = 0; digit < kPackedDigits; ++digit, tenHz /= 10)
        packed |= quint32(tenHz % 10) << (4 * digit);
    return packed;
}

QString FormatTenHz(qint64 tenHz)
{
    const qint64 magnitude = qAbs(tenHz);
    return QStringLiteral("%1%2.%3")
        .arg(tenHz < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / kTenHzPerMhz)
        .arg(magnitude % kTenHzPerMhz, kFractionDigits, 10, QLatin1Char('0'));
}

} // namespace

bool FreqToText(quint32 value, QString &text)
{
    text.clear();
    for (int digit = 0; digit < kCheckedDigits; ++digit) {
        if (((value >> (4 * digit)) & 0xF) > 9)
            return false;
    }
    // Only the four lowest digits decide validity; a higher nibble above 9
    // still counts with its value.
    qint64 tenHz = 0;
    for (int digit = kPackedDigits - 1; digit >= 0; --digit)
        tenHz = tenHz * 10 + ((value >> (4 * digit)) & 0xF);
    text = FormatTenHz(tenHz);
    return true;
}

bool IsFrequencyText(const QString &text)
{
    static const QRegularExpression frequency(QStringLiteral("^0*[1-9][0-9]{2}(\\.[0-9]*)?$"));
    return frequency.match(text).hasMatch();
}

bool IsFrequencyNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    return number.match(text).hasMatch();
}

bool SnapFreqText(QString &text, int bandLow, int bandHigh, int stepIndex)
{
    const SnappedFreq freq = Snap(text, bandLow, bandHigh, stepIndex);
    text = FormatSnapped(freq);
    return !freq.clamped;
}

quint32 TextToFreq(QString &text, bool enabled, int bandLow, int bandHigh, bool *clamped)
{
    if (clamped)
        *clamped = false;
    if (!enabled || text.isEmpty())
        return kNoFrequency;
    const SnappedFreq freq = Snap(text, bandLow, bandHigh, kCombinedStep);
    text = FormatSnapped(freq);
    if (clamped)
        *clamped = freq.clamped;
    return Pack(freq);
}

QString StepTextToMhz(const QString &stepKhz)
{
    const qint64 tenHz = ReadDecimalText(stepKhz, kStepDecimals).Scaled(kStepDecimals);
    return FormatTenHz(tenHz - tenHz % kStepGrain);
}

QString ShiftFreqText(const QString &freq, const QString &offset, bool subtract)
{
    const qint64 base = ReadDecimalText(freq, kFractionDigits).Scaled(kFractionDigits);
    const qint64 step = ReadDecimalText(offset, kFractionDigits).Scaled(kFractionDigits);
    return FormatTenHz(qMax<qint64>(subtract ? base - step : base + step, 0));
}

} // namespace talvex
