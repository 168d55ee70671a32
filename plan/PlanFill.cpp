// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/PlanFill.h"

#include "app/AddedTexts.h"
#include "channels/ChannelRecord.h"
#include "channels/UserRangeFile.h"
#include "plan/PlanCheck.h"

#include <QRegularExpression>

#include <algorithm>

namespace talvex {

namespace {

// Fills a radio record's channels from chosen plan channels and finds a band of the variant's list
// that can hold them. FillFromPlan validates the picks with CheckPicked and writes each one into a
// copy of the record with FillChannel. It clears the slots beyond the picks and assigns the copy
// back only when every channel was stored exactly. ParseChannelList turns user text into picks,
// DefaultPlanChannels supplies them when none are given, and PlanFillProblem::Text words any
// refusal.
constexpr int kOptionOn = 1;

PlanFillProblem Refusal(PlanFillProblem::Kind kind, int channel = 0, Hertz frequency = 0,
                        BandLimits band = {})
{
    PlanFillProblem problem;
    problem.kind = kind;
    problem.channel = channel;
    problem.frequency = frequency;
    problem.band = band;
    return problem;
}

// Inside when its whole MHz lie within the limits, as the channel table
// clamps frequencies.
bool Inside(Hertz frequency, BandLimits band)
{
    // Integer division drops the fraction, so with a band of 400 to 470, 470.9 MHz counts as 470
    // and is inside.
    const Hertz mhz = frequency / kHertzPerMhz;
    return mhz >= band.low && mhz <= band.high;
}

// The frequencies a filled channel holds.
QList<Hertz> Frequencies(const PlanChannel &channel)
{
    // A receive-only or simplex channel yields one frequency; a split transmitting channel yields
    // two.
    QList<Hertz> frequencies = {channel.receive};
    if (channel.MayTransmit() && channel.transmit != channel.receive)
        frequencies.append(channel.transmit);
    return frequencies;
}

std::optional<PlanFillProblem> CheckPicked(const ChannelPlan &plan, const QList<int> &picked,
                                           BandLimits band)
{
    // The order of these checks matters. A plan of ranges is reported before an empty pick, and an
    // empty pick here means the plan had no voice channel to default to.
    if (plan.channels.isEmpty())
        return Refusal(PlanFillProblem::RangesOnly);
    if (picked.isEmpty())
        return Refusal(PlanFillProblem::NoVoiceChannel);
    if (picked.size() > kChannelCount)
        return Refusal(PlanFillProblem::TooMany);
    // Stops at the first unknown number or out-of-band frequency. FillFromPlan relies on every
    // number having been found here before it dereferences plan.Channel.
    for (int number : picked) {
        const PlanChannel *channel = plan.Channel(number);
        if (!channel)
            return Refusal(PlanFillProblem::NoChannel, number);
        for (Hertz frequency : Frequencies(*channel)) {
            if (!Inside(frequency, band))
                return Refusal(PlanFillProblem::OutsideBand, number, frequency, band);
        }
    }
    return std::nullopt;
}

// Stores one plan channel; a frequency the radio's steps cannot hold is
// returned as a problem rather than stored moved.
std::optional<PlanFillProblem> FillChannel(RadioData &data, int slot, const PlanChannel &channel,
                                           const ChannelPlan &plan)
{
    QString receive = MhzText(channel.receive);
    NewChannel(data, slot, receive);
    if (!channel.MayTransmit()) {
        ClearTransmit(data, slot);
    } else if (channel.transmit != channel.receive) {
        QString transmit = MhzText(channel.transmit);
        StoreFrequencyField(data, slot, kColumnTxFreq, transmit, true);
    }
    const std::optional<ChannelView> view = ChannelView::Find(data, slot);
    // The record may move a frequency onto its step. Reading it back and comparing the Hertz
    // catches that, instead of keeping a different frequency.
    if (StoredFrequency(view->RxFreq()) != channel.receive)
        return Refusal(PlanFillProblem::OffStep, channel.number, channel.receive);
    if (channel.MayTransmit() && StoredFrequency(view->TxFreq()) != channel.transmit)
        return Refusal(PlanFillProblem::OffStep, channel.number, channel.transmit);
    if (plan.NeedsNarrow())
        SetOptionBit(data, slot, kColumnNarrow, kOptionOn);
    const double watts = plan.PowerWatts(channel);
    // Only a positive wattage under 1 W sets Low power: 0.5 W does, while 0 W and 2 W do not.
    if (watts > 0 && watts < kLowPowerBelowWatts)
        SetOptionBit(data, slot, kColumnLowPower, kOptionOn);
    return std::nullopt;
}

} // namespace

QString PlanFillProblem::Text(const ChannelPlan &plan, const LanguageTexts &texts) const
{
    switch (kind) {
    case RangesOnly:
        return texts[kTextPlanRangesOnly].arg(plan.name);
    case NoChannel:
        return texts[kTextPlanNoChannel].arg(plan.name).arg(channel);
    case TooMany:
        return texts[kTextPlanTooMany].arg(kChannelCount);
    case OutsideBand:
        return texts[kTextPlanOutsideBand].arg(channel).arg(
            MhzText(frequency), UserRangeFile::RangeText(band.low, band.high));
    case OffStep:
        return texts[kTextPlanOffStep].arg(channel).arg(MhzText(frequency));
    case NoVoiceChannel:
        return texts[kTextPlanNoVoice].arg(plan.name);
    }
    // Reached only for a kind outside the listed ones.
    return {};
}

QList<int> DefaultPlanChannels(const ChannelPlan &plan)
{
    QList<int> channels;
    for (const PlanChannel &channel : plan.channels) {
        // Voice channels are taken in the plan's order, and no more are taken once the radio's
        // channel count is reached.
        if (channel.use == ChannelUse::Voice && channels.size() < kChannelCount)
            channels.append(channel.number);
    }
    return channels;
}

bool ParseChannelList(const QString &text, QList<int> &channels, QString *problem)
{
    static const QRegularExpression item(
        QStringLiteral("^\\s*([0-9]{1,4})\\s*(?:-\\s*([0-9]{1,4})\\s*)?$"));
    channels.clear();
    // Empty text splits into one empty part, which does not match, so at least one number is
    // required.
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = item.match(part);
        // For a part that does not match, the captures are empty and read as 0, which the test
        // below rejects.
        const int first = match.captured(1).toInt();
        // A single number is a range of one: "41-48" gives 41 to 48, "3" gives 3 to 3, and "8-3"
        // is refused.
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        if (!match.hasMatch() || first < 1 || last < first) {
            *problem = QStringLiteral("\"%1\" is not a channel number or a range such as 41-48")
                           .arg(part.trimmed());
            return false;
        }
        for (int number = first; number <= last; ++number) {
            // A number repeated directly or through overlapping ranges, such as "1-4,3", fails.
            if (channels.contains(number)) {
                *problem = QStringLiteral("channel %1 is given twice").arg(number);
                return false;
            }
            channels.append(number);
        }
    }
    return true;
}

