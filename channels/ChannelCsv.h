#pragma once

#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QString>
#include <QStringList>

namespace talvex {

// The sixteen channels as comma-separated text: a header line, then one line
// per channel with its number, both frequencies, both tones and the six
// option bits in the channel table's column order.
QString ExportChannelsCsv(const RadioData &data);

// Applies channel lines to the record through the channel table's own row
// operations, with the record's band limits. A field equal to what the
// export shows is left as stored, so exporting and importing reproduces an
// image byte for byte. A malformed line is an error naming it; then the
// record is left unchanged. Clamped frequencies are accepted and listed in
// `warnings`.
bool ImportChannelsCsv(const QString &csv, RadioData &data, QStringList &warnings,
                       TalvexError *error);

} // namespace talvex
