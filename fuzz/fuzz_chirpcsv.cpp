// A CHIRP channel list as "talvex-cli import" applies it; an accepted import
// must survive export and import again unchanged.
#include "channels/ChirpCsv.h"
#include "data/DataFile.h"

#include <cstdint>
#include <cstdlib>

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RadioData record;
    record.BandLow = 400;
    record.BandHigh = 480;
    const QString csv = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList warnings;
    TalvexError error;
    if (!ImportChirpCsv(csv, record, warnings, &error))
        return 0;
    const QByteArray imported = EncodeDataFile(record);
    if (!ImportChirpCsv(ExportChirpCsv(record), record, warnings, &error) ||
        EncodeDataFile(record) != imported)
        std::abort();
    return 0;
}
