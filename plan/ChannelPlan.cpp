// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/ChannelPlan.h"

#include "channels/CsvText.h"
#include "channels/FreqCodec.h"
#include "data/FileInput.h"
#include "data/PrintableText.h"

#include <QBuffer>
#include <QRegularExpression>

#include <array>

namespace talvex {

namespace {

// Five decimals of MHz, as the channel table shows frequencies.
constexpr int kMhzDecimals = 5;
// Six decimal digits of MHz make whole hertz: ParseMhz pads the decimals to this width, so
// "446.00625" gives the digits "006250", 6250 Hz.
constexpr int kHertzDigits = 6;

struct UseWord
{
    const char *word;
    ChannelUse use;
};

// Matched without regard to case by Use; an empty use field is Voice without consulting this
// table.
constexpr std::array<UseWord, 5> kUseWords = {{
    {"voice", ChannelUse::Voice},
    {"emergency only", ChannelUse::EmergencyOnly},
    {"data only", ChannelUse::DataOnly},
    {"reserved", ChannelUse::Reserved},
    {"repeater input", ChannelUse::RepeaterInput},
}};

// Lowercased, so "Channel" and "CHANNEL" pick the same reader; a record with no fields gives an
// empty key.
QString Key(const CsvRecord &record)
{
    return record.fields.value(0).toLower();
}

// Reads the records of one file into the plan, each by its key.
class PlanReader
{
public:
    explicit PlanReader(ChannelPlan &plan) : m_plan(plan) {}

    bool Take(const CsvRecord &record, QString *problem);
    bool Finish(QString *problem) const;

private:
    bool TakeChannel(const QStringList &fields, QString *problem);
    bool TakeRepeater(const QStringList &fields, QString *problem);
    bool TakeRange(const QStringList &fields, QString *problem);
    bool TakePower(const QStringList &fields, QString *problem);
    bool TakeBandwidth(const QStringList &fields, QString *problem);

