// SPDX-License-Identifier: GPL-3.0-or-later
// "sys.ini" as start-up reads it and the system settings dialog changes its
// password; what was stored must read back.
#include "app/SettingsFile.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile input(kSettingsFileName, data, size);
    RadioData record;
    ReadSettingsFile(input.Path(), record);

    const QByteArray password = QByteArrayLiteral("Pw 1~");
    if (UpdateStoredPassword(input.Path(), password, nullptr)) {
        RadioData updated;
        ReadSettingsFile(input.Path(), updated);
        if (updated.SystemPassword != password)
            std::abort();
    }
    return 0;
}
