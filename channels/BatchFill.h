// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QString>
#include <QStringList>

namespace talvex {

// The channel steps of the batch dialog, in kHz, in the order it lists them.
QStringList BatchStepTexts();
// The step a new batch starts with (25 kHz).
constexpr int kDefaultBatchStep = 2;

// The values are the ids of the dialog's radio buttons.
enum class BatchRange
{
    AllChannels = 0,
    FromTo = 1,
};

enum class BatchDirection
{
    Upwards = 0,
    Downwards = 1,
};

// What the batch dialog shows: the texts of its edits and lists, and its
// choices. The option texts are the selected items of the option lists.
struct BatchFillRequest
{
    QString rxFreq;
    QString txFreq;
    QString rxTone;
    QString txTone;
    QString option5;
    QString option6;
    QString option7;
    QString option8;
    QString option10;
    bool option9Checked = false;
    QString step; // kHz, one of BatchStepTexts()
    BatchRange range = BatchRange::AllChannels;
    int fromChannel = 1;
    int toChannel = 1;
    BatchDirection direction = BatchDirection::Upwards;
};

// The dialog's starting values: 405.02500 for both frequencies, tones off,
// each option at its text for "not set", 25 kHz upwards over all channels.
BatchFillRequest DefaultBatchFill(const LanguageTexts &texts);

struct ChannelSpan
{
    int first;
    int last;
};

// All channels, or from..to each held to 1..16; a first beyond the last runs
// up to the last channel.
ChannelSpan BatchChannels(const BatchFillRequest &request);

// Writes the channels of the request's range: each gets the current receive
// and transmit frequency, snapped to the band without a message (an empty
// text becomes the lower band limit), the tones and the option bits; then
// both frequencies move one step on. Bytes 14 and 15 of the records and the
// option bits no list owns are kept; tones and options are read in the
// words of `texts`. Returns the channels written.
ChannelSpan ApplyBatchFill(RadioData &data, const LanguageTexts &texts,
                           const BatchFillRequest &request);

// The from/to number of a batch dialog edit: its whole part, 0 when it has
// none.
int ReadChannelNumber(const QString &text);

// The from/to number after one click of its spin button. `delta` is the
// spin control's: negative for the up arrow, which counts up to the last
// channel, positive for the down arrow, which counts down to the first.
int SpinChannelNumber(int number, int delta);

} // namespace talvex
