// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"

#include "app/LanguageTable.h"
#include "app/SettingsFile.h"
#include "data/PrintableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talvex {

namespace {

constexpr char kProgramDataFolder[] = "../share/talvex";
constexpr char kUserSettingsFolderName[] = "talvex";

} // namespace

QString ProgramDataFolder()
{
    // cleanPath folds the "..", so a program in /usr/bin gives /usr/share/talvex.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString::fromLatin1(kProgramDataFolder)));
}

QString UserSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // No configuration location means no user folder; ChooseSettingsFolder then keeps the current
    // one.
    if (config.isEmpty())
        return {};
    // Only the path is formed here; the folder itself is not created.
    return QDir(config).filePath(QString::fromLatin1(kUserSettingsFolderName));
}

namespace {

bool Holds(const QString &folder, const char *name)
{
    // isFile, so a folder of that name does not count as holding the file.
    return QFileInfo(QDir(folder).filePath(QString::fromLatin1(name))).isFile();
}

} // namespace

QString ChooseSettingsFolder(const QString &current, const QString &programFolder,
                             const QString &userFolder)
{
    // The current folder wins with either file, even when the program folder also holds "sys.ini".
    if (Holds(current, kSettingsFileName) || Holds(current, kLanguageFileName))
        return current;
    // An unpacked zip is started from Explorer or a shortcut, in any folder:
    // its sys.ini beside the program keeps it portable.
    if (!programFolder.isEmpty() && Holds(programFolder, kSettingsFileName))
        return programFolder;
    // Without a home there is no user folder; the current one is all there is.
    return userFolder.isEmpty() ? current : userFolder;
}

DataFolders DataFolders::ForProgram()
{
    const QString current = QDir::currentPath();
    // The data folders are searched in this order: current, then the program's data folder.
    return DataFolders(
        ChooseSettingsFolder(current, QCoreApplication::applicationDirPath(), UserSettingsFolder()),
        {current, ProgramDataFolder()});
}

DataFolders DataFolders::Only(const QString &folder)
{
    return DataFolders(folder, {folder});
}

DataFolders::DataFolders(QString settingsFolder, QStringList dataFolders)
    : m_settingsFolder(std::move(settingsFolder)), m_folders(std::move(dataFolders))
{
}

std::optional<QString> DataFolders::Find(const QString &name) const
{
    // Reuses FindAll so both share one search order; every folder is checked even when the first
    // has the file.
    const QStringList copies = FindAll(name);
    if (copies.isEmpty())
        return std::nullopt;
    return copies.first();
}

QStringList DataFolders::FindAll(const QString &name) const
{
    QStringList copies;
    for (const QString &folder : m_folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            copies.append(path);
    }
    return copies;
}

QString DataFolders::SettingsPath(const QString &name) const
{
    return QDir(m_settingsFolder).filePath(name);
}

QStringList DataFolders::PortsFolders() const
{
    // mid(0, 1) gives the current folder, or nothing when the list is empty.
    QStringList folders = m_folders.mid(0, 1);
    // An exact string comparison: the same folder spelled another way is listed twice.
    if (!folders.contains(m_settingsFolder))
        folders.append(m_settingsFolder);
    return folders;
}

QString DataFolders::Searched() const
{
    QStringList shown;
    // In search order, so the message names the folders as they were tried.
    for (const QString &folder : m_folders)
        shown.append(ShownPath(folder));
    return shown.join(QStringLiteral(", "));
}

} // namespace talvex
