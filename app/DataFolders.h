#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace talvex {

// Where the programs find their data files ("sys.ini", "lang.csv",
// "inf.cfg"): the current folder first, then the program's data folder. A
// file that is written goes back where it was found, otherwise into the
// first folder.
class DataFolders
{
public:
    // The current folder, then ../share/talvex beside the program's own
    // folder: /usr/share/talvex for /usr/bin, build/share/talvex in the build
    // tree. Needs the QCoreApplication.
    static DataFolders ForProgram();
    // One folder for every file, for tests.
    static DataFolders Only(const QString &folder);

    // Searched in this order.
    explicit DataFolders(QStringList folders);

    // The path of the first copy of the file, none when no folder has it.
    std::optional<QString> Find(const QString &name) const;
    // The paths of every copy of the file, in search order.
    QStringList FindAll(const QString &name) const;
    // Where to read and write the file: the first copy, otherwise in the
    // first folder.
    QString PathOf(const QString &name) const;
    // "folder A, folder B" for a message that the file was not found.
    QString Searched() const;

    const QStringList &Folders() const { return m_folders; }

private:
    QStringList m_folders;
};

// The program's data folder: ../share/talvex from the program's own folder.
QString ProgramDataFolder();

} // namespace talvex
