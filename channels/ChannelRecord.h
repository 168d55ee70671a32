// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/OptionCodec.h"
#include "data/RadioData.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace talvex {

constexpr int kChannelCount = 16;
constexpr int kChannelSize = 16;

// Columns of the channel table; the option columns come from kOptionColumns.
constexpr int kColumnChannel = 0;
constexpr int kColumnRxFreq = 1;
constexpr int kColumnTxFreq = 2;
constexpr int kColumnRxTone = 3;
constexpr int kColumnTxTone = 4;
constexpr int kColumnFirstOption = kOptionColumns.front().column;
constexpr int kColumnLastOption = kOptionColumns.back().column;
constexpr int kColumnCount = kColumnLastOption + 1;
// The option columns a channel plan's limits set: bit 1 is Narrow, and Low.
constexpr int kColumnNarrow = 5;
constexpr int kColumnLowPower = 6;

// Where a channel's 16 bytes lie: data bytes offset..offset+15 of Blocks[block].
struct ChannelLocation
{
    int block;
    int offset;
};

bool IsChannelNumber(int channel);

// Empty for a number outside 1..kChannelCount.
std::optional<ChannelLocation> LocateChannel(int channel);

// Read access to one channel's fields.
class ChannelView
{
public:
    // Empty for a number outside 1..kChannelCount.
    static std::optional<ChannelView> Find(const RadioData &data, int channel);

    quint32 RxFreq() const { return Long(kRxFreqField); }
    quint32 TxFreq() const { return Long(kTxFreqField); }
    quint16 RxTone() const { return m_block->Word(m_offset + kRxToneField); }
    quint16 TxTone() const { return m_block->Word(m_offset + kTxToneField); }
    quint16 Options() const { return m_block->Word(m_offset + kOptionsField); }
    // 0 or 1; 0 for a column without an option.
    int OptionBit(int column) const;
    // In use while the receive frequency is a valid frequency.
    bool InUse() const;

protected:
    static constexpr int kRxFreqField = 0;
    static constexpr int kTxFreqField = 4;
    static constexpr int kRxToneField = 8;
    static constexpr int kTxToneField = 10;
    static constexpr int kOptionsField = 12;

    ChannelView(const MemBlock *block, int offset) : m_block(block), m_offset(offset) {}
    quint32 Long(int field) const;

    const MemBlock *m_block;
    int m_offset;
};

// Read and write access to one channel's fields. Bytes 14 and 15 of the record
// and the option bits that no column owns are never written.
class ChannelRecord : public ChannelView
{
public:
    // Empty for a number outside 1..kChannelCount.
    static std::optional<ChannelRecord> Find(RadioData &data, int channel);

    void SetRxFreq(quint32 value) { SetLong(kRxFreqField, value); }
    void SetTxFreq(quint32 value) { SetLong(kTxFreqField, value); }
    void SetRxTone(quint16 code) { m_writable->SetWord(m_offset + kRxToneField, code); }
    void SetTxTone(quint16 code) { m_writable->SetWord(m_offset + kTxToneField, code); }
    // Ignored for a column without an option.
    void SetOptionBit(int column, int bit);

private:
    ChannelRecord(MemBlock *block, int offset) : ChannelView(block, offset), m_writable(block) {}
    void SetLong(int field, quint32 value);

    MemBlock *m_writable;
};

// Stores the text of one table cell (columns 1 to 14; 11 to 14 store nothing)
// into the channel, tones and options in the words of `texts`. The receive
// frequency is always stored enabled, with the band limits of the record.
// Returns whether the channel is in use afterwards, false for a channel
// number outside 1..kChannelCount, which is left alone. *clamped tells
// whether a frequency text was clamped to a band limit.
bool StoreChannelField(RadioData &data, const LanguageTexts &texts, int channel, int column,
                       QString &text, bool enabled, bool *clamped = nullptr);

// StoreChannelField for the two frequency columns, which need no words.
bool StoreFrequencyField(RadioData &data, int channel, int column, QString &text, bool enabled,
                         bool *clamped = nullptr);

// A receive frequency was entered for an empty channel: transmit equal to
// receive, both tones off, the options at their new-channel defaults. rxText
// is left in its snapped form. Returns the in-use flag.
bool NewChannel(RadioData &data, int channel, QString &rxText, bool *clamped = nullptr);

// Erases both frequencies and tones; the option bits become 1.
void ClearChannel(RadioData &data, int channel);

// Erases the transmit frequency and turns the transmit tone off.
void ClearTransmit(RadioData &data, int channel);

void SetOptionBit(RadioData &data, int channel, int column, int bit);

// The title of a table column: a language text, or "PTT-ID"; empty beyond the
// last column.
QString ChannelColumnTitle(int column, const LanguageTexts &texts);

// The text the channel table shows in a cell, in the words of `texts`;
// column 0 is the channel number. Empty for a channel number outside
// 1..kChannelCount.
QString ChannelCellText(const RadioData &data, const LanguageTexts &texts, int channel, int column);

bool ChannelInUse(const RadioData &data, int channel);

} // namespace talvex
