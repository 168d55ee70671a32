// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QByteArray>
#include <QString>

namespace talvex {

// Every file the programs write goes through these: each write and the
// commit are checked, so that a full disk or a failing device ends in a
// message naming the file and the system's reason, never in a file that is
// empty or cut short while the job reports success.

// Refuses a target that exists and is not a regular file (or a link to
// one): a device, a pipe or a socket would be replaced by a plain file, or
// swallow what is written.
bool CheckSaveTarget(const QString &path, TalvexError *error);

// Replaces the file with `bytes` through a temporary file in its folder
// that is written, flushed to the disk and only then renamed over it: on
// any failure the previous file stays exactly as it was.
bool SaveFileContents(const QString &path, const QByteArray &bytes, TalvexError *error);

// Appends `bytes` to the file (made when missing) and flushes it to the
// disk; a write that fails part-way is cut off again, so that the file
// keeps only whole appends.
bool AppendFileContents(const QString &path, const QByteArray &bytes, TalvexError *error);

} // namespace talvex
