// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/BatchFill.h"

#include "channels/ChannelRecord.h"
#include "channels/DecimalText.h"
#include "channels/FreqCodec.h"
#include "channels/ToneCodec.h"

#include <array>

namespace talvex {

namespace {

const QString kDefaultBatchFreq = QStringLiteral("405.02500");

// Longest step text the conversion reads, as the dialog's list buffer held.
constexpr int kStepTextLimit = 16;

// Option 9 is a check box: a checked box stores bit value 0 and an unchecked one stores 1.
constexpr int kOption9Column = 9;
constexpr int kOption9CheckedBit = 0;
constexpr int kOption9UncheckedBit = 1;

// Pairs an option column with its text in the request, so DefaultBatchFill and WriteChannel walk
// the same five options.
struct OptionSource
{
    int column;
    QString BatchFillRequest::*text;
};

constexpr std::array<OptionSource, 5> kOptionSources = {{
    {5, &BatchFillRequest::option5},
    {6, &BatchFillRequest::option6},
    {7, &BatchFillRequest::option7},
    {8, &BatchFillRequest::option8},
    {10, &BatchFillRequest::option10},
}};

int HeldToChannels(int number)
{
    // For example, 0 becomes 1 and 40 becomes kChannelCount.
    return qBound(1, number, kChannelCount);
}

QString UnsetOptionText(int column, const LanguageTexts &texts)
{
    QString text;
    // Gives the text the option list shows for kUnsetOptionValue, in the words of texts.
    OptionToText(column, kUnsetOptionValue, true, texts, text);
    return text;
}

// Snaps `text` in place without telling about a clamp and packs it.
quint32 SnappedFreq(QString &text, const RadioData &data)
{
    // Because text is a reference, the snapped text is what ApplyBatchFill shifts on to the next
    // channel, so a clamp carries over.
    SnapFreqText(text, data.BandLow, data.BandHigh, kCombinedStep);
    return TextToFreq(text, true, data.BandLow, data.BandHigh);
}

void WriteChannel(RadioData &data, const LanguageTexts &texts, int channel,
                  const BatchFillRequest &request, QString &rx, QString &tx)
{
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    // A channel without a record gets nothing written, though ApplyBatchFill still moves the
    // frequencies on.
    if (!record)
        return;
    record->SetRxFreq(SnappedFreq(rx, data));
    record->SetTxFreq(SnappedFreq(tx, data));
    const QString &offText = texts[kTextToneOff];
    record->SetRxTone(TextToTone(request.rxTone, true, offText));
    record->SetTxTone(TextToTone(request.txTone, true, offText));
    for (const OptionSource &option : kOptionSources)
        record->SetOptionBit(option.column,
                             TextToOption(option.column, request.*option.text, true, texts));
    record->SetOptionBit(kOption9Column,
                         request.option9Checked ? kOption9CheckedBit : kOption9UncheckedBit);
}

} // namespace

QStringList BatchStepTexts()
{
    return {QStringLiteral("100.0"), QStringLiteral("50.0"), QStringLiteral("25.0"),
            QStringLiteral("12.5"),  QStringLiteral("10.0"), QStringLiteral("6.25"),
            QStringLiteral("5.00")};
}

BatchFillRequest DefaultBatchFill(const LanguageTexts &texts)
{
    BatchFillRequest request;
    request.rxFreq = kDefaultBatchFreq;
    request.txFreq = kDefaultBatchFreq;
    request.rxTone = texts[kTextToneOff];
    request.txTone = texts[kTextToneOff];
    for (const OptionSource &option : kOptionSources)
        request.*option.text = UnsetOptionText(option.column, texts);
    // Index kDefaultBatchStep (2) picks "25.0".
    request.step = BatchStepTexts().at(kDefaultBatchStep);
    return request;
}

ChannelSpan BatchChannels(const BatchFillRequest &request)
{
    if (request.range == BatchRange::AllChannels)
        return {1, kChannelCount};
    const int first = HeldToChannels(request.fromChannel);
    const int last = HeldToChannels(request.toChannel);
    // From 5 to 3 gives 5 up to the last channel; from 0 to 40 gives 1 up to the last channel.
    return {first, first > last ? kChannelCount : last};
}

ChannelSpan ApplyBatchFill(RadioData &data, const LanguageTexts &texts,
                           const BatchFillRequest &request)
{
    const ChannelSpan span = BatchChannels(request);
    // The step is converted to MHz once. Both texts are shifted after each channel is written, so
    // channel n+1 gets channel n's snapped values plus or minus one step.
    const QString step = StepTextToMhz(request.step.left(kStepTextLimit));
    const bool downwards = request.direction == BatchDirection::Downwards;
    QString rx = request.rxFreq;
    QString tx = request.txFreq;
    for (int channel = span.first; channel <= span.last; ++channel) {
        WriteChannel(data, texts, channel, request, rx, tx);
        rx = ShiftFreqText(rx, step, downwards);
        tx = ShiftFreqText(tx, step, downwards);
    }
    return span;
}

int ReadChannelNumber(const QString &text)
{
    // Saturated far inside the int range.
    return int(ReadDecimalText(text, 0).Scaled(0));
}

int SpinChannelNumber(int number, int delta)
{
    // The up arrow adds one and the down arrow subtracts one, each held to the channel range, so
    // 16 stays at 16 and 1 stays at 1.
    if (delta < 0)
        return HeldToChannels(number + 1);
    if (delta > 0)
        return HeldToChannels(number - 1);
    return number;
}

} // namespace talvex
