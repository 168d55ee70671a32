// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// Where the programs keep their files. The settings ("sys.ini", "inf.cfg"
// and the "backups" folder) live in one settings folder. The data files
// ("lang.csv", the pictures, the help) are looked for in the current folder
// first, then in the program's data folder, which is never written. The map
// of the ports ("ports.cfg") is looked for in the current folder, then in
// the settings folder, so that an installed program can have one.
class DataFolders
{
public:
    // Settings in the current folder when it holds "sys.ini" or "lang.csv"
    // (a portable folder), else in the program's own folder when that holds
    // "sys.ini", otherwise in the user's settings folder; data
    // files in the current folder, then in ../share/talvex beside the
    // program's own folder. Needs the QCoreApplication.
    static DataFolders ForProgram();
    // One folder for every file, for tests.
    static DataFolders Only(const QString &folder);

    // `dataFolders` are searched in this order; the first is the current
    // folder.
    DataFolders(QString settingsFolder, QStringList dataFolders);

    // The path of the first copy of a data file, none when no folder has it.
    std::optional<QString> Find(const QString &name) const;
    // The paths of every copy of the file, in search order.
    QStringList FindAll(const QString &name) const;
    // "folder A, folder B" for a message that a data file was not found.
    QString Searched() const;
    // Where a settings file is read and written.
    QString SettingsPath(const QString &name) const;

    // Where "ports.cfg" is looked for, in this order: the current folder,
    // then the settings folder when that is another.
    QStringList PortsFolders() const;

    const QString &SettingsFolder() const { return m_settingsFolder; }
    const QStringList &Folders() const { return m_folders; }

private:
    QString m_settingsFolder;
    QStringList m_folders;
};

// The settings folder for a program started in `current` from
// `programFolder`: the current folder when it holds "sys.ini" or
// "lang.csv", else the program's folder when it holds "sys.ini", otherwise
// `userFolder`.
QString ChooseSettingsFolder(const QString &current, const QString &programFolder,
                             const QString &userFolder);

// "talvex" in the user's configuration folder: ~/.config/talvex (or
// $XDG_CONFIG_HOME/talvex) on Linux, %LOCALAPPDATA%\talvex on Windows. It is
// made when the first settings file is written.
QString UserSettingsFolder();

// The program's data folder: ../share/talvex from the program's own folder.
QString ProgramDataFolder();

} // namespace talvex
