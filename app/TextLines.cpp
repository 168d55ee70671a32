// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TextLines.h"

namespace talvex {

std::optional<QByteArray> ReadCappedLine(QIODevice &device, qsizetype limit)
{
    if (device.atEnd())
        return std::nullopt;
    // One byte more than the limit, so that the CR of a CR LF ending right
    // after `limit` bytes is still recognised as part of the line end.
    QByteArray line;
    char c = 0;
    while (device.getChar(&c) && c != '\n') {
        if (line.size() <= limit)
            line.append(c);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    line.truncate(limit);
    return line;
}

} // namespace talvex
