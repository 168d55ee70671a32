// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrame.h"

#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/ChannelListCommands.h"
#include "gui/EditCommands.h"
#include "gui/FileCommands.h"
#include "gui/PlanCommands.h"
#include "gui/TableExitKeys.h"
#include "gui/TransferCommands.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/DialogParts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <optional>

namespace talvex::gui {

namespace {

// The channel view is opened from the event loop once this delay has passed, after the constructor
// has returned.
constexpr int kChannelViewDelayMs = 100;
constexpr QSize kInitialSize(1000, 640);

// Keeps the text before the first tab; for example, "&Undo\tCtrl+Z" gives "&Undo". The keys come
// from the actions' shortcuts instead.
QString MenuItemText(const QString &text)
{
    return text.section(QLatin1Char('\t'), 0, 0);
}

// Removes each "(&x)" group and each lone '&', then trims. For example, "Tool Bar(&T)" and "&Tool
// Bar" both give "Tool Bar".
QString WithoutMnemonic(QString text)
{
    static const QRegularExpression mark(QStringLiteral("\\(&.\\)|&"));
    return text.remove(mark).trimmed();
}

QKeySequence Ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

// What a command does while a transfer runs.
enum class CMainFrame::Busy
{
    Works,    // as at any other time
    Refused,  // it says that a transfer runs, and does nothing
    Disabled, // until the transfer ends
};

// A menu item: command 0 is a separator; a check item has its first state.
// A command without a handler is shown disabled, unless its action comes
// made (the history's and the tool bar's).
struct CMainFrame::MenuRow
{
    Menu menu;
    int command = 0;
    QList<QKeySequence> keys = {};
    std::function<void()> handler = {};
    Busy busy = Busy::Works;
    std::optional<bool> checked = {};
};

// The transfer commands are given the file and plan commands, and the file commands the band box,
// so those objects have to exist before the transfer commands are made.
CMainFrame::CMainFrame(RadioDocument &document, Locate locate, QWidget *parent)
    : QMainWindow(parent), m_document(document), m_locate(std::move(locate)),
      m_wndBackground(m_locate), m_bands(m_document, *this),
      m_files(std::make_unique<FileCommands>(m_document, *this, m_bands.Box())),
      m_channelLists(std::make_unique<ChannelListCommands>(m_document, *this)),
      m_plans(std::make_unique<PlanCommands>(m_document, *this)),
      m_edits(std::make_unique<EditCommands>(m_document, *this)),
      m_transfers(std::make_unique<TransferCommands>(m_document, *this, m_wndStatusBar, *m_files,
                                                     *m_plans)),
      m_print(m_document.Data(), m_document.Texts(), this)
{
    setCentralWidget(&m_wndBackground);
    setStatusBar(&m_wndStatusBar);
    // The menus come before the tool bar, because the tool bar takes its actions from m_commands.
    // Texts are applied after both, because ApplyToolTips looks up actions, including the tool
    // bar's spare one.
    CreateMenus();
    CreateToolBar();
    new TableExitKeys(*this);
    SubscribeToDocument();
    ApplyTexts();
    resize(kInitialSize);
    // Runs once the event loop is running.
    QTimer::singleShot(kChannelViewDelayMs, this, &CMainFrame::OpenChannelView);
}

CMainFrame::~CMainFrame()
{
    // The child window refuses to close; it goes with the area it lives in.
    if (m_pChannelFrame)
        delete m_pChannelFrame.data();
}

CChildFrame *CMainFrame::ChannelWindow() const
{
    return m_pChannelFrame;
}

TransferController &CMainFrame::Link()
{
    return m_transfers->Link();
}

bool CMainFrame::OpenFile(const QString &path)
{
    return m_files->OpenFile(path);
}

// Every menu item, in its menu's order, with its keys, its handler and what
// it does while a transfer runs.
std::vector<CMainFrame::MenuRow> CMainFrame::MenuTable()
{
    // The two safety items start checked as the session last had them; the choice is read once,
    // when the table is built.
    const WriteSafetyChoice safety = m_document.Session().writeSafety;
    // Both safety items share this handler, which reads both check marks, so toggling either one
    // passes the pair.
    const auto chooseSafety = [this] { ChooseWriteSafety(); };
    // clang-format off
    return {
        {kFileMenu, kCmdNew, {Ctrl(Qt::Key_N)}, [this] { m_files->New(); }, Busy::Disabled},
        {kFileMenu, kCmdNewFromPlan, {}, [this] { m_plans->NewFromPlan(); }, Busy::Refused},
        {kFileMenu, kCmdOpen, {Ctrl(Qt::Key_O)}, [this] { m_files->Open(); }, Busy::Disabled},
        {kFileMenu, kCmdSave, {Ctrl(Qt::Key_S)}, [this] { m_files->Save(); }},
        {kFileMenu, kCmdSaveAs, {}, [this] { m_files->Save(); }},
        {kFileMenu},
        {kFileMenu, kCmdCompareWithFile, {}, [this] { m_files->CompareWithFile(); }},
        {kFileMenu, kCmdImportChannels, {}, [this] { m_channelLists->Import(); }, Busy::Disabled},
        {kFileMenu, kCmdExportChannels, {}, [this] { m_channelLists->Export(); }, Busy::Refused},
        {kFileMenu},
        {kFileMenu, kCmdPrint, {Ctrl(Qt::Key_P)}, [this] { PrintShown(&PrintCommands::Print); }},
        {kFileMenu, kCmdPrintPreview, {}, [this] { PrintShown(&PrintCommands::Preview); }},
        {kFileMenu, kCmdExportPdf, {}, [this] { PrintShown(&PrintCommands::ExportPdf); }},
        {kFileMenu},
        {kFileMenu, kCmdExit, {Ctrl(Qt::Key_X)}, [this] { close(); }},

        {kEditMenu, kCmdUndo, {QKeySequence::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
         {}, Busy::Disabled},
        {kEditMenu, kCmdRedo, {Ctrl(Qt::Key_Y), QKeySequence::Redo}, {}, Busy::Disabled},
        {kEditMenu},
        {kEditMenu, kCmdCopy, {QKeySequence::Copy, Ctrl(Qt::Key_Insert)},
         [this] { InTable(&CChnMsgFormView::Copy); }},
        {kEditMenu, kCmdPaste, {QKeySequence::Paste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         [this] { InTable(&CChnMsgFormView::Paste); }, Busy::Disabled},
        {kEditMenu, kCmdClearCells, {QKeySequence::Delete},
         [this] { InTable(&CChnMsgFormView::ClearCurrentCell); }, Busy::Disabled},
        {kEditMenu},
        {kEditMenu, kCmdBatchChannels, {QKeySequence(Qt::Key_F10)},
         [this] { m_edits->BatchChannels(); }, Busy::Disabled},
        {kEditMenu, kCmdFunctionSettings, {}, [this] { m_edits->FunctionSettings(); },
         Busy::Disabled},
        {kEditMenu, kCmdKeySettings},
        {kEditMenu, kCmdScanSettings},
        {kEditMenu, kCmdClearAllChannels, {QKeySequence(Qt::Key_F11)}},

        {kProgrammingMenu, kCmdRead, {Ctrl(Qt::Key_R)}, [this] { m_transfers->Read(); },
         Busy::Disabled},
        {kProgrammingMenu, kCmdWrite, {Ctrl(Qt::Key_W)}, [this] { m_transfers->Write(); },
         Busy::Disabled},
        {kProgrammingMenu},
        {kProgrammingMenu, kCmdBackupBeforeWrite, {}, chooseSafety, Busy::Works, safety.backup},
        {kProgrammingMenu, kCmdVerifyAfterWrite, {}, chooseSafety, Busy::Works, safety.verify},
        {kProgrammingMenu},
        {kProgrammingMenu, kCmdFleetWrite, {}, [this] { m_transfers->WriteSeveral(); },
         Busy::Disabled},
        {kProgrammingMenu},
        {kProgrammingMenu, kCmdCheckAgainstPlan, {}, [this] { m_plans->CheckAgainstPlan(); },
         Busy::Refused},

        {kSettingsMenu, kCmdComPort, {}, [this] { m_transfers->ChoosePort(); }, Busy::Disabled},
        {kSettingsMenu, kCmdLanguage, {}, [this] { emit LanguageRequested(); }},
        {kSettingsMenu, kCmdSystemSettings, {}, [this] { emit SystemSettingsRequested(); },
         Busy::Disabled},
        {kSettingsMenu, kCmdCheckCable, {}, [this] { ShowCableDoctor(m_document.Texts(), this); }},
        {kSettingsMenu, kCmdTransmitPlan, {}, [this] { m_plans->ChooseTransmitPlan(); }},

        {kViewMenu, kCmdViewToolBar},
        {kViewMenu, kCmdViewStatusBar, {},
         [this] { m_wndStatusBar.setVisible(Command(kCmdViewStatusBar)->isChecked()); },
         Busy::Works, true},

        {kHelpMenu, kCmdAbout, {}, [this] { emit AboutRequested(); }},
    };
    // clang-format on
}

void CMainFrame::CreateMenus()
{
    // The menus start with no title; ApplyMenuTexts gives them titles.
    for (QMenu *&menu : m_menus)
        menu = menuBar()->addMenu(QString());
    // The tool bar's toggle action, and the history's undo and redo actions from
    // RenewHistoryActions, are stored before the table is read, so NewCommand reuses them instead
    // of making new ones.
    m_commands.insert(kCmdViewToolBar, m_wndToolBar.toggleViewAction());
    RenewHistoryActions();
    for (const MenuRow &row : MenuTable()) {
        // A row with command 0 becomes a separator.
        if (row.command == 0)
            m_menus[row.menu]->addSeparator();
        else
            m_menus[row.menu]->addAction(NewCommand(row));
    }
}

QAction *CMainFrame::NewCommand(const MenuRow &row)
{
    // An action already stored keeps its own enabled state. Only a new action is enabled from
    // whether its row has a handler, so Key Settings, Scan Settings and Clear All Channels stay
    // disabled.
    QAction *action = m_commands.value(row.command);
    if (!action) {
        action = new QAction(this);
        action->setEnabled(bool(row.handler));
        m_commands.insert(row.command, action);
    }
    action->setShortcuts(row.keys);
    if (row.checked) {
        action->setCheckable(true);
        action->setChecked(*row.checked);
    }
    // These commands are switched off and on by OnBusyChanged.
    if (row.busy == Busy::Disabled)
        m_lockedByTransfer.push_back(row.command);
    if (row.handler) {
        // For a Refused command, RefuseWhileBusy is asked first, and the handler is skipped when
        // it says a transfer runs. Other commands call their handler directly.
        connect(action, &QAction::triggered, this,
                [this, handler = row.handler, refused = row.busy == Busy::Refused] {
                    if (!refused || !m_transfers->RefuseWhileBusy())
                        handler();
                });
    }
    return action;
}

// The history names the step to undo after the menu text it was given,
// which it keeps: new texts make new actions.
void CMainFrame::RenewHistoryActions()
{
    QUndoStack &history = m_document.UndoStack();
    // The undo stack puts the given prefix before the step's name in the action text.
    RenewCommand(kCmdUndo, history.createUndoAction(this, MenuItemText(Text(kTextUndo))));
    RenewCommand(kCmdRedo, history.createRedoAction(this, MenuItemText(Text(kTextRedo))));
}

// The new action takes the old one's place, keys and transfer lock.
void CMainFrame::RenewCommand(int id, QAction *made)
{
    // On the first call, from CreateMenus, there is no old action, so the new one is only stored
    // and later added to the menu in table order. Afterwards it takes the old one's place in the
    // Edit menu and its keys. It is enabled only if the stack allows it and no transfer runs, and
    // then the old action is deleted.
    if (QAction *old = m_commands.value(id)) {
        made->setShortcuts(old->shortcuts());
        made->setEnabled(made->isEnabled() && !Link().IsBusy());
        m_menus[kEditMenu]->insertAction(old, made);
        delete old;
    }
    m_commands.insert(id, made);
}

// What is printed is what is shown: a cell still being edited is stored
// first.
void CMainFrame::PrintShown(void (PrintCommands::*print)())
{
    // Leaves the chosen PrintCommands member to print the stored data.
    m_document.CommitOpenEditors();
    (m_print.*print)();
}

void CMainFrame::InTable(void (CChnMsgFormView::*edit)())
{
    // Without a channel window these commands do nothing.
    if (m_pChannelFrame)
        (m_pChannelFrame->Table().*edit)();
}

// The session keeps the choices, for the settings file written on leaving.
void CMainFrame::ChooseWriteSafety()
{
    // Both check marks are passed together, whichever item was toggled.
    m_transfers->ChooseSafety(
        {Command(kCmdBackupBeforeWrite)->isChecked(), Command(kCmdVerifyAfterWrite)->isChecked()});
}

// The title, the menus and the modified mark follow the document; nothing
// refreshes them by hand. The band box follows it by itself.
void CMainFrame::SubscribeToDocument()
{
    // The "[*]" in the title shows or hides with the document's modified state.
    connect(&m_document, &RadioDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(&m_document, &RadioDocument::TextsChanged, this, &CMainFrame::ApplyTexts);
    connect(&m_document, &RadioDocument::RecordReplaced, this, &CMainFrame::UpdateTitle);
    connect(&m_bands, &BandCommands::ChannelsCleared, this, &CMainFrame::MoveToFirstChannel);
    // Locking the commands and the table follows the transfer's busy state.
    connect(&Link(), &TransferController::BusyChanged, this, &CMainFrame::OnBusyChanged);
}

void CMainFrame::ApplyTexts()
{
    UpdateTitle();
    ApplyMenuTexts();
    // The background is also told the session's language.
    m_wndBackground.SetLanguage(m_document.Session().language);
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar.setObjectName(QStringLiteral("mainToolBar"));
    addToolBar(&m_wndToolBar);
    QStyle *look = style();
    const auto button = [&](int id, QStyle::StandardPixmap icon) {
        QAction *action = m_commands.value(id);
        action->setIcon(look->standardIcon(icon));
        m_wndToolBar.addAction(action);
    };
    button(kCmdNew, QStyle::SP_FileIcon);
    m_wndToolBar.addSeparator();
    button(kCmdOpen, QStyle::SP_DialogOpenButton);
    button(kCmdSave, QStyle::SP_DialogSaveButton);
    // The print icon comes from the icon theme when there is one; otherwise a standard style icon
    // is used.
    m_commands.value(kCmdPrint)->setIcon(QIcon::fromTheme(
        QStringLiteral("document-print"), look->standardIcon(QStyle::SP_FileDialogDetailedView)));
    m_wndToolBar.addAction(m_commands.value(kCmdPrint));
    m_wndToolBar.addSeparator();
    button(kCmdRead, QStyle::SP_ArrowDown);
    m_wndToolBar.addSeparator();
    // A button that the tool bar shows in its place, with nothing to do.
    auto *spare = new QAction(this);
    spare->setIcon(look->standardIcon(QStyle::SP_ComputerIcon));
    spare->setEnabled(false);
    m_commands.insert(kCmdToolBarSpare, spare);
    m_wndToolBar.addAction(spare);
    button(kCmdWrite, QStyle::SP_ArrowUp);
    // The band label and box sit on the tool bar after the Write button.
    m_wndToolBar.addWidget(&m_bands.Label());
    m_wndToolBar.addWidget(&m_bands.Box());
}

void CMainFrame::ApplyMenuTexts()
{
    const QString toolBarName = WithoutMnemonic(MenuItemText(Text(kTextToolBar)));
    m_wndToolBar.setWindowTitle(toolBarName);
    m_wndToolBar.setAccessibleName(toolBarName);
    // The tool bar's overflow button, found by the object name Qt gives it, is given the same
    // accessible name.
    if (auto *more =
            m_wndToolBar.findChild<QAbstractButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(toolBarName);
    for (const MenuTitleText &title : kMenuTitleTexts)
        m_menus[std::size_t(title.position)]->setTitle(MenuItemText(Text(title.text)));
    for (const CommandText &item : kMenuItemTexts) {
        // Commands not in m_commands are skipped.
        if (QAction *action = m_commands.value(item.command))
            action->setText(MenuItemText(Text(item.text)));
    }
    // The history actions keep the prefix they were made with, so new texts need new actions.
    RenewHistoryActions();
    ApplyToolTips();
    m_wndStatusBar.Progress().setAccessibleName(Text(kTextProgress));
}

void CMainFrame::ApplyToolTips()
{
    for (const CommandText &tip : kToolTipTexts) {
        // Every command in kToolTipTexts must already be in m_commands by the time this runs.
        QAction *action = m_commands.value(tip.command);
        const QString text = ToolTipText(Text(tip.text));
        action->setToolTip(text);
        // The spare button has no menu entry, so its text is taken from its tip, without the
        // mnemonic.
        if (tip.command == kCmdToolBarSpare)
            action->setText(WithoutMnemonic(text));
    }
}

void CMainFrame::UpdateTitle()
{
    // "[*]" is where the modified mark appears while the table has changes
    // that were not saved.
    setWindowTitle(Text(m_document.Data().Mode == 0 ? kTextTitleVariant0 : kTextTitleOther) +
                   QStringLiteral("[*]"));
}

void CMainFrame::OpenChannelView()
{
    // An open channel window is only brought to the front; a second one is never made.
    if (m_pChannelFrame) {
        m_wndBackground.setActiveSubWindow(m_pChannelFrame);
        UpdateTitle();
        return;
    }
    m_pChannelFrame = new CChildFrame(m_document);
    m_wndBackground.addSubWindow(m_pChannelFrame);
    // An empty path from m_locate means no icon is set.
    const QString icon = m_locate(QStringLiteral("view.ico"));
    if (!icon.isEmpty())
        m_pChannelFrame->setWindowIcon(QIcon(icon));
    m_pChannelFrame->showNormal();
    // The table takes the focus, so typing goes to it at once.
    m_pChannelFrame->Table().setFocus();
    UpdateTitle();
}

// After all channels were cleared for a new band, the table starts again
// at the first channel's receive frequency.
void CMainFrame::MoveToFirstChannel()
{
    if (m_pChannelFrame)
        m_pChannelFrame->Table().setCurrentIndex(m_pChannelFrame->Model().index(0, kColumnRxFreq));
}

void CMainFrame::OnBusyChanged(bool busy)
{
    // The Disabled commands are turned off while busy and back on afterwards.
    for (int id : m_lockedByTransfer)
        m_commands.value(id)->setEnabled(!busy);
    const QUndoStack &history = m_document.UndoStack();
    // Undo and Redo are worked out again from the history, so the end of a transfer does not
    // enable them over an empty stack.
    m_commands.value(kCmdUndo)->setEnabled(!busy && history.canUndo());
    m_commands.value(kCmdRedo)->setEnabled(!busy && history.canRedo());
    // The band box and the table are locked for the transfer too.
    m_bands.Box().setEnabled(!busy);
    if (m_pChannelFrame)
        m_pChannelFrame->Table().SetLocked(busy);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // The event is ignored first, so each early return below keeps the window open; only the last
    // line accepts it.
    event->ignore();
    if (m_transfers->RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    if (!m_files->SaveOrDiscardChanges())
        return;
    // Leaving is confirmed once more, even after changes were saved or given up.
    if (QMessageBox::question(this, Text(kTextLeaveCaption), Text(kTextLeaveQuestion),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TalvexError error;
    // If the settings cannot be written, the user is told, but the window still closes.
    if (!m_document.Session().WriteSettings(&error)) {
        ShowMessageBox(this, QMessageBox::Warning, m_document.Texts(),
                       {windowTitle(), Text(kTextSettingsNotWritten), error.message});
    }
    event->accept();
}

} // namespace talvex::gui
