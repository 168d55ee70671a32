// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV file as "talvex-cli import" applies it; an accepted import must
// survive export and import again unchanged.
#include "channels/ChannelCsv.h"
#include "data/DataFile.h"
#include "fuzz/FuzzInput.h"

#include <cstdint>
#include <cstdlib>

using namespace talvex;

namespace {

bool Import(const QByteArray &csv, RadioData &record)
{
    return fuzz::ImportChannelBytes(csv, ChannelListFormat::Talvex, record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RadioData record;
    record.BandLow = 136;
    record.BandHigh = 174;
    if (!Import(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), record))
        return 0;
    const QByteArray imported = EncodeDataFile(record);
    if (!Import(ExportChannelsCsv(record).toUtf8(), record) || EncodeDataFile(record) != imported)
        std::abort();
    return 0;
}
