#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace talvex::cli {

// Rows of cells printed in aligned columns for a terminal, counting East
// Asian wide characters as two columns.
QString FormatTextTable(const QList<QStringList> &rows);

} // namespace talvex::cli
