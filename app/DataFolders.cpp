#include "app/DataFolders.h"

#include "data/PrintableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace talvex {

namespace {

constexpr char kProgramDataFolder[] = "../share/talvex";

} // namespace

QString ProgramDataFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString::fromLatin1(kProgramDataFolder)));
}

DataFolders DataFolders::ForProgram()
{
    return DataFolders({QDir::currentPath(), ProgramDataFolder()});
}

DataFolders DataFolders::Only(const QString &folder)
{
    return DataFolders({folder});
}

DataFolders::DataFolders(QStringList folders) : m_folders(std::move(folders)) {}

std::optional<QString> DataFolders::Find(const QString &name) const
{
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

QString DataFolders::PathOf(const QString &name) const
{
    return Find(name).value_or(QDir(m_folders.value(0)).filePath(name));
}

QString DataFolders::Searched() const
{
    QStringList shown;
    for (const QString &folder : m_folders)
        shown.append(ShownPath(folder));
    return shown.join(QStringLiteral(", "));
}

} // namespace talvex
