// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelListImport.h"

#include "channels/ChannelCsv.h"
#include "channels/CsvText.h"

namespace talvex {

bool ImportChannelList(QIODevice &file, std::optional<ChannelListFormat> format, RadioData &data,
                       ImportWarnings &warnings, TalvexError *error)
{
    CsvReader reader(file);
    if ((format ? *format : DetectChannelListFormat(reader)) == ChannelListFormat::Chirp)
        return ImportChirpCsv(reader, data, warnings, error);
    return ImportChannelsCsv(reader, data, warnings, error);
}

} // namespace talvex
