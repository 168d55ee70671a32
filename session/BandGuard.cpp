// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/BandGuard.h"

#include "channels/ChannelRecord.h"
#include "channels/FreqCodec.h"
#include "channels/UserRangeFile.h"

#include <algorithm>
#include <climits>

namespace talvex {

namespace {

// The band table of the hardware, whatever model variant is in use.
constexpr int kHardwareVariant = 0;

// The whole MHz of a frequency text ("446.10000" gives 446).
int WholeMhz(const QString &text)
{
    // Only the text before the first dot is converted; a text without a dot is taken whole, and a
    // non-numeric part gives 0.
    return text.section(QLatin1Char('.'), 0, 0).toInt();
}

bool Inside(const QString &text, BandLimits band)
{
    const int mhz = WholeMhz(text);
    // Both limits are inclusive on whole MHz: for a 400-480 band, "480.99000" gives 480 and is
    // inside, while "399.99000" gives 399 and is outside.
    return mhz >= band.low && mhz <= band.high;
}

// The frequencies of the channels in use, receive then transmit.
QStringList ChannelFrequencies(const RadioData &data, int channel)
{
    const std::optional<ChannelView> view = ChannelView::Find(data, channel);
    QStringList texts;
    QString text;
    // A missing or unused channel gives an empty list, so callers simply skip it.
    if (!view || !view->InUse())
        return texts;
    // Receive comes before transmit, so when both are outside, the receive frequency is the one
    // reported; a value FreqToText rejects is left out rather than counted as outside.
    for (quint32 value : {view->RxFreq(), view->TxFreq()}) {
        if (FreqToText(value, text))
            texts.append(text);
    }
    return texts;
}

BandLimits StoredBand(const RadioData &data)
{
    const MemBlock &settings = data.Blocks[kSettingsBlock];
    const quint16 low = settings.Word(kBandLowByte);
    const quint16 high = settings.Word(kBandHighByte);
    // The stored limits are used only when neither word holds kNoBandStored; otherwise the band is
    // derived from the channels.
    if (low != kNoBandStored && high != kNoBandStored)
        return {low, high};
    // Low starts at INT_MAX and high at 0, so the first frequency sets both: channels at 145 and
    // 433 MHz give 145-433.
    BandLimits span{INT_MAX, 0};
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        for (const QString &text : ChannelFrequencies(data, channel)) {
            span.low = std::min(span.low, WholeMhz(text));
            span.high = std::max(span.high, WholeMhz(text));
        }
    }
    // A high still at 0 means no channel yielded a frequency, so the default limits are returned
    // instead of INT_MAX-0.
    return span.high == 0 ? BandLimits{} : span;
}

} // namespace

QString BandText(BandLimits band)
{
    return UserRangeFile::RangeText(band.low, band.high);
}

QString BandCheck::IdentText() const
{
    // Hexadecimal, padded to two digits, in capitals: 5 gives "0x05" and 243 gives "0xF3".
    return QStringLiteral("0x") +
           QString::number(identCode, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

QString BandCheck::Refusal() const
{
    // The two-argument arg fills %1 and %2 together; the later calls then fill %3, then %4 and %5.
    return QStringLiteral("the radio's band is %1 (identification code %2) but channel %3 of the "
                          "image is at %4 MHz, outside it (the image is for %5)")
        .arg(BandText(radioBand), IdentText())
        .arg(channel)
        .arg(frequency, BandText(imageBand));
}

QString BandCheck::NotChecked() const
{
    return QStringLiteral("identification code %1 is not in the band table; the image's band was "
                          "not checked")
        .arg(IdentText());
}

BandCheck CheckImageBand(const RadioImage &image, quint8 identCode)
{
    RadioData data;
    // Copying the image's blocks into a RadioData lets ChannelView::Find and the settings block
    // reads work on the image.
    std::copy(image.blocks.begin(), image.blocks.end(), data.Blocks.begin());
    BandCheck check;
    check.identCode = identCode;
    // imageBand is filled even for an unknown code, so Refusal can show it.
    check.imageBand = StoredBand(data);
    check.known =
        FindBandByCode(kHardwareVariant, identCode, QString(), check.radioBand) == kFoundInBandList;
    // An unknown code returns with channel 0, so Fits() is true; NotChecked gives the message for
    // this case.
    if (!check.known)
        return check;
    // The outer loop stops once a channel is recorded; the break only leaves the inner loop.
    for (int channel = 1; channel <= kChannelCount && check.channel == 0; ++channel) {
        for (const QString &text : ChannelFrequencies(data, channel)) {
            if (!Inside(text, check.radioBand)) {
                check.channel = channel;
                check.frequency = text;
                break;
            }
        }
    }
    return check;
}

} // namespace talvex