std::optional<PlanFillProblem> FillFromPlan(RadioData &data, const ChannelPlan &plan,
                                            QList<int> picked)
{
    if (picked.isEmpty())
        picked = DefaultPlanChannels(plan);
    if (auto problem = CheckPicked(plan, picked, {data.BandLow, data.BandHigh}))
        return problem;
    // Working on a copy leaves data untouched when a later channel fails.
    RadioData filled = data;
    for (int slot = 1; slot <= kChannelCount; ++slot) {
        // Slots after the last pick are cleared; for example, 5 picks fill slots 1 to 5 and clear
        // slot 6 onward.
        if (slot > picked.size()) {
            ClearChannel(filled, slot);
        } else if (auto problem =
                       FillChannel(filled, slot, *plan.Channel(picked[slot - 1]), plan)) {
            return problem;
        }
    }
    data = filled;
    return std::nullopt;
}

std::optional<int> ListBandForPlan(int mode, const QString &rangeFile, const ChannelPlan &plan,
                                   const QList<int> &picked, BandLimits &band)
{
    const QList<int> channels = picked.isEmpty() ? DefaultPlanChannels(plan) : picked;
    for (int index = 0; index < kBandListSize; ++index) {
        BandLimits limits;
        GetListBand(mode, index, rangeFile, limits);
        const bool holds = std::all_of(channels.cbegin(), channels.cend(), [&](int number) {
            const PlanChannel *channel = plan.Channel(number);
            // Numbers the plan lacks are ignored here; FillFromPlan refuses them later.
            if (!channel)
                return true;
            const QList<Hertz> frequencies = Frequencies(*channel);
            return std::all_of(frequencies.cbegin(), frequencies.cend(),
                               [limits](Hertz f) { return Inside(f, limits); });
        });
        // A band whose high limit is 0 is treated as no band.
        if (holds && limits.high > 0) {
            band = limits;
            return index;
        }
    }
    return std::nullopt;
}

} // namespace talvex
