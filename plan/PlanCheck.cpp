// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/PlanCheck.h"

#include "app/AddedTexts.h"
#include "channels/ChannelRecord.h"

#include <algorithm>
#include <array>

namespace talvex {

namespace {

// Judges each in-use channel of a radio record against a channel plan and turns the results into
// language-table texts. CheckAgainstPlan runs CheckChannel for each channel. CheckChannel matches
// the transmit frequency to a plan channel, to a plan range or to nothing, lets CheckPlanChannel
// add use and power reasons, then adds bandwidth and licence reasons. It derives the verdict from
// whether any reason Forbids. The text functions read the finished ChannelCheck and list
// forbidding reasons before conditions; an option bit of 0 counts here as wide bandwidth or High
// power.
constexpr int kWideBit = 0;
constexpr int kHighPowerBit = 0;

// The conditions of the channel a transmit frequency belongs to: its use,
// its power, through its repeater when it is an input paired with the
// channel received on.
void CheckPlanChannel(const ChannelView &view, const PlanChannel &channel, Hertz receive,
                      const ChannelPlan &plan, ChannelCheck &check)
{
    // The rule whose use and power apply; for a repeater input it becomes the paired output
    // channel.
    const PlanChannel *rule = &channel;
    if (channel.use == ChannelUse::RepeaterInput) {
        const PlanChannel *output = plan.OutputOf(channel.number);
        // An input is accepted only as the transmit half of its repeater, so the channel must
        // receive on the output's receive frequency. Otherwise the check stops here and adds no
        // use or power reason.
        if (!output || output->receive != receive) {
            check.reasons.append(PlanReason::RepeaterSimplex);
            return;
        }
        rule = output;
    }
    if (rule->use == ChannelUse::DataOnly)
        check.reasons.append(PlanReason::DataOnly);
    else if (rule->use == ChannelUse::Reserved)
        check.reasons.append(PlanReason::Reserved);
    else if (rule->use == ChannelUse::EmergencyOnly)
        check.reasons.append(PlanReason::EmergencyOnly);
    check.power = plan.PowerText(*rule);
    // A rule with no power text adds no power condition at all.
    if (check.power.isEmpty())
        return;
    // Low power is asked for only when the rule's watts are above 0 and under 1 and the channel's
    // low-power bit is 0. For example, 0.5 W with the bit at 0 gives LowPowerNeeded. The same rule
    // with the bit set, or a 2 W rule, gives PowerLimit.
    const bool lowNeeded = plan.PowerWatts(*rule) > 0 &&
                           plan.PowerWatts(*rule) < kLowPowerBelowWatts &&
                           view.OptionBit(kColumnLowPower) == kHighPowerBit;
    check.reasons.append(lowNeeded ? PlanReason::LowPowerNeeded : PlanReason::PowerLimit);
}

// Five reasons forbid transmitting; EmergencyOnly, PowerLimit, LowPowerNeeded and LicenceNeeded
// only make the channel conditional.
bool Forbids(PlanReason reason)
{
    switch (reason) {
    case PlanReason::OutsidePlan:
    case PlanReason::WideBandwidth:
    case PlanReason::DataOnly:
    case PlanReason::Reserved:
    case PlanReason::RepeaterSimplex:
        return true;
    default:
        return false;
    }
}

ChannelCheck CheckChannel(const ChannelView &view, int number, const ChannelPlan &plan)
{
    ChannelCheck check;
    check.channel = number;
    // A receive frequency that cannot be read is shown as 0.
    check.receive = MhzText(StoredFrequency(view.RxFreq()).value_or(0));
    const std::optional<Hertz> transmit = StoredFrequency(view.TxFreq());
    // A channel with no stored transmit frequency is ReceiveOnly and gets no reasons at all, not
    // even bandwidth or licence.
    if (!transmit) {
        check.verdict = PlanVerdict::ReceiveOnly;
        return check;
    }
    check.transmit = MhzText(*transmit);
    const Hertz receive = StoredFrequency(view.RxFreq()).value_or(0);
    if (const PlanChannel *channel = plan.TransmitChannel(*transmit, receive)) {
        check.planChannel = channel->number;
        CheckPlanChannel(view, *channel, receive, plan, check);
    } else if (plan.InRange(*transmit)) {
        check.power = plan.powerText;
        if (!check.power.isEmpty())
            check.reasons.append(PlanReason::PowerLimit);
    } else {
        check.reasons.append(PlanReason::OutsidePlan);
    }
    // This applies to every transmitting channel, matched or not, including one outside the plan.
    if (plan.NeedsNarrow() && view.OptionBit(kColumnNarrow) == kWideBit)
        check.reasons.append(PlanReason::WideBandwidth);
    if (plan.licenceNeeded)
        check.reasons.append(PlanReason::LicenceNeeded);
    // Any forbidding reason decides the verdict. Reasons {PowerLimit, LicenceNeeded} give
    // Conditional, adding OutsidePlan gives NotPermitted, and an empty list gives Permitted.
    const bool forbidden = std::any_of(check.reasons.cbegin(), check.reasons.cend(), Forbids);
    check.verdict = forbidden              ? PlanVerdict::NotPermitted
                    : check.reasons.empty() ? PlanVerdict::Permitted
                                            : PlanVerdict::Conditional;
    return check;
}

QString ReasonText(PlanReason reason, const ChannelCheck &check, const ChannelPlan &plan,
                   const LanguageTexts &texts)
{
    switch (reason) {
    case PlanReason::OutsidePlan:
        return texts[kTextReasonOutsidePlan];
    case PlanReason::WideBandwidth:
        // The plan's bandwidth is shown in kHz, so a bandwidth of 12500 Hz reads 12.5.
        return texts[kTextReasonWide].arg(double(plan.bandwidth) / double(kHertzPerKhz));
    case PlanReason::DataOnly:
        return texts[kTextReasonDataOnly];
    case PlanReason::Reserved:
        return texts[kTextReasonReserved];
    case PlanReason::RepeaterSimplex:
        return texts[kTextReasonRepeaterInput];
    case PlanReason::EmergencyOnly:
        return texts[kTextReasonEmergency];
    case PlanReason::PowerLimit:
        return texts[kTextReasonPower].arg(check.power);
    case PlanReason::LowPowerNeeded:
        return texts[kTextReasonLowPower].arg(check.power);
    case PlanReason::LicenceNeeded:
        return texts[kTextReasonLicence];
    }
    // Reached only for a value outside the enum's listed ones.
    return {};
}

} // namespace

QList<ChannelCheck> CheckAgainstPlan(const RadioData &data, const ChannelPlan &plan)
{
    QList<ChannelCheck> checks;
    // Numbers are 1-based, and empty or unused channels produce no entry, so a position in the
    // result is not a channel number.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const std::optional<ChannelView> view = ChannelView::Find(data, channel);
        if (view && view->InUse())
            checks.append(CheckChannel(*view, channel, plan));
    }
    return checks;
}

