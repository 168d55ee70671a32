// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

namespace talvex::gui {

// A file dialog may move the current directory, where the settings,
// language and range files are looked up; this puts it back afterwards.
class CurrentDirectoryKeeper
{
public:
    CurrentDirectoryKeeper() : m_path(QDir::currentPath()) {}
    ~CurrentDirectoryKeeper() { QDir::setCurrent(m_path); }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper &) = delete;
    CurrentDirectoryKeeper &operator=(const CurrentDirectoryKeeper &) = delete;

private:
    QString m_path;
};

} // namespace talvex::gui
