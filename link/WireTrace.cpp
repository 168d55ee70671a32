// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/WireTrace.h"

namespace talvex {

// Opening can fail without a word; Record then writes nothing, since it checks the file first.
// Append keeps earlier traces, and the clock starts here, so times count from the trace's opening.
WireTrace::WireTrace(const QString &path) : m_file(path)
{
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    m_clock.start();
}

void WireTrace::Record(Direction direction, const quint8 *bytes, int count)
{
    if (!m_file.isOpen() || count <= 0)
        return;
    const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
    m_file.write(FormatLine(seconds, direction, bytes, count).toLatin1());
    // Flushing after each frame puts every line in the file as soon as it is recorded.
    m_file.flush();
}

// 1.5 seconds, ToRadio, bytes 0x52 0x07 give "1.500 PC>RADIO 52 07" and a newline.
QString WireTrace::FormatLine(double seconds, Direction direction, const quint8 *bytes, int count)
{
    QString line = QString::number(seconds, 'f', 3);
    line += direction == Direction::ToRadio ? QLatin1String(" PC>RADIO") : QLatin1String(" RADIO>PC");
    for (int i = 0; i < count; ++i)
        line += QStringLiteral(" %1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    line += QLatin1Char('\n');
    return line;
}

} // namespace talvex
