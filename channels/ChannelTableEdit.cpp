#include "channels/ChannelTableEdit.h"

#include "channels/OptionCodec.h"
#include "channels/ToneCodec.h"

#include <QRegularExpression>

#include <algorithm>

namespace talvex {

namespace {

constexpr int kTextToneOff = 47;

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
    const bool wasEmpty = oldText.trimmed().isEmpty();
    const bool isEmpty = newText.trimmed().isEmpty();
    if (column == kColumnRxFreq && wasEmpty && !isEmpty)
        return RowEditOperation::NewChannel;
    if (column == kColumnRxFreq && !wasEmpty && isEmpty)
        return RowEditOperation::ClearChannel;
    if (column == kColumnTxFreq && !wasEmpty && isEmpty)
        return RowEditOperation::ClearTransmit;
    return RowEditOperation::Store;
}

void ApplyRowEdit(RadioData &data, int channel, int column, RowEditOperation operation,
                  QString &text, bool *clamped)
{
    if (!IsChannelNumber(channel))
        return;
    switch (operation) {
    case RowEditOperation::Store:
        StoreChannelField(data, channel, column, text, true, clamped);
        break;
    case RowEditOperation::NewChannel:
        NewChannel(data, channel, text, clamped);
        break;
    case RowEditOperation::ClearChannel:
        ClearChannel(data, channel);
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
    if (IsFrequencyColumn(column)) {
        static const QRegularExpression number(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?)?\\s*$"));
        return number.match(text).hasMatch();
    }
    if (IsToneColumn(column))
        return text.isEmpty() || ToneListTexts(texts[kTextToneOff]).contains(text);
    if (FindOptionColumn(column))
        return FillOptionList(column, texts).contains(text);
    return false;
}

ChannelBytes TakeChannelBytes(const RadioData &data)
{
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
        std::copy(bytes[channel - 1].begin(), bytes[channel - 1].end(), target.begin() + at.offset);
    }
}

} // namespace talvex
