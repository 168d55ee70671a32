// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "channels/CsvText.h"
#include "channels/ImportWarnings.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QString>
#include <QStringList>

namespace talvex {

// The two channel list files the program reads and writes.
enum class ChannelListFormat
{
    Talvex, // ExportChannelsCsv / ImportChannelsCsv
    Chirp,  // the CSV channel list of the CHIRP programming program
};

// CHIRP when the first field of the reader's next line is "Location"
// (compared without case); otherwise the program's own format. The line is
// left for the import.
ChannelListFormat DetectChannelListFormat(CsvReader &reader);

constexpr int kDefaultFirstLocation = 1;

// The channels in use as a CHIRP channel list: channel n gets Location
// n - 1 + firstLocation; the transmit frequency is written as a "+" or "-"
// offset from the receive frequency ("off" without one); columns the
// channel does not use carry CHIRP's neutral values.
QString ExportChirpCsv(const RadioData &data, int firstLocation = kDefaultFirstLocation);

// Makes channels 1 to 16 the rows of a CHIRP channel list that have a
// frequency, in file order, through the channel table's row operations
// (in the words of `texts`) with the record's band limits; channels without
// a row are cleared.
// Options CHIRP has no column for are kept on a channel that was in use.
// Columns are taken by header name without case; Location and Frequency
// must be there. What the radio cannot hold (rows beyond 16, names, modes
// other than FM and NFM, tones it lacks, frequencies outside the band or
// between the channel steps) is listed in `warnings` and the rest imported.
// A line that cannot be read is an error naming it; then the record is left
// unchanged.
bool ImportChirpCsv(CsvReader &reader, RadioData &data, const LanguageTexts &texts,
                    ImportWarnings &warnings, TalvexError *error);

} // namespace talvex
