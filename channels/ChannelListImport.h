// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/ChirpCsv.h"
#include "channels/ImportWarnings.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace talvex {

// File > Import Channels and "talvex-cli import": applies a channel list
// file, read line by line (see CsvReader for the sizes it refuses), in the
// format given or, without one, the format its first line shows. A file
// that cannot be imported, an empty one too, leaves the record unchanged.
// A CHIRP list's tones are read in the words of `texts`.
bool ImportChannelList(QIODevice &file, std::optional<ChannelListFormat> format, RadioData &data,
                       const LanguageTexts &texts, ImportWarnings &warnings, TalvexError *error);

// The channel list file the user named, whole and as UTF-8 (see
// ReadTextFile): a pipe or standard input is read to its end, a file far
// larger than any channel list is refused.
std::optional<QByteArray> ReadChannelListFile(const QString &path, TalvexError *error);

} // namespace talvex
