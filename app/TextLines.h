// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace talvex {

// Reads the next line of a text file, without its line end (LF or CR LF).
// At most `limit` bytes of the line are kept; the rest of a longer line is
// skipped, so it never shows up as a line of its own. Empty at the end of
// the file.
std::optional<QByteArray> ReadCappedLine(QIODevice &device, qsizetype limit);

} // namespace talvex
