// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ImageDiff.h"

#include "channels/ChannelRecord.h"
#include "data/DataFile.h"
#include "print/SettingsPage.h"

#include <vector>

namespace talvex {

namespace {

const QString kArrow = QStringLiteral(" -> ");
// A text the table leaves blank, made visible in a line.
const QString kEmptyText = QStringLiteral("(empty)");

// What the channel table and the settings page show, each text with the
// place it is shown at; the places depend only on the language texts.
struct ShownText
{
    QString place;
    QString value;
};
using ShownTexts = std::vector<ShownText>;

QString ColumnName(int column, const LanguageTexts &texts)
{
    const QString title = ChannelColumnTitle(column, texts);
    // A column without a title in these texts is named by number, for example "column 4".
    return title.isEmpty() ? QStringLiteral("column %1").arg(column) : title;
}

// A settings label without the "= " some of them end in.
QString SettingName(const QString &label, int index)
{
    QString name = label.trimmed();
    // Trailing '=' and ':' are removed one at a time with trimming, so "Squelch = " becomes
    // "Squelch". A label left empty becomes "setting 7" for the seventh entry.
    while (name.endsWith(QLatin1Char('=')) || name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name.isEmpty() ? QStringLiteral("setting %1").arg(index) : name;
}

ShownTexts Shown(const RadioData &data, const LanguageTexts &texts)
{
    // Channels 1 to kChannelCount, each with every column from kColumnRxFreq on, then the settings
    // entries in page order. ChangedTexts compares two such lists position by position.
    ShownTexts shown;
    const QString channelName = ColumnName(kColumnChannel, texts);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        for (int column = kColumnRxFreq; column < kColumnCount; ++column)
            shown.push_back({QStringLiteral("%1 %2, %3")
                                 .arg(channelName)
                                 .arg(channel)
                                 .arg(ColumnName(column, texts)),
                             ChannelCellText(data, texts, channel, column)});
    }
    // Numbers the settings from 1 across all columns of the page.
    int setting = 0;
    for (const auto &column : SettingsPageEntries(data, texts)) {
        for (const SettingsPageEntry &entry : column)
            shown.push_back({SettingName(entry.label, ++setting), entry.value});
    }
    return shown;
}

// Positions in `after` whose value differs from `before`.
std::vector<size_t> ChangedTexts(const ShownTexts &before, const ShownTexts &after)
{
    std::vector<size_t> changed;
    // Indexes `after` at every position of `before`, so `after` must be at least as long.
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].value != after[i].value)
            changed.push_back(i);
    }
    return changed;
}

QString Visible(const QString &value)
{
    return value.isEmpty() ? kEmptyText : value;
}

struct BytePlace
{
    int block;
    int offset;
};

quint8 &ByteAt(RadioData &data, BytePlace place)
{
    // A reference, so that ShowsText can set a byte and put it back.
    return data.Blocks[place.block].data[place.offset];
}

// Whether putting the other record's value into this one byte, in either
// record, changes one of the texts that differ between the records.
bool ShowsText(RadioData &a, RadioData &b, const LanguageTexts &texts, BytePlace place,
               const ShownTexts &shownA, const ShownTexts &shownB, const std::vector<bool> &differs)
{
    const auto showsAfterSwap = [&](RadioData &changed, const RadioData &other,
                                    const ShownTexts &before) {
        // Sets one byte to the other record's value, rebuilds every text and then restores the
        // byte, so the record ends unchanged. Each differing byte costs up to two full rebuilds.
        quint8 &byte = ByteAt(changed, place);
        const quint8 kept = byte;
        byte = other.Blocks[place.block].data[place.offset];
        const std::vector<size_t> changedTexts = ChangedTexts(before, Shown(changed, texts));
        byte = kept;
        for (const size_t text : changedTexts) {
            if (differs[text])
                return true;
        }
        return false;
    };
    // The swap is tried in both records, because what a byte shows can depend on the other bytes
    // of the record it sits in.
    return showsAfterSwap(a, b, shownA) || showsAfterSwap(b, a, shownB);
}

QString Hex(quint8 value)
{
    // For example, 10 gives "0x0A".
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, u'0').toUpper();
}

QString OtherBytesLine(RadioData &a, RadioData &b, const std::vector<BytePlace> &places)
{
    QStringList listed;
    // Only the first kListedOtherBytes places are listed, in block and offset order. With one
    // place more than that limit, the line ends in " and 1 more".
    for (size_t i = 0; i < places.size() && i < size_t(kListedOtherBytes); ++i) {
        const BytePlace place = places[i];
        // Each value is shown as first record -> second record, matching the text lines.
        listed.append(QStringLiteral("block %1 byte %2 (%3 -> %4)")
                          .arg(place.block)
                          .arg(place.offset)
                          .arg(Hex(ByteAt(a, place)), Hex(ByteAt(b, place))));
    }
    QString line = QStringLiteral("other bytes differ: ") + listed.join(QStringLiteral(", "));
    if (places.size() > size_t(kListedOtherBytes))
        line += QStringLiteral(" and %1 more").arg(places.size() - size_t(kListedOtherBytes));
    return line;
}

} // namespace

QStringList DescribeDifferences(const RadioData &a, const RadioData &b, const LanguageTexts &texts)
{
    // Copies, because ShowsText changes single bytes for a moment and needs records it can write
    // to.
    RadioData first = a;
    RadioData second = b;
    const ShownTexts shownA = Shown(first, texts);
    const ShownTexts shownB = Shown(second, texts);
    QStringList lines;
    // Marks the texts that already have a line, so that a byte whose difference shows in one of
    // them is not listed again.
    std::vector<bool> differs(shownA.size(), false);
    for (const size_t i : ChangedTexts(shownA, shownB)) {
        differs[i] = true;
        lines.append(
            QStringLiteral("%1: %2%3%4")
                .arg(shownA[i].place, Visible(shownA[i].value), kArrow, Visible(shownB[i].value)));
    }
    std::vector<BytePlace> hidden;
    // Every byte of every block is compared. A byte that differs but changes none of the differing
    // texts is gathered as hidden.
    for (int block = 0; block < kDataFileBlocks; ++block) {
        for (int offset = 0; offset < kBlockDataSize; ++offset) {
            const BytePlace place{block, offset};
            if (ByteAt(first, place) != ByteAt(second, place) &&
                !ShowsText(first, second, texts, place, shownA, shownB, differs))
                hidden.push_back(place);
        }
    }
    // The "other bytes" line appears only when some difference shows in no text.
    if (!hidden.empty())
        lines.append(OtherBytesLine(first, second, hidden));
    return lines;
}

} // namespace talvex
