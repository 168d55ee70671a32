// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelListImport.h"

#include "channels/ChannelCsv.h"
#include "channels/CsvText.h"
#include "data/FileInput.h"

namespace talvex {

bool ImportChannelList(QIODevice &file, std::optional<ChannelListFormat> format, RadioData &data,
                       const LanguageTexts &texts, ImportWarnings &warnings, TalvexError *error)
{
    CsvReader reader(file);
    CsvRecord first;
    // Looks at the first record before choosing an importer; false without a reader failure means
    // the file holds no record at all, which gets its own message.
    if (!reader.Peek(first, error)) {
        if (!reader.Failed())
            Fail(error, QStringLiteral("the file is empty: it holds neither a header nor a "
                                       "channel line, so there is nothing to import"));
        return false;
    }
    // The detected format is used only when the caller gave none; every format except Chirp goes
    // to the channel CSV import.
    if ((format ? *format : DetectChannelListFormat(reader)) == ChannelListFormat::Chirp)
        return ImportChirpCsv(reader, data, texts, warnings, error);
    return ImportChannelsCsv(reader, data, warnings, error);
}

std::optional<QByteArray> ReadChannelListFile(const QString &path, TalvexError *error)
{
    // Reading stops with an error beyond CsvReader::kMaxFileBytes.
    return ReadTextFile(path, CsvReader::kMaxFileBytes, QStringLiteral("channel list"), error);
}

} // namespace talvex
