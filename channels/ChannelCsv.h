// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/CsvText.h"
#include "channels/ImportWarnings.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QString>
#include <QStringList>

namespace talvex {

// The sixteen channels as comma-separated text: a header line, then one line
// per channel with its number, both frequencies, both tones and the six
// option bits in the channel table's column order.
QString ExportChannelsCsv(const RadioData &data);

// Applies the channel lines of a file to the record through the channel
// table's own row operations, with the record's band limits. The first line
// is either the header, which names every column once in any order (names
// compared without case), or a channel line with the columns in export
// order. A field equal to what the export shows is left as stored, so
// exporting and importing reproduces an image byte for byte. A malformed
// line is an error naming it; then the record is left unchanged. Clamped
// and rounded frequencies are accepted and listed in `warnings`.
bool ImportChannelsCsv(CsvReader &reader, RadioData &data, ImportWarnings &warnings,
                       TalvexError *error);

} // namespace talvex
