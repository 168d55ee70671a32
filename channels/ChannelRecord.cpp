// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"

#include "channels/FreqCodec.h"
#include "channels/ToneCodec.h"

#include <array>

namespace talvex {

namespace {

// Channel records start in Blocks[1] and fill each block's data in turn.
constexpr int kFirstChannelBlock = 1;
// Whole records per block: the division drops a remainder, so leftover bytes at the end of a block
// hold no channel.
constexpr int kChannelsPerBlock = kBlockDataSize / kChannelSize;

// Language texts of the titles of columns 0 to 4.
constexpr std::array<int, kColumnFirstOption> kFieldTitleTexts = {
    kTextChannelColumn, kTextRxFreqColumn, kTextTxFreqColumn, kTextRxTone, kTextTxTone};

} // namespace

bool IsChannelNumber(int channel)
{
    return channel >= 1 && channel <= kChannelCount;
}

std::optional<ChannelLocation> LocateChannel(int channel)
{
    if (!IsChannelNumber(channel))
        return std::nullopt;
    // Example: with n channels per block, channel n+1 has index n and lies at offset 0 of
    // Blocks[2].
    const int index = channel - 1;
    return ChannelLocation{kFirstChannelBlock + index / kChannelsPerBlock,
                           kChannelSize * (index % kChannelsPerBlock)};
}

std::optional<ChannelView> ChannelView::Find(const RadioData &data, int channel)
{
    const std::optional<ChannelLocation> location = LocateChannel(channel);
    if (!location)
        return std::nullopt;
    return ChannelView(&data.Blocks[location->block], location->offset);
}

int ChannelView::OptionBit(int column) const
{
    const OptionColumn *option = FindOptionColumn(column);
    // A column without an option gives 0; otherwise the bit under the column's mask, as 0 or 1.
    return option && (Options() & option->mask) ? 1 : 0;
}

bool ChannelView::InUse() const
{
    QString text;
    // The frequency text is discarded; only FreqToText's success counts.
    return FreqToText(RxFreq(), text);
}

quint32 ChannelView::Long(int field) const
{
    const int offset = m_offset + field;
    // A 32-bit field is two 16-bit words, low word first: the words 0x1234 then 0x0056 read as
    // 0x00561234.
    return quint32(m_block->Word(offset)) | quint32(m_block->Word(offset + 2)) << 16;
}

std::optional<ChannelRecord> ChannelRecord::Find(RadioData &data, int channel)
{
    const std::optional<ChannelLocation> location = LocateChannel(channel);
    if (!location)
        return std::nullopt;
    return ChannelRecord(&data.Blocks[location->block], location->offset);
}

void ChannelRecord::SetOptionBit(int column, int bit)
{
    const OptionColumn *option = FindOptionColumn(column);
    if (!option)
        return;
    // The other bits of the word, including ones no column owns, are kept.
    const quint16 others = quint16(Options() & ~option->mask);
    // Only the lowest bit of `bit` counts, so 2 clears the option and 3 sets it.
    m_writable->SetWord(m_offset + kOptionsField,
                        (bit & 1) ? quint16(others | option->mask) : others);
}

void ChannelRecord::SetLong(int field, quint32 value)
{
    const int offset = m_offset + field;
    // The inverse of Long: 0x00561234 writes 0x1234 and then 0x0056.
    m_writable->SetWord(offset, quint16(value & 0xFFFF));
    m_writable->SetWord(offset + 2, quint16(value >> 16));
}

bool StoreChannelField(RadioData &data, const LanguageTexts &texts, int channel, int column,
                       QString &text, bool enabled, bool *clamped)
{
    if (column == kColumnRxFreq || column == kColumnTxFreq)
        return StoreFrequencyField(data, channel, column, text, enabled, clamped);
    // Reset first, so the caller sees false for every non-frequency column and for an unknown
    // channel.
    if (clamped)
        *clamped = false;
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (!record)
        return false;
    // Tone texts are read in the words of `texts`, with its off word meaning no tone.
    const QString &offText = texts[kTextToneOff];
    switch (column) {
    case kColumnRxTone:
        record->SetRxTone(TextToTone(text, enabled, offText));
        break;
    case kColumnTxTone:
        record->SetTxTone(TextToTone(text, enabled, offText));
        break;
    default:
        // Every other column goes to SetOptionBit, which ignores a column without an option.
        record->SetOptionBit(column, TextToOption(column, text, enabled, texts));
        break;
    }
    return record->InUse();
}

bool StoreFrequencyField(RadioData &data, int channel, int column, QString &text, bool enabled,
                         bool *clamped)
{
    if (clamped)
        *clamped = false;
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (!record)
        return false;
    // The receive frequency is always stored with enabled true; only the transmit frequency gets
    // the caller's flag.
    if (column == kColumnRxFreq)
        record->SetRxFreq(TextToFreq(text, true, data.BandLow, data.BandHigh, clamped));
    else
        record->SetTxFreq(TextToFreq(text, enabled, data.BandLow, data.BandHigh, clamped));
    return record->InUse();
}

bool NewChannel(RadioData &data, int channel, QString &rxText, bool *clamped)
{
    if (clamped)
        *clamped = false;
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (!record)
        return false;
    record->SetRxFreq(TextToFreq(rxText, true, data.BandLow, data.BandHigh, clamped));
    // Read after receive is stored but before the copy: a text that gives no valid frequency
    // leaves the channel unused, with its options at kDisabledOptionBit.
    const bool inUse = record->InUse();
    // Transmit copies the stored receive value, so a clamped or snapped receive frequency is
    // copied in its stored form.
    record->SetTxFreq(record->RxFreq());
    record->SetRxTone(kToneOff);
    record->SetTxTone(kToneOff);
    for (const OptionColumn &option : kOptionColumns)
        record->SetOptionBit(option.column, inUse ? option.newChannelBit : kDisabledOptionBit);
    return inUse;
}

void ClearChannel(RadioData &data, int channel)
{
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (!record)
        return;
    // Every field a column owns is reset; bytes 14 and 15 and the option bits no column owns stay
    // as they are.
    record->SetRxFreq(kNoFrequency);
    record->SetTxFreq(kNoFrequency);
    record->SetRxTone(kToneOff);
    record->SetTxTone(kToneOff);
    for (const OptionColumn &option : kOptionColumns)
        record->SetOptionBit(option.column, kDisabledOptionBit);
}

void ClearTransmit(RadioData &data, int channel)
{
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (!record)
        return;
    // The receive frequency, receive tone and options stay, so the channel remains in use.
    record->SetTxFreq(kNoFrequency);
    record->SetTxTone(kToneOff);
}

void SetOptionBit(RadioData &data, int channel, int column, int bit)
{
    std::optional<ChannelRecord> record = ChannelRecord::Find(data, channel);
    if (record)
        record->SetOptionBit(column, bit);
}

QString ChannelColumnTitle(int column, const LanguageTexts &texts)
{
    // Columns 0 to 4 take fixed language texts; any other column is titled through its option
    // entry.
    if (column >= 0 && column < int(kFieldTitleTexts.size()))
        return texts[kFieldTitleTexts[column]];
    const OptionColumn *option = FindOptionColumn(column);
    return option ? OptionColumnTitle(*option, texts) : QString();
}

QString ChannelCellText(const RadioData &data, const LanguageTexts &texts, int channel, int column)
{
    const std::optional<ChannelView> view = ChannelView::Find(data, channel);
    if (!view)
        return {};
    // Tone and option cells depend on whether the channel is in use; the frequency cells do not.
    const bool inUse = view->InUse();
    const QString &offText = texts[kTextToneOff];
    QString text;
    switch (column) {
    case kColumnChannel:
        return QString::number(channel);
    case kColumnRxFreq:
        FreqToText(view->RxFreq(), text);
        return text;
    case kColumnTxFreq:
        FreqToText(view->TxFreq(), text);
        return text;
    case kColumnRxTone:
        return ToneToText(view->RxTone(), inUse, offText);
    case kColumnTxTone:
        return ToneToText(view->TxTone(), inUse, offText);
    default:
        OptionToText(column, view->OptionBit(column), inUse, texts, text);
        return text;
    }
}

bool ChannelInUse(const RadioData &data, int channel)
{
    const std::optional<ChannelView> view = ChannelView::Find(data, channel);
    return view && view->InUse();
}

} // namespace talvex
