// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelTableEdit.h"

#include "app/OriginalTexts.h"
#include "channels/FreqCodec.h"
#include "channels/OptionCodec.h"
#include "channels/ToneCodec.h"

#include <algorithm>

namespace talvex {

namespace {

bool IsFrequencyColumn(int column)
{
    return column == kColumnRxFreq || column == kColumnTxFreq;
}

bool IsToneColumn(int column)
{
    return column == kColumnRxTone || column == kColumnTxTone;
}

} // namespace

RowEditOperation ChooseRowEdit(int column, const QString &oldText, const QString &newText)
{
    // Tone and option edits always store; only the two frequency columns choose an operation.
    if (!IsFrequencyColumn(column))
        return RowEditOperation::Store;
    const bool wasEmpty = oldText.trimmed().isEmpty();
    // Only a text that is truly empty clears; the old text is trimmed, so emptying a cell that
    // held only spaces is Keep.
    if (newText.isEmpty()) {
        if (wasEmpty)
            return RowEditOperation::Keep;
        return column == kColumnRxFreq ? RowEditOperation::ClearChannel
                                       : RowEditOperation::ClearTransmit;
    }
    const QString typed = newText.trimmed();
    // Example: " ." has no digit and is Keep; "14x" has a digit but fails IsFrequencyText and is
    // Refuse.
    if (!std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); }))
        return RowEditOperation::Keep;
    if (!IsFrequencyText(typed))
        return RowEditOperation::Refuse;
    // Only a receive frequency typed into an empty channel creates it; every other frequency edit,
    // transmit into an empty channel included, stores the field.
    return column == kColumnRxFreq && wasEmpty ? RowEditOperation::NewChannel
                                               : RowEditOperation::Store;
}

void ApplyRowEdit(RadioData &data, const LanguageTexts &texts, int channel, int column,
                  RowEditOperation operation, QString &text, bool *clamped)
{
    if (!IsChannelNumber(channel))
        return;
    // Frequency texts are trimmed whatever the operation, so Keep and Refuse also hand `text` back
    // trimmed.
    if (IsFrequencyColumn(column))
        text = text.trimmed();
    else if (IsToneColumn(column) && text.trimmed().isEmpty())
        text = texts[kTextToneOff];
    switch (operation) {
    case RowEditOperation::Keep:
    case RowEditOperation::Refuse:
        break;
    case RowEditOperation::Store:
        StoreChannelField(data, texts, channel, column, text, true, clamped);
        break;
    case RowEditOperation::NewChannel:
        NewChannel(data, channel, text, clamped);
        break;
    case RowEditOperation::ClearChannel:
        ClearChannel(data, channel);
        // Cleared so the cell shows empty afterwards.
        text.clear();
        break;
    case RowEditOperation::ClearTransmit:
        ClearTransmit(data, channel);
        text.clear();
        break;
    }
}

bool IsValidCellText(int column, const QString &text, const LanguageTexts &texts)
{
    if (IsFrequencyColumn(column))
        return text.trimmed().isEmpty() || IsFrequencyText(text.trimmed());
    if (IsToneColumn(column))
        return text.isEmpty() || ToneListTexts(texts[kTextToneOff]).contains(text);
    if (FindOptionColumn(column))
        return FillOptionList(column, texts).contains(text);
    // Column 0 and any column that is neither frequency, tone nor option never accept a text.
    return false;
}

ChannelBytes TakeChannelBytes(const RadioData &data)
{
    // Value-initialized, so every byte is set; each channel's 16 bytes go to row channel-1.
    ChannelBytes bytes{};
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const ChannelLocation at = *LocateChannel(channel);
        const auto &source = data.Blocks[at.block].data;
        std::copy_n(source.begin() + at.offset, kChannelSize, bytes[channel - 1].begin());
    }
    return bytes;
}

void PutChannelBytes(RadioData &data, const ChannelBytes &bytes)
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const ChannelLocation at = *LocateChannel(channel);
        auto &target = data.Blocks[at.block].data;
        // Writes back the 16 bytes of each channel at the same places TakeChannelBytes read them,
        // leaving every other byte of each block alone.
        std::copy(bytes[channel - 1].begin(), bytes[channel - 1].end(), target.begin() + at.offset);
    }
}

} // namespace talvex
