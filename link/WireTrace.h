// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace talvex {

// Appends the bytes crossing the programming cable to a text file, one line
// per frame:  "<seconds since start> PC>RADIO 52 07 C0 40"  or "... RADIO>PC 06".
// The talvex-cli trace and the simulator's trace share this form so that a
// test can compare them with the expected wire sequence.
class WireTrace
{
public:
    enum class Direction
    {
        ToRadio,
        ToPc,
    };

    // Opens the file for appending; IsOpen tells whether that worked.
    explicit WireTrace(const QString &path);

    bool IsOpen() const { return m_file.isOpen(); }
    void Record(Direction direction, const quint8 *bytes, int count);

    static QString FormatLine(double seconds, Direction direction, const quint8 *bytes, int count);

private:
    QFile m_file;
    QElapsedTimer m_clock;
};

} // namespace talvex
