// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/BackgroundArea.h"
#include "gui/BandCommands.h"
#include "gui/ChildFrame.h"
#include "gui/PrintCommands.h"
#include "gui/ProgStatusBar.h"
#include "gui/RadioDocument.h"
#include "gui/TransferController.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <array>
#include <memory>
#include <vector>

namespace talvex::gui {

class ChannelListCommands;
class EditCommands;
class FileCommands;
class PlanCommands;
class TransferCommands;

// The main window: menus, tool bar with the band box, status bar with the
// progress display, the picture behind the child windows and the channel
// table's child window, all showing `document`. It routes the commands to
// the classes that do the work; its title and modified mark follow the
// document.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    using Locate = BackgroundArea::Locate;

    CMainFrame(RadioDocument &document, Locate locate, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // The action of a command identifier (see app/MenuTexts.h).
    QAction *Command(int id) const { return m_commands.value(id); }
    QComboBox &BandBox() { return m_bands.Box(); }
    CProgStatusBar &ProgressBar() { return m_wndStatusBar; }
    BackgroundArea &Background() { return m_wndBackground; }
    TransferController &Link();
    RadioDocument &Document() { return m_document; }
    QUndoStack &UndoStack() { return m_document.UndoStack(); }
    CChildFrame *ChannelWindow() const;

    void UpdateTitle();
    void OpenChannelView();
    // After the range dialog closed with OK.
    void ApplyUserRange() { m_bands.ApplyUserRange(); }
    // File > Open of a given file, as from the command line.
    bool OpenFile(const QString &path);

signals:
    void AboutRequested();
    void LanguageRequested();
    void SystemSettingsRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The menus of the menu bar, from left to right.
    enum Menu
    {
        kFileMenu,
        kEditMenu,
        kProgrammingMenu,
        kSettingsMenu,
        kViewMenu,
        kHelpMenu,
        kMenuCount
    };
    enum class Busy;
    struct MenuRow;

    std::vector<MenuRow> MenuTable();
    void CreateMenus();
    QAction *NewCommand(const MenuRow &row);
    void RenewHistoryActions();
    void RenewCommand(int id, QAction *made);
    void CreateToolBar();
    void SubscribeToDocument();
    void ApplyTexts();
    void ApplyMenuTexts();
    void ApplyToolTips();
    void OnBusyChanged(bool busy);
    void PrintShown(void (PrintCommands::*print)());
    void InTable(void (CChnMsgFormView::*edit)());
    void ChooseWriteSafety();
    void MoveToFirstChannel();
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument &m_document;
    Locate m_locate;
    BackgroundArea m_wndBackground;
    CProgStatusBar m_wndStatusBar;
    QToolBar m_wndToolBar;
    BandCommands m_bands;
    std::array<QMenu *, kMenuCount> m_menus{};
    QHash<int, QAction *> m_commands;
    std::vector<int> m_lockedByTransfer;
    QPointer<CChildFrame> m_pChannelFrame;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ChannelListCommands> m_channelLists;
    std::unique_ptr<PlanCommands> m_plans;
    std::unique_ptr<EditCommands> m_edits;
    std::unique_ptr<TransferCommands> m_transfers;
    PrintCommands m_print;
};

} // namespace talvex::gui
