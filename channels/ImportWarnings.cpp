// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ImportWarnings.h"

#include "channels/DecimalText.h"
#include "data/PrintableText.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace talvex {

namespace {

// The channel table keeps MHz with five decimals.
constexpr int kTableDecimals = 5;

QString Line(const QString &where, const QString &what)
{
    // File-wide warnings have an empty `where` and show the bare text.
    return where.isEmpty() ? what : QStringLiteral("%1: %2").arg(where, what);
}

// Whether the table's text holds another value than the file's: rounded
// down to the channel steps, or cut after the fifth decimal.
bool Rounded(const QString &written, const QString &stored)
{
    // Compares both texts to five decimals: written "145.0130" scales to 14501300, stored
    // "145.01250" to 14501250, so it counts as rounded.
    if (ReadDecimalText(written, kTableDecimals).Scaled(kTableDecimals) !=
        ReadDecimalText(stored, kTableDecimals).Scaled(kTableDecimals))
        return true;
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    if (point < 0)
        return false;
    // ReadDecimalText dropped the digits after the fifth decimal; any non-zero one among them
    // means the value was cut. "145.012501" gives true, "145.0125000" gives false. qMin keeps the
    // slice inside the text when fewer decimals follow the point.
    const QStringView beyond =
        QStringView(written).sliced(qMin(written.size(), point + 1 + kTableDecimals));
    return std::any_of(beyond.begin(), beyond.end(),
                       [](QChar digit) { return digit != QLatin1Char('0'); });
}

} // namespace

void ImportWarnings::AddForFile(const QString &what)
{
    // Row 0 marks a file-wide warning, which Summary never merges with another.
    m_warnings.push_back({0, QString(), what});
}

void ImportWarnings::Add(int row, const QString &where, const QString &what)
{
    m_warnings.push_back({row, where, what});
}

void ImportWarnings::Append(const ImportWarnings &other)
{
    // The other list's warnings follow this one's in their own order.
    m_warnings.insert(m_warnings.end(), other.m_warnings.begin(), other.m_warnings.end());
}

QStringList ImportWarnings::Lines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_warnings.size()));
    for (const Warning &warning : m_warnings)
        lines.append(Line(warning.where, warning.what));
    return lines;
}

// One pass: each warning text remembers its latest run, so that a run
// grows while its rows follow one another.
QStringList ImportWarnings::Summary() const
{
    struct Run
    {
        // These point into m_warnings, which stays unchanged while Summary runs.
        const Warning *first;
        const Warning *last;
        int rows;
    };
    std::vector<Run> runs;
    QHash<QString, size_t> latest;
    for (const Warning &warning : m_warnings) {
        if (warning.row > 0) {
            const auto found = latest.constFind(warning.what);
            // Each text is tracked on its own, so other texts in between do not break a run. Rows
            // 17, 18 and 19 with one text make a run of 3. Row 21 starts a new run, which becomes
            // that text's latest.
            if (found != latest.cend() && runs[*found].last->row + 1 == warning.row) {
                runs[*found].last = &warning;
                ++runs[*found].rows;
                continue;
            }
            // Stores an index, not a pointer, because push_back may move the runs.
            latest.insert(warning.what, runs.size());
        }
        // File-wide warnings are never recorded in `latest`, so each stays its own line.
        runs.push_back({&warning, &warning, 1});
    }
    QStringList lines;
    for (const Run &run : runs) {
        if (run.rows == 1)
            lines.append(Line(run.first->where, run.first->what));
        else
            lines.append(QStringLiteral("%1 to %2 (%3 rows): %4")
                             .arg(run.first->where, run.last->where,
                                  QLocale(QLocale::English).toString(run.rows), run.first->what));
    }
    return lines;
}

QString FrequencyStoredWarning(const QString &side, const QString &written, const QString &stored,
                               bool clamped, int bandLow, int bandHigh)
{
    const QString given = ShownField(written);
    // A clamped value starting with "-" gets the below-zero message, without the band limits.
    if (clamped && written.startsWith(QLatin1Char('-')))
        return QStringLiteral("the %1 frequency %2 MHz lies below any band and was stored as %3")
            .arg(side, given, stored);
    if (clamped)
        return QStringLiteral("the %1 frequency %2 lies outside the band %3-%4 MHz and was "
                              "stored as %5")
            .arg(side, given)
            .arg(bandLow)
            .arg(bandHigh)
            .arg(stored);
    // Rounding is only checked when nothing was clamped. An empty written text never counts as
    // rounded.
    if (!written.isEmpty() && Rounded(written, stored))
        return QStringLiteral("the %1 frequency %2 lies between the 5 kHz and 6.25 kHz channel "
                              "steps and was rounded down to %3")
            .arg(side, given, stored);
    return {};
}

} // namespace talvex
