// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelCsv.h"

#include "channels/ChannelRecord.h"
#include "channels/CsvText.h"
#include "channels/FreqCodec.h"
#include "channels/ImportWarnings.h"
#include "channels/ToneCodec.h"
#include "data/PrintableText.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <set>

namespace talvex {

namespace {

// The option columns are named for what a 1 bit means.
const QStringList kHeader = {
    QStringLiteral("Channel"),        QStringLiteral("RxFrequency"),
    QStringLiteral("TxFrequency"),    QStringLiteral("RxTone"),
    QStringLiteral("TxTone"),         QStringLiteral("Narrow"),
    QStringLiteral("LowPower"),       QStringLiteral("ScanAdd"),
    QStringLiteral("PttIdOff"),       QStringLiteral("BusyLockoutOff"),
    QStringLiteral("ScanResumeTime"),
};

// The field of each table column in a line: its position in the header.
using ColumnOrder = std::array<qsizetype, kColumnCount>;

// A field as the export writes it for the channel's current contents.
QString ExportField(const RadioData &data, int channel, int column)
{
    // Find is dereferenced without a check, so callers pass only channels 1..kChannelCount; on
    // import the channel has already passed IsChannelNumber.
    const ChannelView view = *ChannelView::Find(data, channel);
    QString text;
    switch (column) {
    case kColumnChannel:
        return QString::number(channel);
    case kColumnRxFreq:
        // A frequency field is the text FreqToText writes into `text`, the same call the channel
        // table makes for its cells.
        FreqToText(view.RxFreq(), text);
        return text;
    case kColumnTxFreq:
        FreqToText(view.TxFreq(), text);
        return text;
    case kColumnRxTone:
        // Tones are written with the in-use flag false and a default-constructed off text, the
        // same arguments ApplyTone gives TextToTone, so export and import treat tones alike
        // whatever the display language.
        return ToneToText(view.RxTone(), false, {});
    case kColumnTxTone:
        return ToneToText(view.TxTone(), false, {});
    default:
        // An option field is 0 or 1 for a channel in use and empty for one that is not, which
        // ApplyOption requires back on import.
        return view.InUse() ? QString::number(view.OptionBit(column)) : QString();
    }
}

// Applies the fields of one line, column by column, in table order.
class LineImport
{
public:
    // Holds references to the staged record, to the line's fields already in table order and to
    // the warning list, so it must not outlive them; each object serves one line.
    LineImport(RadioData &data, int lineNumber, const QStringList &fields, ImportWarnings &warnings)
        : m_data(data), m_line(lineNumber), m_fields(fields), m_warnings(warnings)
    {
    }

    // Returns false with `error` set at the first field that fails; fields applied before it stay
    // changed in the staged record.
    bool Apply(int channel, TalvexError *error);

private:
    // Compares with the export text of the channel's current bytes, so a field copied unchanged
    // from an export leaves the stored bytes exactly as they are.
    bool Unchanged(int column) const
    {
        return m_fields[column] == ExportField(m_data, m_channel, column);
    }
    bool ApplyFrequency(int column, TalvexError *error);
    bool ApplyTone(int column, TalvexError *error);
    bool ApplyOption(int column, TalvexError *error);
    bool LineError(TalvexError *error, const QString &what) const
    {
        return Fail(error, QStringLiteral("line %1: %2").arg(m_line).arg(what));
    }
    void WarnIfChanged(bool clamped, int column, const QString &stored);

