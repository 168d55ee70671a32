// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "channels/BandTable.h"
#include "data/RadioData.h"
#include "plan/ChannelPlan.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvex {

// Why the channels could not be filled from a plan.
struct PlanFillProblem
{
    enum Kind
    {
        RangesOnly,  // the plan lists ranges, no channels
        NoChannel,   // `channel` is not in the plan
        TooMany,     // more channels than the radio holds
        OutsideBand, // `channel` lies outside `band` at `frequency`
        OffStep,     // `frequency` of `channel` is on neither channel step
        NoVoiceChannel,
    };
    Kind kind = RangesOnly;
    int channel = 0;
    Hertz frequency = 0;
    BandLimits band;

    // In the language of the table.
    QString Text(const ChannelPlan &plan, const LanguageTexts &texts) const;
};

// The channels New from a plan takes unless the user picks: the plan's
// first sixteen voice channels.
QList<int> DefaultPlanChannels(const ChannelPlan &plan);

// "1-8,41-48" or "1,3,5": plan channel numbers in the order given. False
// with a message for anything else, or a number given twice.
bool ParseChannelList(const QString &text, QList<int> &channels, QString *problem);

// The picked plan channels (the default ones when none) as channels 1 to n
// of the record, the rest cleared: narrow where the plan allows 12.5 kHz,
// Low power where it allows less than 1 W, receive only where a voice radio
// may not transmit. Nothing changes when a problem is returned: a channel
// outside the record's band, a number the plan lacks, too many channels, a
// plan of ranges.
std::optional<PlanFillProblem> FillFromPlan(RadioData &data, const ChannelPlan &plan,
                                            QList<int> picked);

// The first band of the variant's list that holds every picked channel
// (band index and limits), for a new image made without a radio; none when
// no band does.
std::optional<int> ListBandForPlan(int mode, const QString &rangeFile, const ChannelPlan &plan,
                                   const QList<int> &picked, BandLimits &band);

} // namespace talvex
