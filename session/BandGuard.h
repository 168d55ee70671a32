// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/BandTable.h"
#include "link/TransferOwner.h"

#include <QString>

namespace talvex {

// The guard against writing an image made for another radio: the radio's
// identification code gives its band through the band table's model
// entries (model variant 0's list, whatever variant is in use, as that
// table describes the hardware); a programmed channel of the image outside
// that band means the image is not for this radio.
struct BandCheck
{
    quint8 identCode = 0;
    bool known = false;   // the table holds the identification code
    BandLimits radioBand; // when known
    BandLimits imageBand; // the band stored in the image, else its channels' span
    int channel = 0;      // the first programmed channel outside the radio's band; 0 none
    QString frequency;    // that channel's frequency outside the band, MHz

    bool Fits() const { return !known || channel == 0; }
    // "0xF3".
    QString IdentText() const;
    // "the radio's band is 136-174MHZ (identification code 0xF3) but channel
    // 2 of the image is at 446.10000 MHz, outside it (the image is for
    // 400-480MHZ)".
    QString Refusal() const;
    // "identification code 0x99 is not in the band table; the image's band
    // was not checked".
    QString NotChecked() const;
};

// "136-174MHZ", as the band box shows it.
QString BandText(BandLimits band);

// Checks the image a write is about to send (receive and transmit
// frequencies of the channels in use; a frequency is inside when its whole
// MHz lie within the limits, as the channel table clamps them).
BandCheck CheckImageBand(const RadioImage &image, quint8 identCode);

} // namespace talvex
