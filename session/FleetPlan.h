// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortMap.h"
#include "session/FleetLog.h"
#include "session/FleetWrite.h"

#include <memory>
#include <optional>

namespace talvex {

// Where the radios of a fleet write get their DTMF ID codes from.
struct FleetIdCodeSource
{
    enum class Kind
    {
        None,     // each keeps the image's code
        Sequence, // `text` is "START[:STEP]"
        List,     // `text` is the list file
    };
    Kind kind = Kind::None;
    QString text;
};

// A fleet write as the user asked for it, before anything is checked.
struct FleetRequest
{
    QString ports;    // comma-separated COM names and device paths
    QString password; // what the radios take at login
    FleetIdCodeSource idCodes;
    QString backupFolder; // empty: no backups
    bool verify = false;
    bool allowOtherBand = false;
};

// Why a fleet write is refused before any radio is touched, and the part
// of the request at fault.
struct FleetRefusal
{
    enum class Field
    {
        Password,
        Ports,
        IdCodes,
        Log,
    };
    Field field = Field::Password;
    QString message;
};

// A fleet write checked and resolved: a target per port in the order given,
// with its device and ID code, and what all radios share.
struct FleetPlan
{
    QList<FleetTarget> targets;
    FleetOptions options;          // the caller names the channel plan, if any
    std::unique_ptr<FleetLog> log; // none: no job record
};

// Checks the request against the ports of this machine. None, with the
// refusal, for a password the radio cannot hold, a port without a device,
// two ports that name one device (a COM name and its device, a symbolic link
// and its target), or ID codes that cannot be given (see FleetIdCodes.h).
std::optional<FleetPlan> PlanFleet(const FleetRequest &request, const PortMap &map,
                                   FleetRefusal *refusal);

// Opens the job record at `path` for the plan. False, with the refusal, for
// a file that cannot be opened or that holds other columns.
bool OpenFleetLog(const QString &path, FleetPlan &plan, FleetRefusal *refusal);

} // namespace talvex
