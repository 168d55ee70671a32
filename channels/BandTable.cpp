// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/BandTable.h"

#include "channels/UserRangeFile.h"

#include <array>

namespace talvex {

namespace {

// Identification code of each model entry; the entry index is the band code.
constexpr std::array<quint8, kModelEntryCount> kEntryIdentCodes = {
    0xF1, 0xF2, 0xF0, 0xF3, 0xFA, 0xFB, 0xFC, 0xF8, 0xF7, 0xF9, 0xF4, 0xF5, 0xF6};

// One row of the band list: its limits, the inclusive range of model entries (indices into
// kEntryIdentCodes) it covers, and the band code stored into the radio.
struct Band
{
    int low;
    int high;
    int firstEntry;
    int lastEntry;
    quint8 code;
};

// The rows cover entries 0 to 12 once each, in order. Some limits overlap, such as 470 to 480.
constexpr std::array<Band, kBandListSize> kBands = {{
    {136, 174, 0, 3, 1},
    {350, 370, 4, 5, 4},
    {370, 390, 6, 6, 6},
    {400, 440, 7, 8, 7},
    {440, 480, 9, 11, 9},
    {470, 512, 12, 12, 12},
}};

bool UsesBandTable(int mode)
{
    // Only model variant 0 uses the built-in list; every other variant reads the user range file.
    return mode == 0;
}

bool BandHoldsCode(const Band &band, quint8 identCode)
{
    for (int entry = band.firstEntry; entry <= band.lastEntry; ++entry) {
        if (kEntryIdentCodes[entry] == identCode)
            return true;
    }
    return false;
}

} // namespace

void ReadUserRange(const QString &rangeFile, BandLimits &limits)
{
    UserRangeFile(rangeFile).ReadSelected(limits);
}

int FindBandByCode(int mode, quint8 identCode, const QString &rangeFile, BandLimits &limits)
{
    if (!UsesBandTable(mode)) {
        ReadUserRange(rangeFile, limits);
        return 1;
    }
    // The identification codes are all distinct, so at most one band holds a given code. The code
    // of entry 4, for instance, falls in entries 4..5 and selects limits 350 to 370.
    for (const Band &band : kBands) {
        if (BandHoldsCode(band, identCode)) {
            limits = {band.low, band.high};
            return kFoundInBandList;
        }
    }
    // When no band holds the code, the limits stay as they were and the result equals that of the
    // user range path.
    return 1;
}

int GetListBand(int mode, int index, const QString &rangeFile, BandLimits &limits)
{
    // The user range ignores index. An index outside 0..5 leaves the limits unchanged.
    if (!UsesBandTable(mode))
        ReadUserRange(rangeFile, limits);
    else if (index >= 0 && index < kBandListSize)
        limits = {kBands[index].low, kBands[index].high};
    return 1;
}

int GetBandCode(int mode, int index, quint8 &code)
{
    if (UsesBandTable(mode)) {
        if (index >= 0 && index < kBandListSize)
            code = kBands[index].code;
    } else if (index == 0) {
        code = kUserRangeBandCode;
    }
    return 1;
}

} // namespace talvex
