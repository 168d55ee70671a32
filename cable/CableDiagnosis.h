// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cable/CableReport.h"
#include "cable/UserIdentity.h"

#include <QHash>

namespace talvex {

// What the cable check learnt of the system besides the devices.
struct CableFacts
{
    UserIdentity user;
    bool brlttyRuns = false;
    bool modemManagerRuns = false;
    QList<UsbAdapter> adaptersWithoutDevice;
    QHash<QString, RuleClaim> brlttyClaims; // by USB id
};

// The problems the devices and facts show, with their fixes.
CableReport Diagnose(QList<CableDevice> devices, const CableFacts &facts);

// The commands that mend a problem, exactly as the user types them.
QString JoinGroupCommand(const QString &group, const QString &user);
QString ExemptFromBrlttyCommand(const RuleClaim &rule);
QString IgnoreByModemManagerCommand(const QString &usbId);

} // namespace talvex
