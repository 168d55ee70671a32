// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace talvex::cli {

// Rows of cells printed in aligned columns for a terminal, counting East
// Asian wide characters as two columns. Control characters (from a data or
// language file) are shown escaped, so they cannot act on the terminal.
QString FormatTextTable(const QList<QStringList> &rows);

} // namespace talvex::cli
