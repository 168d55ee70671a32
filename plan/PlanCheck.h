// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"
#include "plan/ChannelPlan.h"

#include <QList>
#include <QString>

namespace talvex {

enum class PlanVerdict
{
    Permitted,
    Conditional, // permitted with a condition
    NotPermitted,
    ReceiveOnly,
};

// Why a channel is not permitted, or on what condition it is.
enum class PlanReason
{
    OutsidePlan,     // transmits on no frequency of the plan
    WideBandwidth,   // wide where the plan allows 12.5 kHz
    DataOnly,        // a data-only channel in a voice radio
    Reserved,        // a reserved channel
    RepeaterSimplex, // a repeater input not paired with its output
    EmergencyOnly,
    PowerLimit,     // at most the plan's power
    LowPowerNeeded, // on High power where the plan allows less than 1 W
    LicenceNeeded,
};

// One channel of the record against a plan.
struct ChannelCheck
{
    int channel = 0;
    QString receive;     // MHz, as the channel table shows it
    QString transmit;    // empty: receive only
    int planChannel = 0; // the plan's channel transmitted on; 0 none
    PlanVerdict verdict = PlanVerdict::Permitted;
    QList<PlanReason> reasons;
    QString power; // the power rule of PowerLimit and LowPowerNeeded
};

// Below this a plan's channels are set to Low power: a hand-held's High
// power is always more.
constexpr double kLowPowerBelowWatts = 1.0;

// The programmed channels of the record, in order.
QList<ChannelCheck> CheckAgainstPlan(const RadioData &data, const ChannelPlan &plan);
// The channels whose verdict is NotPermitted.
QList<int> NotPermittedChannels(const QList<ChannelCheck> &checks);
// Clears the transmit frequency of every channel that is not permitted.
void MakeNotPermittedReceiveOnly(RadioData &data, const ChannelPlan &plan);

// The words of the check, from the language table.
QString VerdictText(PlanVerdict verdict, const LanguageTexts &texts);
// "wide bandwidth where 12.5 kHz is the rule; licence needed".
QString ReasonsText(const ChannelCheck &check, const ChannelPlan &plan, const LanguageTexts &texts);
// "Region: CEPT countries (Europe). Source: ... (checked 2026-12-13).",
// then the plan's notes, a line each.
QString PlanDetailsText(const ChannelPlan &plan, const LanguageTexts &texts);
// "5: 476.52500 MHz, emergency only": a channel of the plan in a list.
QString PlanChannelText(const PlanChannel &channel, const LanguageTexts &texts);

// "3 (transmit outside the plan), 7 (reserved channel)": the channels that
// are not permitted, for a refused or questioned write.
QString NotPermittedSummary(const QList<ChannelCheck> &checks, const ChannelPlan &plan,
                            const LanguageTexts &texts);

} // namespace talvex
