// SPDX-License-Identifier: GPL-3.0-or-later
// A ".tw" data file as File > Open and "talvex-cli show" take it: loaded,
// then shown as the channel table, the settings page and CSV.
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "data/DataFile.h"
#include "fuzz/FuzzInput.h"
#include "print/SettingsPage.h"
#include "session/RadioSession.h"

#include <cstdlib>

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile input("radio.tw", data, size);
    RadioData plain;
    if (OpenDataFile(input.Path(), plain, nullptr) &&
        EncodeDataFile(plain) != QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
        std::abort(); // a loaded file must save back unchanged

    RadioSession session(input.Folder());
    if (!session.OpenData(input.Path(), nullptr))
        return 0;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        for (int column = 0; column < kColumnCount; ++column)
            ChannelCellText(session.data, session.texts, channel, column);
    }
    SettingsPageEntries(session.data, session.texts);
    ExportChannelsCsv(session.data);
    return 0;
}
