// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MainFrame.h"
#include "gui/RadioDocument.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace talvex::gui {

// The application: starts the program in its order (settings and language,
// the main window, its menus, title and icon), and handles About, the
// language choice and the system settings. It holds the document, which the
// main window shows.
class CTalvexApp : public QObject
{
    Q_OBJECT

public:
    // The files are found through `folders`: by default the settings
    // folder and data folders of DataFolders::ForProgram.
    explicit CTalvexApp(DataFolders folders = DataFolders::ForProgram(), QObject *parent = nullptr);
    ~CTalvexApp() override;

    // Start-up; `file` (may be empty) is opened once the window is up.
    bool InitInstance(const QString &file = {});
    CMainFrame *MainFrame() const { return m_frame.get(); }
    const RadioSession &Session() const { return m_document.Session(); }
    // The path of a data file (a picture, an icon, a help file); empty when
    // no folder has it.
    QString Locate(const QString &fileName) const;

    void OnAbout();
    void OnLanguage();
    void OnSystemSettings();

private:
    void ShowStartupProblem(int text, const QString &detail);

    DataFolders m_folders;
    RadioDocument m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace talvex::gui
