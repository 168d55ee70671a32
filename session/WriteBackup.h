// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/TransferOwner.h"
#include "session/RadioSession.h"

#include <QDateTime>
#include <QString>

namespace talvex {

// Where backups go unless the user chooses: "backups" in the settings folder.
inline constexpr char kBackupFolderName[] = "backups";
QString DefaultBackupFolder(const RadioSession &session);

// The radio's identification bytes in hex capitals: "F354565853494D31".
QString IdentificationHex(const RadioFound &found);

// "2026-12-12_153012_COM3_F354565853494D31.tw": when and where the radio
// was read, and its identification bytes in hex, so that the original of
// each radio of a fleet can be found; a device path gives its file name
// ("ttyUSB0").
QString BackupFileName(const QDateTime &when, const QString &port, const RadioFound &found);

// The radio's memory as read before a write, saved as a data file in
// `folder` (created when missing): the record's own fields with the radio's
// blocks, port and band. A name already taken gets a number added. `path`
// receives the file's path.
bool SaveBackup(const QString &folder, const QString &port, const RadioSession &session,
                const RadioFound &found, const RadioImage &radio, QString *path,
                TalvexError *error);

// The record as the radio held it: for showing what a write will change.
RadioData RadioAsRead(const RadioData &record, const RadioFound &found, const RadioImage &radio);

// The radio as a write of `record` will leave it, as a read would bring it
// back: `asRead` with the bytes the write sends put at their addresses, and
// only those. The preview of a write compares it with `asRead`, so that it
// lists what the radio will hold afterwards and nothing the write leaves.
RadioData RadioAsWritten(const RadioData &asRead, const RadioData &record);

} // namespace talvex
