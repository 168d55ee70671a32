// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextTable.h"

#include "data/PrintableText.h"

namespace talvex::cli {

namespace {

// Lays out rows of cells as plain-text columns. Cells are escaped first, each column takes the
// display width of its widest cell, and every cell except a row's last is padded to that width
// plus kColumnGap spaces.
constexpr int kColumnGap = 2;

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int DisplayWidth(const QString &text)
{
    int width = 0;
    // Counts code points, not UTF-16 units, so a character outside the BMP counts once; those in
    // the wide ranges count 2.
    for (char32_t c : text.toUcs4())
        width += IsWide(c) ? 2 : 1;
    return width;
}

} // namespace

QString FormatTextTable(const QList<QStringList> &cells)
{
    QList<QStringList> rows = cells;
    for (QStringList &row : rows) {
        for (QString &cell : row)
            cell = EscapeControls(cell);
    }
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            // Rows may differ in length; a column is added the first time any row reaches it.
            if (i == widths.size())
                widths.append(0);
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
    }
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line += QString(widths[i] - DisplayWidth(row[i]) + kColumnGap, QLatin1Char(' '));
        }
        // Trailing spaces, from empty last cells or from cells that end in a space, are removed.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace talvex::cli
