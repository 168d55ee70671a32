// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/ChannelRecord.h"
#include "data/RadioData.h"

#include <QString>

#include <array>

namespace talvex {

// The ways leaving an edited table cell changes a channel.
enum class RowEditOperation
{
    Store = 0,         // the column's field from the text
    NewChannel = 1,    // a receive frequency typed into an empty channel
    ClearChannel = 2,  // the receive frequency deleted
    ClearTransmit = 3, // the transmit frequency deleted
    Keep = 4,          // a frequency text without a number: nothing changes
    Refuse = 5,        // a frequency text that is not a frequency: refused
};

// Which operation leaving a cell performs, from the text the cell showed
// before and the text typed. Only an emptied frequency editor clears; one
// left holding spaces or a lone point (a stray key) changes nothing.
RowEditOperation ChooseRowEdit(int column, const QString &oldText, const QString &newText);

// Applies the operation to channel 1 to 16 (any other number is left
// alone). `text` is left in the form the table then shows; `clamped` tells
// whether a frequency was clamped to the band. Tones and options are in the
// words of `texts`; an empty tone is no tone.
void ApplyRowEdit(RadioData &data, const LanguageTexts &texts, int channel, int column,
                  RowEditOperation operation, QString &text, bool *clamped = nullptr);

// Whether a text may be put into a cell of the column as typed or pasted:
// a frequency number, a tone of the tone list, one of the column's two
// option texts; empty for a frequency or a tone (which clears it).
bool IsValidCellText(int column, const QString &text, const LanguageTexts &texts);

// The sixteen channels' bytes, for taking channels from one record into
// another without touching anything else of it.
using ChannelBytes = std::array<std::array<quint8, kChannelSize>, kChannelCount>;
ChannelBytes TakeChannelBytes(const RadioData &data);
void PutChannelBytes(RadioData &data, const ChannelBytes &bytes);

} // namespace talvex
