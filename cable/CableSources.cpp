// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableDoctor.h"

namespace talvex {

// Keeps the default /sys, /proc and / folders, and sets the user, the ports.cfg folders and the
// probe this system uses.
CableSources CableSources::System(const QStringList &portsFolders)
{
    CableSources sources;
    sources.portsFolders = portsFolders;
    sources.user = CurrentUser();
    sources.probe = [](const QString &location) { return ProbePortDevice(0, location); };
    return sources;
}

} // namespace talvex
