// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/PlanLibrary.h"

#include "data/FileInput.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace talvex {

namespace {

// Collects the channel plans found in plans folders, in a fixed search order, and remembers the
// chosen plan in a one-line file. The constructor reads each folder once through ReadFolder into
// m_plans and m_problems. Find and Load only look at what was read then. ReadPlanChoice and
// WritePlanChoice read and replace the choice file.
constexpr char kChoiceKey[] = "Plan=";
// plan.ini holds one short line; anything far larger is no choice of ours.
constexpr qint64 kChoiceFileLimit = 4096;

// The current folder, then the settings folder, then the data folders.
QStringList PlanFolders(const DataFolders &folders)
{
    QStringList order = folders.Folders();
    // The settings folder goes second, after the first of Folders(), or first when that list is
    // empty.
    order.insert(order.isEmpty() ? 0 : 1, folders.SettingsFolder());
    QStringList unique;
    for (const QString &folder : order) {
        // Folders are compared as cleaned absolute paths, so a folder reached two ways is read
        // once, at its first place.
        const QString cleaned = QDir::cleanPath(QDir(folder).absolutePath());
        if (!unique.contains(cleaned))
            unique.append(cleaned);
    }
    return unique;
}

} // namespace

PlanLibrary::PlanLibrary(const DataFolders &folders) : PlanLibrary(PlanFolders(folders)) {}

PlanLibrary::PlanLibrary(QStringList folders) : m_folders(std::move(folders))
{
    for (const QString &folder : m_folders)
        ReadFolder(QDir(folder).filePath(QString::fromLatin1(kPlanFolderName)));
}

void PlanLibrary::ReadFolder(const QString &folder)
{
    const QDir dir(folder);
    // Files are read in case-insensitive name order, so within a folder the alphabetically first
    // file wins a name clash.
    const QStringList names =
        dir.entryList({QStringLiteral("*.") + QLatin1String(kPlanFileSuffix)}, QDir::Files,
                      QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        ChannelPlan plan;
        TalvexError error;
        // A file that fails to load is recorded in m_problems and skipped, without stopping the
        // rest.
        if (!LoadChannelPlan(dir.filePath(name), plan, &error)) {
            m_problems.append(error.message);
            continue;
        }
        const bool hidden = std::any_of(m_plans.cbegin(), m_plans.cend(), [&plan](const auto &known) {
            return known.name.compare(plan.name, Qt::CaseInsensitive) == 0;
        });
        // A plan whose name matches an earlier one, ignoring case, is dropped, so earlier folders
        // hide later ones.
        if (!hidden)
            m_plans.append(plan);
    }
}

QString PlanLibrary::Searched() const
{
    QStringList shown;
    for (const QString &folder : m_folders)
        shown.append(ShownPath(QDir(folder).filePath(QString::fromLatin1(kPlanFolderName))));
    return shown.join(QStringLiteral(", "));
}

const ChannelPlan *PlanLibrary::Find(const QString &name) const
{
    // Plan names are tried across every plan before any file name, so a name match wins over a
    // file-name match.
    for (const ChannelPlan &plan : m_plans) {
        if (plan.name.compare(name, Qt::CaseInsensitive) == 0)
            return &plan;
    }
    for (const ChannelPlan &plan : m_plans) {
        // completeBaseName drops only the last suffix, so "uk.pmr.csv" matches "uk.pmr".
        if (QFileInfo(plan.path).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return &plan;
    }
    return nullptr;
}

bool PlanLibrary::Load(const QString &name, ChannelPlan &plan, TalvexError *error) const
{
    if (const ChannelPlan *found = Find(name)) {
        plan = *found;
        return true;
    }
    QStringList names;
    for (const ChannelPlan &known : m_plans)
        names.append(known.name);
    QString message = names.isEmpty()
                          ? QStringLiteral("no channel plan \"%1\": there is no plan in %2")
                                .arg(EscapeControls(name), Searched())
                          : QStringLiteral("no channel plan \"%1\"; the plans are: %2")
                                .arg(EscapeControls(name), names.join(QStringLiteral(", ")));
    // Every unread file is listed, since the one asked for may be among them.
    for (const QString &problem : m_problems)
        message += QStringLiteral("\n  not read: ") + problem;
    return Fail(error, message);
}

QString ReadPlanChoice(const QString &path)
{
    std::optional<QByteArray> bytes = ReadInputFile(path, kChoiceFileLimit, nullptr);
    // A missing, unreadable or oversized file reads as no choice.
    if (!bytes)
        return {};
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd()) {
        // Lines are trimmed before the key test, so leading spaces are allowed; the first matching
        // line wins.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String(kChoiceKey)))
            return line.mid(int(qstrlen(kChoiceKey))).trimmed();
    }
    return {};
}

bool WritePlanChoice(const QString &path, const QString &name, TalvexError *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is replaced whole with one line; an empty name writes the key alone, which reads
    // back empty.
    return SaveFileContents(path, QByteArray(kChoiceKey) + name.toUtf8() + "\n", error);
}

} // namespace talvex
