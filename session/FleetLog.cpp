// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FleetLog.h"

#include "app/SettingsFile.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace talvex {

namespace {

QString LineText(const QByteArray &line)
{
    return QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// Past the operating system's buffers too, so that a row survives the
// machine losing power. Empty when it did; otherwise the system's reason.
QString PushToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    const bool pushed = _commit(file.handle()) == 0;
#else
    const bool pushed = ::fsync(file.handle()) == 0;
#endif
    return pushed ? QString() : qt_error_string(errno);
}

// A row touched the cable when it names its port or its device: a COM name
// mapped to another device since, or a device given under another name,
// may still reach the same radio.
bool TouchedCable(const FleetLogRow &row, const FleetTarget &target)
{
    return row.outcome != QLatin1String(kFleetSkipped) &&
           (row.port == target.port || row.device == target.device);
}

bool PassedSameImage(const FleetLogRow &row, const FleetResult &planned)
{
    return row.outcome == QLatin1String(kFleetPassed) && row.port == planned.target.port &&
           row.device == planned.target.device && row.idCode == planned.target.idCode &&
           row.imageHash == planned.imageHash;
}

} // namespace

QString DefaultFleetLogPath(const RadioSession &session)
{
    return session.Folders().SettingsPath(QString::fromLatin1(kFleetLogName));
}

bool FleetLog::Open(const QString &path, TalvexError *error)
{
    m_rows.clear();
    m_withPlan = true;
    m_file.setFileName(path);
    // A pipe or a device as the log would hang the reading or swallow the rows.
    if (!CheckSaveTarget(path, error) || !ReadRows(error))
        return false;
    const bool fresh = m_file.size() == 0;
    // Unbuffered, so that a write that fails says so at once and leaves
    // nothing behind to be written later.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return Fail(error, QStringLiteral("cannot write the log %1: %2")
                               .arg(ShownPath(path), m_file.errorString()));
    return WriteLine(fresh ? QByteArray(kFleetLogHeader) + '\n' : QByteArray(), error);
}

// A line that did not fit (a full disk) is cut off again, so that the file
// keeps whole rows; when even that fails, the next row starts a line.
bool FleetLog::WriteLine(const QByteArray &bytes, TalvexError *error)
{
    const qint64 size = m_file.size();
    QString reason;
    // A write that stops short is taken up again, so that the one that
    // fails gives the reason.
    for (qint64 done = 0; done < bytes.size() && reason.isEmpty();) {
        const qint64 count = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0)
            reason = m_file.errorString();
        done += std::max<qint64>(count, 0);
    }
    if (!reason.isEmpty() && !m_file.resize(size))
        m_cutShort = true;
    if (reason.isEmpty())
        reason = PushToDisk(m_file);
    if (reason.isEmpty())
        return true;
    return Fail(
        error,
        QStringLiteral("cannot write the log %1: %2").arg(ShownPath(m_file.fileName()), reason));
}

// A row cut short when the machine stopped counts for nothing and is ended,
// so that the next row starts on a line of its own.
bool FleetLog::ReadRows(TalvexError *error)
{
    QFile file(m_file.fileName());
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("cannot read the log %1: %2")
                               .arg(ShownPath(file.fileName()), file.errorString()));
    const QString header = LineText(file.readLine());
    m_withPlan = header == QLatin1String(kFleetLogHeader);
    if (!m_withPlan && header != QLatin1String(kFleetLogHeaderWithoutPlan))
        return Fail(error, QStringLiteral("the log %1 starts with other columns than a fleet log "
                                          "(%2); name another file")
                               .arg(ShownPath(file.fileName()), QLatin1String(kFleetLogHeader)));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        m_cutShort = !line.endsWith('\n');
        if (m_cutShort)
            break;
        if (const std::optional<FleetLogRow> row = FleetLogRow::Parse(LineText(line)))
            m_rows.append(*row);
    }
    return true;
}

QString FleetLog::PassedBefore(const FleetResult &planned) const
{
    const auto last = std::find_if(m_rows.crbegin(), m_rows.crend(), [&](const FleetLogRow &row) {
        return TouchedCable(row, planned.target);
    });
    return last != m_rows.crend() && PassedSameImage(*last, planned) ? last->time : QString();
}

bool FleetLog::Append(const FleetLogRow &row, TalvexError *error)
{
    QByteArray bytes = row.Line(m_withPlan).toUtf8();
    if (m_cutShort)
        bytes.prepend('\n');
    if (!WriteLine(bytes, error))
        return false;
    m_cutShort = false;
    m_rows.append(row);
    return true;
}

} // namespace talvex
