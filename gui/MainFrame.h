#pragma once

#include "frame/RadioSession.h"
#include "gui/BackgroundArea.h"
#include "gui/ChannelWindow.h"
#include "gui/LinkWindow.h"
#include "gui/PrintCommands.h"
#include "gui/ProgStatusBar.h"
#include "gui/TransferController.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QUndoStack>

#include <array>
#include <functional>

namespace talvex::gui {

class CChannelListCommands;
class CFileCommands;

// The main window: menus, tool bar with the band box, status bar with the
// progress display, the picture behind the child windows and the channel
// table's child window. It routes the commands and answers the transfer
// worker; the work itself belongs to the classes it calls.
class CMainFrame : public QMainWindow, public LinkWindow
{
    Q_OBJECT

public:
    using Locate = CBackgroundArea::Locate;
    // Which editors were open when a language change began.
    enum EditorFlag
    {
        kChannelEditor = 1,
    };

    CMainFrame(RadioSession &session, Locate locate, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // The action of a command identifier (see app/MenuTexts.h).
    QAction *Command(int id) const { return m_commands.value(id); }
    QComboBox &BandBox() { return m_wndBandCombo; }
    CProgStatusBar &ProgressBar() { return m_wndStatusBar; }
    CBackgroundArea &Background() { return m_wndBackground; }
    CTransferController &Link() { return m_link; }
    QUndoStack &UndoStack() { return m_undo; }
    CChannelWindow *ChannelWindow() const;
    RadioSession &Session() { return m_session; }

    void ApplyMenuTexts();
    void UpdateTitle();
    void OpenChannelView();
    void RefreshEditors(int kind);
    void ShowBandOfData();
    bool AnyChannelProgrammed(bool commitFirst);
    int SuspendEditors();
    void ResumeEditors(int flags);
    // After the range dialog closed with OK.
    void ApplyUserRange();
    // File > Open of a given file, as from the command line.
    bool OpenFile(const QString &path);
    // Commits a cell still being edited and shows the record's channels.
    void ReloadChannels();

    int OnPasswordRequest(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    void OnRadioNotFound(const SearchSeen &seen) override;
    void OnReadDone(const RadioFound &found, const RadioImage &image) override;
    void OnLinkProgress(int value) override;
    void OnResending() override;
    bool OnKeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void OnVerifyFailed(int address) override;
    bool AskRetry(TransferFailure failure, const SearchSeen &seen) override;
    void ShowCompleted(TransferMode mode) override;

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
    void CreateSafetyItems(QMenu *programming);
    void CreateEditCommands(QMenu *edit);
    void OnUndoCleanChanged(bool clean);
    void CreateToolBar();
    void InitBandBox();
    void ShowSingleBand(const QString &text);
    void ApplyToolTips();
    void StartTransfer(TransferMode mode);
    void OnBandChosen(int index);
    void OnComPort();
    void OnBatchChannels();
    void OnFunctionSettings();
    void OnFleetWrite();
    void OnBusyChanged(bool busy);
    bool RefuseWhileBusy();
    int Ask(const QString &message, const QString &caption);
    QString PortProblems(const SearchSeen &seen) const;
    const QString &Text(int index) const { return m_session.data.Text(index); }

    RadioSession &m_session;
    Locate m_locate;
    CBackgroundArea m_wndBackground;
    CProgStatusBar m_wndStatusBar;
    QToolBar m_wndToolBar;
    QLabel m_wndBandLabel;
    QComboBox m_wndBandCombo;
    std::array<QMenu *, 6> m_menus{};
    QHash<int, QAction *> m_commands;
    QUndoStack m_undo;
    QPointer<CChannelWindow> m_pChannelFrame;
    CTransferController m_link;
    std::unique_ptr<CFileCommands> m_files;
    std::unique_ptr<CChannelListCommands> m_channelLists;
    CPrintCommands m_print;
};

} // namespace talvex::gui