QList<int> NotPermittedChannels(const QList<ChannelCheck> &checks)
{
    QList<int> channels;
    for (const ChannelCheck &check : checks) {
        if (check.verdict == PlanVerdict::NotPermitted)
            channels.append(check.channel);
    }
    return channels;
}

void MakeNotPermittedReceiveOnly(RadioData &data, const ChannelPlan &plan)
{
    // After its transmit frequency is cleared, each such channel checks as ReceiveOnly on a fresh
    // check.
    for (int channel : NotPermittedChannels(CheckAgainstPlan(data, plan)))
        ClearTransmit(data, channel);
}

QString VerdictText(PlanVerdict verdict, const LanguageTexts &texts)
{
    // Indexed by the verdict's value, so this order must follow PlanVerdict's declaration order.
    static constexpr std::array kVerdictTexts{kTextVerdictPermitted, kTextVerdictConditional,
                                              kTextVerdictNotPermitted, kTextVerdictReceiveOnly};
    return texts[kVerdictTexts[std::size_t(verdict)]];
}

QString ReasonsText(const ChannelCheck &check, const ChannelPlan &plan, const LanguageTexts &texts)
{
    // What forbids the channel first, then its conditions.
    QStringList words;
    // Within each pass reasons keep the order CheckChannel added them. For example,
    // {LicenceNeeded, OutsidePlan} reads the outside-plan text first, then the licence text.
    for (bool forbidding : {true, false}) {
        for (PlanReason reason : check.reasons) {
            if (Forbids(reason) == forbidding)
                words.append(ReasonText(reason, check, plan, texts));
        }
    }
    return words.join(QStringLiteral("; "));
}

QString PlanDetailsText(const ChannelPlan &plan, const LanguageTexts &texts)
{
    // The first line's template takes region, source and checked text; each note then follows on a
    // line of its own.
    QStringList lines = {texts[kTextPlanDetails].arg(plan.region, plan.source, plan.checked)};
    lines += plan.notes;
    return lines.join(QLatin1Char('\n'));
}

QString PlanChannelText(const PlanChannel &channel, const LanguageTexts &texts)
{
    // Indexed by the channel use's value, so this order must follow ChannelUse's declaration
    // order.
    static constexpr std::array kUseTexts{kTextUseVoice, kTextReasonEmergency, kTextUseDataOnly,
                                          kTextUseReserved, kTextUseRepeaterInput};
    QString text = QStringLiteral("%1: %2 MHz").arg(channel.number).arg(MhzText(channel.receive));
    // A split channel shows its transmit frequency after the receive one.
    if (channel.transmit != channel.receive)
        text += QStringLiteral(" / %1 MHz").arg(MhzText(channel.transmit));
    return text + QStringLiteral(", ") + texts[kUseTexts[std::size_t(channel.use)]];
}

QString NotPermittedSummary(const QList<ChannelCheck> &checks, const ChannelPlan &plan,
                            const LanguageTexts &texts)
{
    QStringList channels;
    for (const ChannelCheck &check : checks) {
        // Only forbidding reasons are listed for each channel, so conditions never appear in the
        // summary.
        if (check.verdict != PlanVerdict::NotPermitted)
            continue;
        QStringList forbidding;
        for (PlanReason reason : check.reasons) {
            if (Forbids(reason))
                forbidding.append(ReasonText(reason, check, plan, texts));
        }
        channels.append(QStringLiteral("%1 (%2)").arg(check.channel).arg(
            forbidding.join(QStringLiteral("; "))));
    }
    return channels.join(QStringLiteral(", "));
}

} // namespace talvex
