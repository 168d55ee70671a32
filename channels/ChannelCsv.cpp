#include "channels/ChannelCsv.h"

#include "channels/ChannelRecord.h"
#include "channels/FreqCodec.h"
#include "channels/ToneCodec.h"

#include <QRegularExpression>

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
const QChar kSeparator = QLatin1Char(',');

bool IsFrequencyNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    return number.match(text).hasMatch();
}

// A field as the export writes it for the channel's current contents.
QString ExportField(const RadioData &data, int channel, int column)
{
    const ChannelView view = *ChannelView::Find(data, channel);
    QString text;
    switch (column) {
    case kColumnChannel:
        return QString::number(channel);
    case kColumnRxFreq:
        FreqToText(view.RxFreq(), text);
        return text;
    case kColumnTxFreq:
        FreqToText(view.TxFreq(), text);
        return text;
    case kColumnRxTone:
        return ToneToText(view.RxTone(), false, {});
    case kColumnTxTone:
        return ToneToText(view.TxTone(), false, {});
    default:
        return view.InUse() ? QString::number(view.OptionBit(column)) : QString();
    }
}

// Applies the fields of one line, column by column, in table order.
class LineImport
{
public:
    LineImport(RadioData &data, int lineNumber, const QStringList &fields, QStringList &warnings)
        : m_data(data), m_line(lineNumber), m_fields(fields), m_warnings(warnings)
    {
    }

    bool Apply(int channel, TalvexError *error);

private:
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
    void WarnIfClamped(bool clamped, int column, const QString &text);

    RadioData &m_data;
    int m_line;
    const QStringList &m_fields;
    QStringList &m_warnings;
    int m_channel = 0;
};

bool LineImport::Apply(int channel, TalvexError *error)
{
    m_channel = channel;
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
    QString text = m_fields[column];
    const QString name =
        column == kColumnRxFreq ? QStringLiteral("receive") : QStringLiteral("transmit");
    if (!text.isEmpty() && !IsFrequencyNumber(text))
        return LineError(error,
                         QStringLiteral("the %1 frequency \"%2\" is not a number").arg(name, text));
    if (Unchanged(column))
        return true;
    const bool wasSet = !ExportField(m_data, m_channel, column).isEmpty();
    bool clamped = false;
    if (column == kColumnRxFreq && !wasSet)
        NewChannel(m_data, m_channel, text, &clamped);
    else if (column == kColumnRxFreq && text.isEmpty())
        ClearChannel(m_data, m_channel);
    else if (column == kColumnTxFreq && text.isEmpty())
        ClearTransmit(m_data, m_channel);
    else
        StoreChannelField(m_data, m_channel, column, text, true, &clamped);
    WarnIfClamped(clamped, column, text);
    return true;
}

bool LineImport::ApplyTone(int column, TalvexError *error)
{
    if (Unchanged(column))
        return true;
    QString text = m_fields[column];
    if (!text.isEmpty() && !IsToneListText(text))
        return LineError(error, QStringLiteral("\"%1\" is not a tone").arg(text));
    ChannelRecord record = *ChannelRecord::Find(m_data, m_channel);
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
    if (!ChannelInUse(m_data, m_channel)) {
        if (!text.isEmpty())
            return LineError(error, QStringLiteral("channel %1 has no receive frequency, so "
                                                   "its options must be empty")
                                        .arg(m_channel));
        return true;
    }
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return LineError(error, QStringLiteral("option \"%1\" is neither 0 nor 1").arg(text));
    if (!Unchanged(column))
        SetOptionBit(m_data, m_channel, column, text.toInt());
    return true;
}

void LineImport::WarnIfClamped(bool clamped, int column, const QString &text)
{
    if (!clamped)
        return;
    m_warnings.append(
        QStringLiteral("channel %1: %2 frequency %3 lies outside the band "
                       "%4-%5 MHz and was stored as %6")
            .arg(m_channel)
            .arg(column == kColumnRxFreq ? QStringLiteral("receive") : QStringLiteral("transmit"),
                 m_fields[column])
            .arg(m_data.BandLow)
            .arg(m_data.BandHigh)
            .arg(text));
}

QStringList SplitLine(const QString &line)
{
    QStringList fields = line.split(kSeparator);
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

} // namespace

QString ExportChannelsCsv(const RadioData &data)
{
    QString csv = kHeader.join(kSeparator) + QLatin1Char('\n');
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        QStringList fields;
        for (int column = 0; column < kColumnCount; ++column)
            fields.append(ExportField(data, channel, column));
        csv += fields.join(kSeparator) + QLatin1Char('\n');
    }
    return csv;
}

bool ImportChannelsCsv(const QString &csv, RadioData &data, QStringList &warnings,
                       TalvexError *error)
{
    const QStringList lines = csv.split(QLatin1Char('\n'));
    RadioData staged = data;
    QStringList stagedWarnings;
    std::set<int> seen;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int lineNumber = i + 1;
        if (line.isEmpty())
            continue;
        const QStringList fields = SplitLine(line);
        if (fields.size() != kColumnCount)
            return Fail(error, QStringLiteral("line %1: %2 fields instead of %3")
                                   .arg(lineNumber)
                                   .arg(fields.size())
                                   .arg(kColumnCount));
        bool isNumber = false;
        const int channel = fields[kColumnChannel].toInt(&isNumber);
        if (lineNumber == 1 && !isNumber)
            continue; // the header line
        if (!IsChannelNumber(channel))
            return Fail(error, QStringLiteral("line %1: unknown channel \"%2\"")
                                   .arg(lineNumber)
                                   .arg(fields[kColumnChannel]));
        if (!seen.insert(channel).second)
            return Fail(error, QStringLiteral("line %1: channel %2 appears a second time")
                                   .arg(lineNumber)
                                   .arg(channel));
        if (!LineImport(staged, lineNumber, fields, stagedWarnings).Apply(channel, error))
            return false;
    }
    data = staged;
    warnings += stagedWarnings;
    return true;
}

} // namespace talvex
