// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QString>

namespace talvex {

// A ".tw" data file: a flat 612-byte little-endian image of the record's
// port, blocks 0-8, spare bytes, band limits and model variant.
constexpr qint64 kDataFileSize = 612;
constexpr int kDataFileBlocks = 9;

// A data file's name ends in ".tw": the suffix a save dialog appends to a
// bare name, and the extension with its point.
inline const QString kDataFileSuffix = QStringLiteral("tw");
inline const QString kDataFileExtension = QLatin1Char('.') + kDataFileSuffix;

// The data file name a save dialog should use: ".tw" is appended unless the
// path already holds it anywhere.
QString DataFilePathWithExtension(const QString &path);

QByteArray EncodeDataFile(const RadioData &data);

// Whether a save to `path` can work, as far as can be told beforehand: the
// folder exists and takes new files, and a file already there may be
// replaced. Lets a caller refuse before work that a failed save would lose.
bool CheckDataFileWritable(const QString &path, TalvexError *error);

// Writes the file atomically: a failed save leaves any previous file intact.
bool SaveDataFile(const QString &path, const RadioData &data, TalvexError *error);

// Loads a data file into the record. A file that is not a data file (another
// size, or block addresses that differ from the record's) is refused and the
// record is left unchanged.
bool OpenDataFile(const QString &path, RadioData &data, TalvexError *error);

} // namespace talvex
