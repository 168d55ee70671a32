// SPDX-License-Identifier: GPL-3.0-or-later
// "lang.csv" as start-up and the language menu load it, each column then
// worded into the channel table titles and the settings page.
#include "app/LanguageTable.h"
#include "channels/ChannelRecord.h"
#include "fuzz/FuzzInput.h"
#include "print/SettingsPage.h"
#include "session/RadioSession.h"

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile input(kLanguageFileName, data, size);
    RadioSession session(input.Folder());
    RadioSession::StartupOptions options;
    options.writeSettings = false;
    session.Start(options, nullptr);
    for (int column = -1; column <= int(session.languageNames.size()); ++column) {
        if (!session.LoadLanguage(column))
            continue;
        for (int title = 0; title < kColumnCount; ++title)
            ChannelColumnTitle(title, session.texts);
        SettingsPageEntries(session.data, session.texts);
    }
    return 0;
}