    RadioData &m_data;
    int m_line;
    const QStringList &m_fields;
    ImportWarnings &m_warnings;
    // Set by Apply before any column is applied.
    int m_channel = 0;
};

bool LineImport::Apply(int channel, TalvexError *error)
{
    m_channel = channel;
    // Frequencies go first because the receive field decides whether the channel is in use, and
    // the option columns check that state afterwards.
    if (!ApplyFrequency(kColumnRxFreq, error) || !ApplyFrequency(kColumnTxFreq, error))
        return false;
    if (!ApplyTone(kColumnRxTone, error) || !ApplyTone(kColumnTxTone, error))
        return false;
    for (int column = kColumnFirstOption; column <= kColumnLastOption; ++column) {
        if (!ApplyOption(column, error))
            return false;
    }
    return true;
}

bool LineImport::ApplyFrequency(int column, TalvexError *error)
{
    // A copy, because NewChannel and StoreFrequencyField may rewrite it to its stored form, and
    // WarnIfChanged compares that form with the original field.
    QString text = m_fields[column];
    const QString name =
        column == kColumnRxFreq ? QStringLiteral("receive") : QStringLiteral("transmit");
    // An empty field means no frequency; anything else must pass IsFrequencyNumber before it is
    // compared or stored.
    if (!text.isEmpty() && !IsFrequencyNumber(text))
        return LineError(
            error,
            QStringLiteral("the %1 frequency %2 is not a number").arg(name, QuotedField(text)));
    if (Unchanged(column))
        return true;
    // Tells an empty channel from one being edited; an empty field for an empty channel equals the
    // export and returned above, so NewChannel only ever gets a non-empty text.
    const bool wasSet = !ExportField(m_data, m_channel, column).isEmpty();
    bool clamped = false;
    // Example: for an empty channel, the receive column runs NewChannel, which copies receive into
    // transmit; the transmit column then stores only if its field differs from the export of that
    // copy.
    if (column == kColumnRxFreq && !wasSet)
        NewChannel(m_data, m_channel, text, &clamped);
    else if (column == kColumnRxFreq && text.isEmpty())
        ClearChannel(m_data, m_channel);
    else if (column == kColumnTxFreq && text.isEmpty())
        ClearTransmit(m_data, m_channel);
    else
        StoreFrequencyField(m_data, m_channel, column, text, true, &clamped);
    WarnIfChanged(clamped, column, text);
    return true;
}

bool LineImport::ApplyTone(int column, TalvexError *error)
{
    // A tone equal to its export keeps its stored code word exactly, without a round trip through
    // TextToTone.
    if (Unchanged(column))
        return true;
    QString text = m_fields[column];
    if (!text.isEmpty() && !IsToneListText(text))
        return LineError(error, QStringLiteral("%1 is not a tone").arg(QuotedField(text)));
    // The copied record still points at the block inside m_data, so the writes below land in the
    // staged record.
    ChannelRecord record = *ChannelRecord::Find(m_data, m_channel);
    // An empty field turns the tone off.
    const quint16 code = text.isEmpty() ? kToneOff : TextToTone(text, true, {});
    if (column == kColumnRxTone)
        record.SetRxTone(code);
    else
        record.SetTxTone(code);
    return true;
}

bool LineImport::ApplyOption(int column, TalvexError *error)
{
    const QString &text = m_fields[column];
    // Checked after both frequency columns, so this is the state the line itself leaves: a line
    // that empties the receive frequency must also leave every option field empty.
    if (!ChannelInUse(m_data, m_channel)) {
        if (!text.isEmpty())
            return LineError(error, QStringLiteral("channel %1 has no receive frequency, so "
                                                   "its options must be empty")
                                        .arg(m_channel));
        return true;
    }
    // Only exactly "0" or "1" are accepted; " 1" or "01" are refused.
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return LineError(error,
                         QStringLiteral("option %1 is neither 0 nor 1").arg(QuotedField(text)));
    // toInt gives 0 or 1 here, after the check above.
    if (!Unchanged(column))
        SetOptionBit(m_data, m_channel, column, text.toInt());
    return true;
}

void LineImport::WarnIfChanged(bool clamped, int column, const QString &stored)
{
    // `stored` is the text after any snapping; an empty result means there is nothing to report
    // for this column.
    const QString warning = FrequencyStoredWarning(
        column == kColumnRxFreq ? QStringLiteral("receive") : QStringLiteral("transmit"),
        m_fields[column], stored, clamped, m_data.BandLow, m_data.BandHigh);
    if (!warning.isEmpty())
        m_warnings.Add(m_line, QStringLiteral("channel %1").arg(m_channel), warning);
}

// The identity order 0, 1, …, kColumnCount-1, used when the first line is a channel line in export
// column order.
ColumnOrder ExportOrder()
{
    ColumnOrder order;
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// The table column a header field names, compared without case.
std::optional<int> NamedColumn(const QString &field)
{
    // Header names differ from one another, so at most one column matches.
    for (int column = 0; column < kColumnCount; ++column) {
        if (field.compare(kHeader[column], Qt::CaseInsensitive) == 0)
            return column;
    }
    return std::nullopt;
}

// Reads the header: every column named once, in any order.
bool ReadHeader(const QStringList &fields, int lineNumber, ColumnOrder &order, TalvexError *error)
{
    const auto headerError = [&](const QString &what) {
        return Fail(error, QStringLiteral("line %1: %2").arg(lineNumber).arg(what));
    };
    // -1 marks a column not yet named; each accepted field stores its position in the line.
    order.fill(-1);
    // Every field must name a new column, so a header that passes has exactly kColumnCount fields:
    // an extra field is unknown or repeated, and a lacking column is reported below.
    for (qsizetype field = 0; field < fields.size(); ++field) {
        if (fields[field].isEmpty())
            return headerError(
                QStringLiteral("column %1 of the header has no name").arg(field + 1));
        const std::optional<int> column = NamedColumn(fields[field]);
        if (!column)
            return headerError(QStringLiteral("unknown column %1; the columns are %2")
                                   .arg(QuotedField(fields[field]), CsvLine(kHeader)));
        // Names are compared without case, so "narrow" after "Narrow" counts as the same column
        // twice.
        if (order[*column] >= 0)
            return headerError(
                QStringLiteral("the column %1 appears twice").arg(QuotedField(fields[field])));
        order[*column] = field;
    }
    QStringList missing;
    for (int column = 0; column < kColumnCount; ++column) {
        if (order[column] < 0)
            missing.append(kHeader[column]);
    }
    // Example: a header naming only Channel and RxFrequency lists the nine others under the plural
    // "columns".
    if (!missing.isEmpty())
        return headerError(QStringLiteral("the header lacks the column%1 %2")
                               .arg(missing.size() > 1 ? QStringLiteral("s") : QString(),
                                    missing.join(QStringLiteral(", "))));
    return true;
}

// The first line is the header unless it starts with a channel number; a
// line that names no column at all is no header either.
bool ReadFirstLine(const QStringList &fields, int lineNumber, ColumnOrder &order, bool &isHeader,
                   TalvexError *error)
{
    // Set before the test so that a first line that is a channel line leaves export order in
    // place.
    order = ExportOrder();
    bool isNumber = false;
    // Only the first field decides: "3,…" is a channel line and is applied by the caller, while
    // "Channel,…" goes on to the header checks.
    fields[kColumnChannel].toInt(&isNumber);
    isHeader = !isNumber;
    if (isNumber)
        return true;
    // A first line that is neither a number nor any known column name gets one message showing the
    // expected header, not a header error about its first field.
    if (std::none_of(fields.begin(), fields.end(),
                     [](const QString &field) { return NamedColumn(field).has_value(); }))
        return Fail(error, QStringLiteral("line %1 is neither the header (%2) nor a channel line")
                               .arg(lineNumber)
                               .arg(CsvLine(kHeader)));
    return ReadHeader(fields, lineNumber, order, error);
}

QStringList InTableOrder(const QStringList &fields, const ColumnOrder &order)
{
    QStringList ordered;
    // ordered[c] is fields[order[c]]; the caller checks the field count first, so every index
    // exists. Example: for a header "RxFrequency,Channel,…" order[0] is 1, so the channel number
    // comes from the second field.
    for (const qsizetype field : order)
        ordered.append(fields[field]);
    return ordered;
}

} // namespace

QString ExportChannelsCsv(const RadioData &data)
{
    // The header, then one line for each channel 1..kChannelCount, unused channels included, each
    // ended by a newline.
    QString csv = CsvLine(kHeader) + QLatin1Char('\n');
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        QStringList fields;
        for (int column = 0; column < kColumnCount; ++column)
            fields.append(ExportField(data, channel, column));
        csv += CsvLine(fields) + QLatin1Char('\n');
    }
    return csv;
}

bool ImportChannelsCsv(CsvReader &reader, RadioData &data, ImportWarnings &warnings,
                       TalvexError *error)
{
    // Changes go to a copy and warnings to a separate list; data and warnings change only after
    // every line has been applied and the reader has not failed.
    RadioData staged = data;
    ImportWarnings stagedWarnings;
    // Channel numbers already applied, for refusing a repeat.
    std::set<int> seen;
    // Empty until the first record, which fixes the column order whether it is a header or a
    // channel line.
    std::optional<ColumnOrder> order;
    CsvRecord record;
    while (reader.Next(record, error)) {
        const QStringList &split = record.fields;
        const int lineNumber = record.line;
        if (!order) {
            bool isHeader = false;
            // emplace creates the order that ReadFirstLine fills; a header line ends here, while a
            // first channel line falls through and is applied like the rest.
            if (!ReadFirstLine(split, lineNumber, order.emplace(), isHeader, error))
                return false;
            if (isHeader)
                continue;
        }
        // Every channel line, a headerless first line included, must have exactly kColumnCount
        // fields before it is reordered.
        if (split.size() != kColumnCount)
            return Fail(error, QStringLiteral("line %1: %2 fields instead of %3")
                                   .arg(lineNumber)
                                   .arg(split.size())
                                   .arg(kColumnCount));
        const QStringList fields = InTableOrder(split, *order);
        bool isNumber = false;
        const int channel = fields[kColumnChannel].toInt(&isNumber);
        // Lines may come in any channel order; channels without a line keep their contents.
        if (!isNumber || !IsChannelNumber(channel))
            return Fail(error, QStringLiteral("line %1: unknown channel %2")
                                   .arg(lineNumber)
                                   .arg(QuotedField(fields[kColumnChannel])));
        if (!seen.insert(channel).second)
            return Fail(error, QStringLiteral("line %1: channel %2 appears a second time")
                                   .arg(lineNumber)
                                   .arg(channel));
        if (!LineImport(staged, lineNumber, fields, stagedWarnings).Apply(channel, error))
            return false;
    }
    // Next also returns false at the end of the input; only a read failure stops the import here.
    if (reader.Failed())
        return false;
    // A file holding only a header gets here and leaves the record as it was.
    data = staged;
    warnings.Append(stagedWarnings);
    return true;
}

} // namespace talvex