    ChannelPlan &m_plan;
};

bool Frequency(const QString &text, Hertz &frequency, QString *problem)
{
    const std::optional<Hertz> parsed = ParseMhz(text);
    if (!parsed) {
        *problem = QStringLiteral("\"%1\" is not a frequency in MHz with at most five decimals")
                       .arg(EscapeControls(text));
        return false;
    }
    frequency = *parsed;
    return true;
}

// Zero, negatives and non-integers are refused; `number` is overwritten either way.
bool Number(const QString &text, int &number, QString *problem)
{
    bool ok = false;
    number = text.toInt(&ok);
    if (!ok || number < 1) {
        *problem = QStringLiteral("\"%1\" is not a channel number").arg(EscapeControls(text));
        return false;
    }
    return true;
}

// An empty field counts as 0 W, so a missing watts figure is accepted.
bool Watts(const QString &text, double &watts, QString *problem)
{
    bool ok = true;
    watts = text.isEmpty() ? 0 : text.toDouble(&ok);
    if (!ok || watts < 0) {
        *problem = QStringLiteral("\"%1\" is not a power in watts").arg(EscapeControls(text));
        return false;
    }
    return true;
}

bool Use(const QString &text, ChannelUse &use, QString *problem)
{
    if (text.isEmpty()) {
        use = ChannelUse::Voice;
        return true;
    }
    for (const UseWord &word : kUseWords) {
        if (text.compare(QLatin1String(word.word), Qt::CaseInsensitive) == 0) {
            use = word.use;
            return true;
        }
    }
    *problem = QStringLiteral("\"%1\" is no use; a channel is for voice, emergency only, data "
                              "only, reserved or repeater input")
                   .arg(EscapeControls(text));
    return false;
}

// `least` and `most` count the key itself, while the message counts only the fields after it:
// "Repeater,1" has 2 fields against 3, and reads "Repeater takes 2 to 2 fields, not 1".
bool FieldCount(const QStringList &fields, qsizetype least, qsizetype most, QString *problem)
{
    if (fields.size() >= least && fields.size() <= most)
        return true;
    *problem = QStringLiteral("%1 takes %2 to %3 fields, not %4")
                   .arg(fields[0])
                   .arg(least - 1)
                   .arg(most - 1)
                   .arg(fields.size() - 1);
    return false;
}

// Plain text records overwrite on repetition (a second Plan line renames), except Note, which
// accumulates. A licence is needed only for the word "yes"; any other text, or none, sets it
// false.
bool PlanReader::Take(const CsvRecord &record, QString *problem)
{
    const QString key = Key(record);
    const QStringList &fields = record.fields;
    // Free text may hold commas a hand-edited file did not quote.
    const QString text = fields.mid(1).join(QStringLiteral(", "));
    if (key == QLatin1String("plan"))
        m_plan.name = text;
    else if (key == QLatin1String("region"))
        m_plan.region = text;
    else if (key == QLatin1String("source"))
        m_plan.source = text;
    else if (key == QLatin1String("checked"))
        m_plan.checked = text;
    else if (key == QLatin1String("note"))
        m_plan.notes.append(text);
    else if (key == QLatin1String("licence") || key == QLatin1String("license"))
        m_plan.licenceNeeded = text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    else if (key == QLatin1String("bandwidth"))
        return TakeBandwidth(fields, problem);
    else if (key == QLatin1String("power"))
        return TakePower(fields, problem);
    else if (key == QLatin1String("channel"))
        return TakeChannel(fields, problem);
    else if (key == QLatin1String("repeater"))
        return TakeRepeater(fields, problem);
    else if (key == QLatin1String("range"))
        return TakeRange(fields, problem);
    else {
        *problem = QStringLiteral("\"%1\" is no record of a plan").arg(EscapeControls(fields[0]));
        return false;
    }
    return true;
}

bool PlanReader::TakeBandwidth(const QStringList &fields, QString *problem)
{
    bool ok = false;
    // Parsed before the count check, but only used once the count is right. "12.5" becomes 12500
    // Hz; qRound64 drops any fraction of a hertz.
    const double khz = fields.value(1).toDouble(&ok);
    if (!FieldCount(fields, 2, 2, problem))
        return false;
    if (!ok || khz <= 0) {
        *problem =
            QStringLiteral("\"%1\" is not a bandwidth in kHz").arg(EscapeControls(fields[1]));
        return false;
    }
    m_plan.bandwidth = qRound64(khz * kHertzPerKhz);
    return true;
}

bool PlanReader::TakePower(const QStringList &fields, QString *problem)
{
    // The watts field is optional: when absent, value(2) is empty and Watts gives 0.
    if (!FieldCount(fields, 2, 3, problem) || !Watts(fields.value(2), m_plan.powerWatts, problem))
        return false;
    m_plan.powerText = fields[1];
    return true;
}

// Fields after the key: number, transmit, then optional receive, use, power text and watts; a
// missing optional field reads as empty through value().
bool PlanReader::TakeChannel(const QStringList &fields, QString *problem)
{
    PlanChannel channel;
    if (!FieldCount(fields, 3, 7, problem) || !Number(fields[1], channel.number, problem) ||
        !Frequency(fields[2], channel.transmit, problem))
        return false;
    // An empty receive field means the channel receives where it transmits.
    channel.receive = channel.transmit;
    if (!fields.value(3).isEmpty() && !Frequency(fields[3], channel.receive, problem))
        return false;
    if (!Use(fields.value(4), channel.use, problem) ||
        !Watts(fields.value(6), channel.powerWatts, problem))
        return false;
    channel.powerText = fields.value(5);
    // The duplicate check comes after the fields are parsed, so a malformed field is reported
    // before a repeated number.
    if (m_plan.Channel(channel.number)) {
        *problem = QStringLiteral("channel %1 is listed twice").arg(channel.number);
        return false;
    }
    m_plan.channels.append(channel);
    return true;
}

// The channels named are checked only in Finish, so a Repeater line may come before them.
bool PlanReader::TakeRepeater(const QStringList &fields, QString *problem)
{
    RepeaterPair pair;
    if (!FieldCount(fields, 3, 3, problem) || !Number(fields[1], pair.output, problem) ||
        !Number(fields[2], pair.input, problem))
        return false;
    m_plan.repeaters.append(pair);
    return true;
}

bool PlanReader::TakeRange(const QStringList &fields, QString *problem)
{
    PlanRange range;
    if (!FieldCount(fields, 3, 3, problem) || !Frequency(fields[1], range.low, problem) ||
        !Frequency(fields[2], range.high, problem))
        return false;
    // Equal ends are allowed: a range of one frequency.
    if (range.low > range.high) {
        *problem = QStringLiteral("the range starts above its end");
        return false;
    }
    m_plan.ranges.append(range);
    return true;
}

// A repeater pair names channels of the plan, so that the rows before it
// are read first.
bool PlanReader::Finish(QString *problem) const
{
    if (m_plan.name.isEmpty()) {
        *problem = QStringLiteral("the plan has no name (a line \"Plan,NAME\")");
        return false;
    }
    // A plan needs at least one channel or one range; either alone suffices.
    if (m_plan.channels.isEmpty() && m_plan.ranges.isEmpty()) {
        *problem = QStringLiteral("the plan has neither channels nor ranges");
        return false;
    }
    for (const RepeaterPair &pair : m_plan.repeaters) {
        for (int number : {pair.output, pair.input}) {
            if (!m_plan.Channel(number)) {
                *problem = QStringLiteral("repeater %1-%2 names channel %3, which the plan lacks")
                               .arg(pair.output)
                               .arg(pair.input)
                               .arg(number);
                return false;
            }
        }
    }
    return true;
}

} // namespace

// A linear search returning the first match; numbers read from a file are unique, since
// TakeChannel refuses a repeat.
const PlanChannel *ChannelPlan::Channel(int number) const
{
    for (const PlanChannel &channel : channels) {
        if (channel.number == number)
            return &channel;
    }
    return nullptr;
}

// One pass keeps three candidates. A channel that receives on `receive` but may not transmit (a
// repeater input, say) is not returned at once; it only becomes `first` if nothing transmittable
// shares that transmit frequency.
const PlanChannel *ChannelPlan::TransmitChannel(Hertz frequency, Hertz receive) const
{
    const PlanChannel *first = nullptr;
    const PlanChannel *voice = nullptr;
    for (const PlanChannel &channel : channels) {
        if (channel.transmit != frequency)
            continue;
        if (channel.MayTransmit() && channel.receive == receive)
            return &channel;
        if (!voice && channel.MayTransmit())
            voice = &channel;
        if (!first)
            first = &channel;
    }
    return voice ? voice : first;
}

// The first pair with that input wins; nullptr when no pair names it or its output channel is
// absent.
const PlanChannel *ChannelPlan::OutputOf(int input) const
{
    for (const RepeaterPair &pair : repeaters) {
        if (pair.input == input)
            return Channel(pair.output);
    }
    return nullptr;
}

// Both ends are inclusive.
bool ChannelPlan::InRange(Hertz frequency) const
{
    for (const PlanRange &range : ranges) {
        if (frequency >= range.low && frequency <= range.high)
            return true;
    }
    return false;
}

// Both this and PowerWatts choose by the channel's power text, so a channel with watts but no text
// takes the plan's watts too.
QString ChannelPlan::PowerText(const PlanChannel &channel) const
{
    return channel.powerText.isEmpty() ? powerText : channel.powerText;
}

double ChannelPlan::PowerWatts(const PlanChannel &channel) const
{
    return channel.powerText.isEmpty() ? powerWatts : channel.powerWatts;
}

QString MhzText(Hertz frequency)
{
    // The integer division truncates to whole units of the fifth decimal before splitting into
    // whole MHz and a zero-padded five-digit fraction: 446006250 Hz gives "446.00625".
    const Hertz tens = frequency / (kHertzPerMhz / kTenHzPerMhz);
    return QStringLiteral("%1.%2")
        .arg(tens / kTenHzPerMhz)
        .arg(tens % kTenHzPerMhz, kMhzDecimals, 10, QLatin1Char('0'));
}

std::optional<Hertz> ParseMhz(const QString &text)
{
    // One to four whole digits and one to five decimals, with no sign; "446." does not match.
    // "430" gives 430000000 Hz, and "446.00625" gives 446000000 + 6250.
    static const QRegularExpression mhz(QStringLiteral("^([0-9]{1,4})(?:\\.([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = mhz.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(2).leftJustified(kHertzDigits, QLatin1Char('0'));
    return match.captured(1).toLongLong() * kHertzPerMhz + decimals.toLongLong();
}

std::optional<Hertz> StoredFrequency(quint32 value)
{
    QString text;
    // Going through the table's text form makes a stored frequency compare exactly with one parsed
    // from a plan; empty text means the field holds none.
    if (!FreqToText(value, text) || text.isEmpty())
        return std::nullopt;
    return ParseMhz(text);
}

bool ReadChannelPlan(QIODevice &device, ChannelPlan &plan, TalvexError *error)
{
    // Reset first, so no earlier plan's rows survive; on failure the plan keeps the records taken
    // before the bad line.
    plan = ChannelPlan();
    PlanReader reader(plan);
    CsvReader csv(device);
    CsvRecord record;
    QString problem;
    while (csv.Next(record, error)) {
        // A first field beginning with '#' marks a comment line.
        if (record.fields.value(0).startsWith(QLatin1Char('#')))
            continue;
        if (!reader.Take(record, &problem))
            return Fail(error, QStringLiteral("line %1: %2").arg(record.line).arg(problem));
    }
    // Next also stops on a read error, which the CSV reader has already reported.
    if (csv.Failed())
        return false;
    // Finish's problems concern the whole plan, so they carry no line number.
    return reader.Finish(&problem) || Fail(error, problem);
}

bool LoadChannelPlan(const QString &path, ChannelPlan &plan, TalvexError *error)
{
    std::optional<QByteArray> bytes =
        ReadTextFile(path, CsvReader::kMaxFileBytes, QStringLiteral("channel plan"), error);
    if (!bytes)
        return false;
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    if (!ReadChannelPlan(file, plan, error)) {
        // The message gains the file's shown path in front; `path` is set only on success.
        if (error)
            error->Set(QStringLiteral("%1: %2").arg(ShownPath(path), error->message));
        return false;
    }
    plan.path = path;
    return true;
}

} // namespace talvex
