// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "cable/CableReport.h"
#include "link/TransferOwner.h"

#include <QStringList>

namespace talvex {

// The cable report as the command line prints it and the desktop program
// shows it: each device with what was found, then one line per problem with
// its fix.
QStringList CableReportLines(const CableReport &report, const LanguageTexts &texts);

// What a search that found no radio saw besides the ports it could not
// open: ports that stayed silent, bytes that came back instead of a radio's
// answer, or that there was no port to try at all.
QStringList SearchSeenLines(const SearchSeen &seen, const LanguageTexts &texts);

// What a write whose read-back differs says: from which memory address
// ("0x07C0") on the radio holds other bytes than were written.
QString VerifyFailedText(int address, const LanguageTexts &texts);

// Why ports that exist could not be opened, a line each (a busy port, one
// the user may not open, with the group fix once), for the port dialog and
// the failure box; with `otherReasons` also any other refusal as
// RefusedPortLine gives it.
QStringList RefusedPortLines(const QList<PortStatus> &ports, const LanguageTexts &texts,
                             bool otherReasons);

} // namespace talvex
