// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// What a channel of a plan may carry.
enum class ChannelUse
{
    Voice,
    EmergencyOnly,
    DataOnly,
    Reserved,
    RepeaterInput,
};

// Frequencies are whole hertz, so that a plan's figures compare exactly.
using Hertz = qint64;
constexpr Hertz kHertzPerMhz = 1000000;
constexpr Hertz kHertzPerKhz = 1000;

struct PlanChannel
{
    int number = 0;
    Hertz transmit = 0;
    Hertz receive = 0;
    ChannelUse use = ChannelUse::Voice;
    QString powerText; // the channel's own power rule; empty: the plan's
    double powerWatts = 0;

    // Voice radios may transmit on voice and emergency channels, and on a
    // repeater input only towards its repeater.
    bool MayTransmit() const { return use == ChannelUse::Voice || use == ChannelUse::EmergencyOnly; }
};

// A repeater's output channel and the input channel it listens on.
struct RepeaterPair
{
    int output = 0;
    int input = 0;
};

struct PlanRange
{
    Hertz low = 0;
    Hertz high = 0;
};

// A channel plan: the channels (or the frequency ranges) a service or a
// licence allows, with its limits and the source of its figures.
struct ChannelPlan
{
    QString name;
    QString region;
    QString source;
    QString checked; // the date the figures were checked against the source
    QStringList notes;
    bool licenceNeeded = false;
    Hertz bandwidth = 0; // the widest channel allowed; 0 when the plan sets none
    QString powerText;   // "0.5 W e.r.p."; empty when the plan sets none
    double powerWatts = 0;
    QList<PlanChannel> channels;
    QList<RepeaterPair> repeaters;
    QList<PlanRange> ranges;
    QString path; // the file it was read from

    const PlanChannel *Channel(int number) const;
    // The channel transmitted on when a radio transmits on `frequency` and
    // receives on `receive`: of the channels with that transmit frequency
    // the one that receives there too and may carry voice, else one that
    // may carry voice, else the first; nullptr when none.
    const PlanChannel *TransmitChannel(Hertz frequency, Hertz receive) const;
    // The output channel a repeater input belongs to.
    const PlanChannel *OutputOf(int input) const;
    bool InRange(Hertz frequency) const;
    // A 12.5 kHz plan: wide channels are not allowed.
    bool NeedsNarrow() const { return bandwidth > 0 && bandwidth <= kNarrowBandwidth; }
    QString PowerText(const PlanChannel &channel) const;
    double PowerWatts(const PlanChannel &channel) const;

    static constexpr Hertz kNarrowBandwidth = 12500;
};

// "446.00625" for 446006250 Hz: MHz with five decimals, as the channel
// table shows frequencies.
QString MhzText(Hertz frequency);
// A frequency in MHz with up to five decimals ("446.00625", "430"); none
// for any other text.
std::optional<Hertz> ParseMhz(const QString &text);
// The frequency a channel field of the record holds; none when empty.
std::optional<Hertz> StoredFrequency(quint32 value);

// Reads a plan file: comma-separated records, one a line, named by their
// first field (see the README's Channel plans). False with the line and
// what is wrong with it.
bool ReadChannelPlan(QIODevice &device, ChannelPlan &plan, TalvexError *error);
bool LoadChannelPlan(const QString &path, ChannelPlan &plan, TalvexError *error);

} // namespace talvex
