// SPDX-License-Identifier: GPL-3.0-or-later
// "ports.cfg" as the port search and "talvex-cli ports" read it. The devices
// it names are only listed, never opened.
#include "fuzz/FuzzInput.h"
#include "link/PortMap.h"
#include "link/PortStatus.h"

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile input(kPortsFileName, data, size);
    const PortMap map = PortMap::FromFolders({input.Folder()});
    QList<PortStatus> entries;
    for (int port = kFirstPort; port <= kLastPort; ++port) {
        PortStatus status;
        status.port = port;
        status.device = map.Resolve(PortName(port));
        status.detail = QStringLiteral("not probed");
        entries.append(status);
    }
    FormatPortStatus(entries);
    return 0;
}
