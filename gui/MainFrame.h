// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/BackgroundArea.h"
#include "gui/ChildFrame.h"
#include "gui/PrintCommands.h"
#include "gui/ProgStatusBar.h"
#include "gui/RadioDocument.h"
#include "gui/TransferController.h"
#include "gui/TransferPrompts.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <array>
#include <memory>

namespace talvex::gui {

class ChannelListCommands;
class FileCommands;
class PlanCommands;

// The main window: menus, tool bar with the band box, status bar with the
// progress display, the picture behind the child windows and the channel
// table's child window. It routes the commands to the classes that do the
// work; its title, band box and modified mark follow the document.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    using Locate = BackgroundArea::Locate;

    CMainFrame(RadioSession &session, Locate locate, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // The action of a command identifier (see app/MenuTexts.h).
    QAction *Command(int id) const { return m_commands.value(id); }
    QComboBox &BandBox() { return m_wndBandCombo; }
    CProgStatusBar &ProgressBar() { return m_wndStatusBar; }
    BackgroundArea &Background() { return m_wndBackground; }
    TransferController &Link() { return m_link; }
    RadioDocument &Document() { return m_document; }
    QUndoStack &UndoStack() { return m_document.UndoStack(); }
    CChildFrame *ChannelWindow() const;

    void UpdateTitle();
    void OpenChannelView();
    bool AnyChannelProgrammed() const;
    // After the range dialog closed with OK.
    void ApplyUserRange();
    // File > Open of a given file, as from the command line.
    bool OpenFile(const QString &path);

signals:
    void AboutRequested();
    void LanguageRequested();
    void SystemSettingsRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, int id, QKeySequence shortcut = {});
    void CreateMenus();
    void CreateFileInterchange(QMenu *file);
    void CreatePrintCommands(QMenu *file);
    void CreateSafetyItems(QMenu *programming);
    void CreatePlanCommands(QMenu *file, QMenu *programming, QMenu *settings);
    void CreateEditCommands(QMenu *edit);
    void CreateToolBar();
    void SubscribeToDocument();
    void ApplyTexts();
    void ApplyMenuTexts();
    void ApplyToolTips();
    void ShowBand();
    void StartTransfer(TransferMode mode);
    void OnBandChosen(int index);
    void ClearAllChannelsAfterBandQuestion(BandLimits band);
    void OnComPort();
    void OnBatchChannels();
    void OnFunctionSettings();
    void OnFleetWrite();
    void OnBusyChanged(bool busy);
    bool RefuseWhileBusy();
    int Ask(const QString &message, const QString &caption);
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument m_document;
    Locate m_locate;
    BackgroundArea m_wndBackground;
    CProgStatusBar m_wndStatusBar;
    QToolBar m_wndToolBar;
    QLabel m_wndBandLabel;
    QComboBox m_wndBandCombo;
    std::array<QMenu *, 6> m_menus{};
    QHash<int, QAction *> m_commands;
    QPointer<CChildFrame> m_pChannelFrame;
    TransferController m_link;
    TransferPrompts m_prompts;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ChannelListCommands> m_channelLists;
    std::unique_ptr<PlanCommands> m_plans;
    PrintCommands m_print;
};

} // namespace talvex::gui
