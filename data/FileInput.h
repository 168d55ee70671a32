// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace talvex {

// How long a pipe or a device may stay silent before its reader gives up:
// a FIFO no program writes to would otherwise be waited on for ever.
constexpr int kInputSilenceMs = 10000;

// Reads a file the user named, whole: a regular file, or a pipe, standard
// input or a device, which are read to their end however their data come,
// giving up with a message after kInputSilenceMs without data. At most
// `maxBytes` + 1 bytes are read, so that the caller sees a file too large
// for it without an endless device being read to its end. A folder or a
// file that cannot be read fails with the file's name and the reason.
std::optional<QByteArray> ReadInputFile(const QString &path, qint64 maxBytes, TalvexError *error,
                                        int silenceMs = kInputSilenceMs);

// Reads a text file the user named, as ReadInputFile does, and gives it
// as UTF-8: UTF-16 and UTF-32 with their byte order mark are converted (a
// UTF-8 mark is kept for the caller to pass over). Fails on a file larger
// than `maxBytes`, far larger than any of its `kind` ("channel list"), and
// on NUL bytes, which no text holds but UTF-16 without its mark does.
std::optional<QByteArray> ReadTextFile(const QString &path, qint64 maxBytes, const QString &kind,
                                       TalvexError *error);

// Reads a file of the system's trees (sysfs, proc, udev): regular files
// only, without ever waiting, the first `maxBytes` bytes at most. Nothing
// for anything else, which a report then treats as a missing file.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes);

} // namespace talvex
