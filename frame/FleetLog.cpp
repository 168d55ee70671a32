// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/FleetLog.h"

#include "app/SettingsFile.h"
#include "data/PrintableText.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace talvex {

namespace {

// Removes every CR and LF, not only the trailing one, so a row ending in "\r\n" reads the same as
// one ending in "\n".
QString LineText(const QByteArray &line)
{
    return QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// Past the operating system's buffers too, so that a row survives the
// machine losing power.
bool PushToDisk(QFile &file)
{
    // Qt's own buffer must reach the operating system first; fsync or _commit then pushes it to
    // the disk, and a failure of either step gives false.
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool SameRadio(const FleetLogRow &row, const FleetResult &planned)
{
    return row.port == planned.target.port && row.device == planned.target.device &&
           row.idCode == planned.target.idCode && row.imageHash == planned.imageHash;
}

} // namespace

QString DefaultFleetLogPath(const RadioSession &session)
{
    return session.Folders().SettingsPath(QString::fromLatin1(kFleetLogName));
}

bool FleetLog::Open(const QString &path, TalvexError *error)
{
    // State from an earlier Open is dropped; m_withPlan starts as true because ReadRows leaves it
    // unchanged for a missing or empty file.
    m_rows.clear();
    m_withPlan = true;
    m_file.setFileName(path);
    // The rows are read through a separate QFile with the same name, before this one is opened for
    // appending.
    if (!ReadRows(error))
        return false;
    // The size is taken before opening, so a missing or empty file counts as fresh and is the only
    // case that gets a header.
    const bool fresh = m_file.size() == 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(error, QStringLiteral("cannot write the log %1: %2")
                               .arg(ShownPath(path), m_file.errorString()));
    if (fresh)
        m_file.write(QByteArray(kFleetLogHeader) + '\n');
    // This runs even when nothing was written, so a file that cannot be pushed to the disk is
    // refused at Open rather than at the first row.
    if (!PushToDisk(m_file))
        return Fail(error, QStringLiteral("cannot write the log %1: %2")
                               .arg(ShownPath(path), m_file.errorString()));
    return true;
}

// A row cut short when the machine stopped counts for nothing and is ended,
// so that the next row starts on a line of its own.
bool FleetLog::ReadRows(TalvexError *error)
{
    QFile file(m_file.fileName());
    // A missing or empty file is not an error: there are no rows and the plan column is kept.
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("cannot read the log %1: %2")
                               .arg(ShownPath(file.fileName()), file.errorString()));
    const QString header = LineText(file.readLine());
    // The header line decides which column layout later rows are written in; any third header is
    // refused.
    m_withPlan = header == QLatin1String(kFleetLogHeader);
    if (!m_withPlan && header != QLatin1String(kFleetLogHeaderWithoutPlan))
        return Fail(error, QStringLiteral("the log %1 starts with other columns than a fleet log "
                                          "(%2); name another file")
                               .arg(ShownPath(file.fileName()), QLatin1String(kFleetLogHeader)));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // Only the last line can lack a newline. A file ending in a partial row, for example one
        // with no newline after "passed", sets m_cutShort and drops that row.
        m_cutShort = !line.endsWith('\n');
        if (m_cutShort)
            break;
        // A complete line that does not parse is skipped without an error.
        if (const std::optional<FleetLogRow> row = FleetLogRow::Parse(LineText(line)))
            m_rows.append(*row);
    }
    return true;
}

QString FleetLog::PassedBefore(const FleetResult &planned) const
{
    // The walk runs from the newest row back, ignoring skipped rows. The first row for the same
    // radio decides, so rows "passed" then "failed" give an empty result.
    for (auto row = m_rows.crbegin(); row != m_rows.crend(); ++row) {
        if (row->outcome == QLatin1String(kFleetSkipped) || !SameRadio(*row, planned))
            continue;
        return row->outcome == QLatin1String(kFleetPassed) ? row->time : QString();
    }
    return {};
}

bool FleetLog::Append(const FleetResult &result)
{
    const FleetLogRow row = result.LogRow();
    // The row uses the layout of the file's header, so the columns match whichever header the file
    // has.
    QByteArray bytes = row.Line(m_withPlan).toUtf8();
    // This ends the partial row left by the cut so that the new row starts on its own line.
    if (m_cutShort)
        bytes.prepend('\n');
    // On a short write or a failed push, m_cutShort and m_rows stay unchanged, so PassedBefore
    // never counts a row that may not be on the disk.
    if (m_file.write(bytes) != bytes.size() || !PushToDisk(m_file))
        return false;
    m_cutShort = false;
    m_rows.append(row);
    return true;
}

} // namespace talvex
