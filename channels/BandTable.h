// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace talvex {

// Where the band limits come from besides the radio's own memory: the band
// table built into the program (model variant 0) or the user range kept in
// "inf.cfg" (any other model variant).
constexpr int kModelEntryCount = 13;
constexpr int kBandListSize = 6;
constexpr int kFoundInBandList = 6;
constexpr quint8 kUserRangeBandCode = 8;

struct BandLimits
{
    int low = 0;
    int high = 0;
};

// Reads the selected user range (record 0 of the range file) into limits;
// a missing or short file leaves them unchanged.
void ReadUserRange(const QString &rangeFile, BandLimits &limits);

// Model variant 0: the limits of the first band holding an entry with this
// identification code (6), or unchanged limits when none does (1).
// Otherwise the user range (1).
int FindBandByCode(int mode, quint8 identCode, const QString &rangeFile, BandLimits &limits);

// The limits of band `index` of the variant's list; always 1.
int GetListBand(int mode, int index, const QString &rangeFile, BandLimits &limits);

// The band code stored into the radio for band `index` of the list; the code
// is left unchanged for an index the list lacks. Always 1.
int GetBandCode(int mode, int index, quint8 &code);

} // namespace talvex
