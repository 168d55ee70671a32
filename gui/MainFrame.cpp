// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrame.h"

#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "app/OriginalTexts.h"
#include "channels/BatchFill.h"
#include "channels/ChannelRecord.h"
#include "channels/UserRangeFile.h"
#include "frame/WriteBackup.h"
#include "gui/ChannelListCommands.h"
#include "gui/ChildFrame.h"
#include "gui/FileCommands.h"
#include "gui/PlanCommands.h"
#include "gui/TableExitKeys.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/FleetDlg.h"
#include "gui/dialogs/FunSetDlg.h"
#include "gui/dialogs/LotChnDlg.h"
#include "gui/dialogs/PortChoiceDlg.h"
#include "link/PortStatus.h"
#include "settings/FunSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

namespace talvex::gui {

namespace {

constexpr int kChannelViewDelayMs = 100;
constexpr int kBandBoxWidth = 120;
constexpr int kBandLabelMargin = 6;
constexpr QSize kInitialSize(1000, 640);

// Commands the menus and the tool bar show in their places but that have
// nothing to do: always disabled, also after a transfer.
constexpr int kCommandsWithoutHandler[] = {kCmdClearAllChannels, kCmdScanSettings, kCmdKeySettings,
                                           kCmdToolBarSpare};

// Commands that change the record or use the port: refused while a
// transfer runs.
constexpr int kCommandsLockedByTransfer[] = {kCmdNew,
                                             kCmdOpen,
                                             kCmdRead,
                                             kCmdWrite,
                                             kCmdComPort,
                                             kCmdSystemSettings,
                                             kCmdBatchChannels,
                                             kCmdFunctionSettings,
                                             kCmdImportChannels,
                                             kCmdFleetWrite};

QString MenuItemText(const QString &text)
{
    return text.section(QLatin1Char('\t'), 0, 0);
}

QString WithoutMnemonic(QString text)
{
    static const QRegularExpression mark(QStringLiteral("\\(&.\\)|&"));
    return text.remove(mark).trimmed();
}

} // namespace

CMainFrame::CMainFrame(RadioSession &session, Locate locate, QWidget *parent)
    : QMainWindow(parent), m_document(session), m_locate(std::move(locate)),
      m_wndBackground(m_locate), m_prompts(m_document, *this, m_wndStatusBar),
      m_files(std::make_unique<FileCommands>(m_document, *this, m_wndBandCombo)),
      m_channelLists(std::make_unique<ChannelListCommands>(m_document, *this)),
      m_plans(std::make_unique<PlanCommands>(m_document, *this)),
      m_print(m_document.Data(), m_document.Texts(), this)
{
    setCentralWidget(&m_wndBackground);
    setStatusBar(&m_wndStatusBar);
    CreateMenus();
    CreateToolBar();
    new TableExitKeys(*this);
    for (int id : kCommandsWithoutHandler)
        m_commands.value(id)->setEnabled(false);
    SubscribeToDocument();
    m_document.ApplyFirstListBand();
    ApplyTexts();
    connect(&m_link, &TransferController::BusyChanged, this, &CMainFrame::OnBusyChanged);
    resize(kInitialSize);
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

QAction *CMainFrame::AddCommand(QMenu *menu, int id, QKeySequence shortcut)
{
    auto *action = menu->addAction(QString());
    action->setShortcut(shortcut);
    m_commands.insert(id, action);
    return action;
}

void CMainFrame::CreateMenus()
{
    for (QMenu *&menu : m_menus)
        menu = menuBar()->addMenu(QString());
    QMenu *file = m_menus[0];
    connect(AddCommand(file, kCmdNew, QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            this, [this] { m_files->New(); });
    connect(AddCommand(file, kCmdOpen, QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered,
            this, [this] { m_files->Open(); });
    connect(AddCommand(file, kCmdSave, QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered,
            this, [this] { m_files->Save(); });
    connect(AddCommand(file, kCmdSaveAs), &QAction::triggered, this, [this] { m_files->Save(); });
    CreateFileInterchange(file);
    CreatePrintCommands(file);
    file->addSeparator();
    connect(AddCommand(file, kCmdExit, QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered,
            this, &QWidget::close);

    QMenu *edit = m_menus[1];
    CreateEditCommands(edit);
    connect(AddCommand(edit, kCmdBatchChannels, QKeySequence(Qt::Key_F10)), &QAction::triggered,
            this, &CMainFrame::OnBatchChannels);
    connect(AddCommand(edit, kCmdFunctionSettings), &QAction::triggered, this,
            &CMainFrame::OnFunctionSettings);
    AddCommand(edit, kCmdKeySettings);
    AddCommand(edit, kCmdScanSettings);
    AddCommand(edit, kCmdClearAllChannels, QKeySequence(Qt::Key_F11));

    QMenu *programming = m_menus[2];
    connect(AddCommand(programming, kCmdRead, QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, [this] { StartTransfer(TransferMode::Read); });
    connect(AddCommand(programming, kCmdWrite, QKeySequence(Qt::CTRL | Qt::Key_W)),
            &QAction::triggered, this, [this] { StartTransfer(TransferMode::Write); });
    CreateSafetyItems(programming);

    QMenu *settings = m_menus[3];
    connect(AddCommand(settings, kCmdComPort), &QAction::triggered, this, &CMainFrame::OnComPort);
    connect(AddCommand(settings, kCmdLanguage), &QAction::triggered, this,
            &CMainFrame::LanguageRequested);
    connect(AddCommand(settings, kCmdSystemSettings), &QAction::triggered, this,
            &CMainFrame::SystemSettingsRequested);
    connect(AddCommand(settings, kCmdCheckCable), &QAction::triggered, this,
            [this] { ShowCableDoctor(m_document.Texts(), this); });

    QMenu *view = m_menus[4];
    view->addAction(m_wndToolBar.toggleViewAction());
    m_commands.insert(kCmdViewToolBar, m_wndToolBar.toggleViewAction());
    QAction *statusBarShown = AddCommand(view, kCmdViewStatusBar);
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, &m_wndStatusBar, &QWidget::setVisible);

    connect(AddCommand(m_menus[5], kCmdAbout), &QAction::triggered, this,
            &CMainFrame::AboutRequested);
    CreatePlanCommands(file, programming, settings);
}

// New from Channel Plan sits under New; the check ends the Programming
// menu, the plan of writes the Settings menu. The first two change the
// record, so they wait for a transfer's end.
void CMainFrame::CreatePlanCommands(QMenu *file, QMenu *programming, QMenu *settings)
{
    QAction *newFromPlan = AddCommand(file, kCmdNewFromPlan);
    file->removeAction(newFromPlan);
    file->insertAction(m_commands.value(kCmdOpen), newFromPlan);
    connect(newFromPlan, &QAction::triggered, this, [this] {
        if (!RefuseWhileBusy())
            m_plans->NewFromPlan();
    });
    programming->addSeparator();
    connect(AddCommand(programming, kCmdCheckAgainstPlan), &QAction::triggered, this, [this] {
        if (!RefuseWhileBusy())
            m_plans->CheckAgainstPlan();
    });
    connect(AddCommand(settings, kCmdTransmitPlan), &QAction::triggered, this,
            [this] { m_plans->ChooseTransmitPlan(); });
}

// Compare with File reads the record only, so it stays open during a
// transfer; the channel lists wait for its end like the other file commands.
void CMainFrame::CreateFileInterchange(QMenu *file)
{
    file->addSeparator();
    connect(AddCommand(file, kCmdCompareWithFile), &QAction::triggered, this,
            [this] { m_files->CompareWithFile(); });
    connect(AddCommand(file, kCmdImportChannels), &QAction::triggered, this, [this] {
        if (!RefuseWhileBusy())
            m_channelLists->Import();
    });
    connect(AddCommand(file, kCmdExportChannels), &QAction::triggered, this, [this] {
        if (!RefuseWhileBusy())
            m_channelLists->Export();
    });
    file->addSeparator();
}

// What is printed is what is shown: a cell still being edited is stored
// first.
void CMainFrame::CreatePrintCommands(QMenu *file)
{
    const auto add = [this, file](int id, QKeySequence shortcut, void (PrintCommands::*print)()) {
        connect(AddCommand(file, id, shortcut), &QAction::triggered, this, [this, print] {
            m_document.CommitOpenEditors();
            (m_print.*print)();
        });
    };
    add(kCmdPrint, QKeySequence(Qt::CTRL | Qt::Key_P), &PrintCommands::Print);
    add(kCmdPrintPreview, {}, &PrintCommands::Preview);
    add(kCmdExportPdf, {}, &PrintCommands::ExportPdf);
}

// The session keeps the choices, for the settings file written on leaving.
void CMainFrame::CreateSafetyItems(QMenu *programming)
{
    programming->addSeparator();
    const auto addItem = [this, programming](int id, bool &choice) {
        QAction *item = AddCommand(programming, id);
        item->setCheckable(true);
        item->setChecked(choice);
        connect(item, &QAction::toggled, this, [&choice](bool on) { choice = on; });
    };
    addItem(kCmdBackupBeforeWrite, m_document.WriteSafetyChoices().backup);
    addItem(kCmdVerifyAfterWrite, m_document.WriteSafetyChoices().verify);
    programming->addSeparator();
    connect(AddCommand(programming, kCmdFleetWrite), &QAction::triggered, this,
            &CMainFrame::OnFleetWrite);
}

// The record goes to several radios at once, with this window's safety
// choices; the window's own job must not run beside it.
void CMainFrame::OnFleetWrite()
{
    if (RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    if (!m_plans->ConfirmWrite())
        return;
    const RadioSession &session = m_document.Session();
    const QString backups = session.writeSafety.backup ? DefaultBackupFolder(session) : QString();
    FleetDlg dialog(session, backups, session.writeSafety.verify, this);
    dialog.SetPlan(m_plans->TransmitPlan());
    dialog.exec();
}

// Undo, redo, copy, paste and clear of the channel table.
void CMainFrame::CreateEditCommands(QMenu *edit)
{
    const auto table = [this]() -> CChnMsgFormView * {
        return m_pChannelFrame ? &m_pChannelFrame->Table() : nullptr;
    };
    QUndoStack &history = m_document.UndoStack();
    QAction *undo = AddCommand(edit, kCmdUndo);
    undo->setShortcuts({QKeySequence::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    connect(undo, &QAction::triggered, &history, &QUndoStack::undo);
    connect(&history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QAction *redo = AddCommand(edit, kCmdRedo);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    connect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    connect(&history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);
    edit->addSeparator();
    QAction *copy = AddCommand(edit, kCmdCopy);
    copy->setShortcuts({QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    connect(copy, &QAction::triggered, this, [table] {
        if (CChnMsgFormView *view = table())
            view->Copy();
    });
    QAction *paste = AddCommand(edit, kCmdPaste);
    paste->setShortcuts({QKeySequence::Paste, QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    connect(paste, &QAction::triggered, this, [table] {
        if (CChnMsgFormView *view = table())
            view->Paste();
    });
    QAction *clear = AddCommand(edit, kCmdClearCells, QKeySequence::Delete);
    connect(clear, &QAction::triggered, this, [table] {
        if (CChnMsgFormView *view = table())
            view->ClearCurrentCell();
    });
    edit->addSeparator();
}

// The title, the menus, the band box and the modified mark follow the
// document; nothing refreshes them by hand.
void CMainFrame::SubscribeToDocument()
{
    connect(&m_document, &RadioDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(&m_document, &RadioDocument::TextsChanged, this, &CMainFrame::ApplyTexts);
    connect(&m_document, &RadioDocument::RecordReplaced, this, &CMainFrame::UpdateTitle);
    connect(&m_document, &RadioDocument::BandChanged, this, &CMainFrame::ShowBand);
}

void CMainFrame::ApplyTexts()
{
    UpdateTitle();
    ApplyMenuTexts();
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
    m_commands.value(kCmdPrint)->setIcon(QIcon::fromTheme(
        QStringLiteral("document-print"), look->standardIcon(QStyle::SP_FileDialogDetailedView)));
    m_wndToolBar.addAction(m_commands.value(kCmdPrint));
    m_wndToolBar.addSeparator();
    button(kCmdRead, QStyle::SP_ArrowDown);
    m_wndToolBar.addSeparator();
    auto *spare = new QAction(this);
    spare->setIcon(look->standardIcon(QStyle::SP_ComputerIcon));
    spare->setEnabled(false);
    m_commands.insert(kCmdToolBarSpare, spare);
    m_wndToolBar.addAction(spare);
    button(kCmdWrite, QStyle::SP_ArrowUp);
    m_wndBandCombo.setMinimumWidth(kBandBoxWidth);
    m_wndBandCombo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A label beside the band box names it for screen readers too.
    m_wndBandLabel.setBuddy(&m_wndBandCombo);
    m_wndBandLabel.setContentsMargins(kBandLabelMargin, 0, kBandLabelMargin, 0);
    m_wndToolBar.addWidget(&m_wndBandLabel);
    m_wndToolBar.addWidget(&m_wndBandCombo);
    connect(&m_wndBandCombo, &QComboBox::activated, this, &CMainFrame::OnBandChosen);
}

// The band box shows the record's band alone: the variant's list query
// answers one band at start-up, and a read, a file or the user range give
// one band each.
void CMainFrame::ShowBand()
{
    const RadioData &data = m_document.Data();
    m_wndBandCombo.clear();
    m_wndBandCombo.addItem(UserRangeFile::RangeText(data.BandLow, data.BandHigh));
    m_wndBandCombo.setCurrentIndex(0);
}

void CMainFrame::ApplyMenuTexts()
{
    const QString toolBarName = WithoutMnemonic(MenuItemText(Text(kTextToolBar)));
    m_wndToolBar.setWindowTitle(toolBarName);
    m_wndToolBar.setAccessibleName(toolBarName);
    if (auto *more =
            m_wndToolBar.findChild<QAbstractButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(toolBarName);
    for (const MenuTitleText &title : kMenuTitleTexts)
        m_menus[std::size_t(title.position)]->setTitle(MenuItemText(Text(title.text)));
    for (const CommandText &item : kMenuItemTexts) {
        if (QAction *action = m_commands.value(item.command))
            action->setText(MenuItemText(Text(item.text)));
    }
    ApplyToolTips();
    m_wndBandLabel.setText(Text(kTextBandBox));
    m_wndBandCombo.setAccessibleName(Text(kTextBandBox));
    m_wndStatusBar.Progress().setAccessibleName(Text(kTextProgress));
}

void CMainFrame::ApplyToolTips()
{
    for (const CommandText &tip : kToolTipTexts) {
        QAction *action = m_commands.value(tip.command);
        const QString text = ToolTipText(Text(tip.text));
        action->setToolTip(text);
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
    if (m_pChannelFrame) {
        m_wndBackground.setActiveSubWindow(m_pChannelFrame);
        UpdateTitle();
        return;
    }
    m_pChannelFrame = new CChildFrame(m_document);
    m_wndBackground.addSubWindow(m_pChannelFrame);
    const QString icon = m_locate(QStringLiteral("view.ico"));
    if (!icon.isEmpty())
        m_pChannelFrame->setWindowIcon(QIcon(icon));
    m_pChannelFrame->showNormal();
    m_pChannelFrame->Table().setFocus();
    UpdateTitle();
}

bool CMainFrame::AnyChannelProgrammed() const
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (ChannelInUse(m_document.Data(), channel))
            return true;
    }
    return false;
}

// A band of its own for the channels: they are cleared, in one undo step
// with the band.
void CMainFrame::OnBandChosen(int index)
{
    const QString text = m_wndBandCombo.itemText(index);
    BandLimits band;
    if (!UserRangeFile::ParseRangeText(text.toLatin1(), band))
        return;
    if (band.low == m_document.Data().BandLow || !AnyChannelProgrammed())
        return;
    if (Ask(Text(kTextBandQuestion), Text(kTextConfirmCaption)) != QMessageBox::Ok)
        return;
    ClearAllChannelsAfterBandQuestion(band);
}

void CMainFrame::ClearAllChannelsAfterBandQuestion(BandLimits band)
{
    m_document.CommitOpenEditors();
    m_document.Edit(WithoutMnemonic(Text(kTextBandBox)), [band](RadioData &data) {
        data.BandLow = band.low;
        data.BandHigh = band.high;
        for (int channel = 1; channel <= kChannelCount; ++channel)
            ClearChannel(data, channel);
    });
    if (m_pChannelFrame)
        m_pChannelFrame->Table().setCurrentIndex(m_pChannelFrame->Model().index(0, kColumnRxFreq));
}

// The range becomes the band whatever the answer; OK also clears the
// channels.
void CMainFrame::ApplyUserRange()
{
    QString text;
    if (!m_document.ApplyUserRange(text))
        return;
    if (Ask(Text(kTextBandQuestion), Text(kTextConfirmCaption)) != QMessageBox::Ok)
        return;
    const RadioData &data = m_document.Data();
    ClearAllChannelsAfterBandQuestion({data.BandLow, data.BandHigh});
}

bool CMainFrame::OpenFile(const QString &path)
{
    return m_files->OpenFile(path);
}

int CMainFrame::Ask(const QString &message, const QString &caption)
{
    QMessageBox box(QMessageBox::Warning, caption, message, QMessageBox::Ok | QMessageBox::Cancel,
                    this);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec();
}

bool CMainFrame::RefuseWhileBusy()
{
    if (!m_link.IsBusy())
        return false;
    QMessageBox::information(this, windowTitle(), Text(kTextTransferRunning));
    return true;
}

// A read replaces the record, so unsaved changes are saved or given up
// first; a write sends what the table shows, a cell being edited included.
void CMainFrame::StartTransfer(TransferMode mode)
{
    if (RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    if (mode == TransferMode::Read && !m_files->SaveOrDiscardChanges())
        return;
    if (mode == TransferMode::Write && !m_plans->ConfirmWrite())
        return;
    const WriteSafety safety{m_commands.value(kCmdBackupBeforeWrite)->isChecked(),
                             m_commands.value(kCmdVerifyAfterWrite)->isChecked()};
    const QStringList portsFolders = m_document.Session().Folders().PortsFolders();
    const RadioData &data = m_document.Data();
    m_prompts.JobStarting(mode, data.ComPort, portsFolders);
    m_link.Start(mode, m_prompts, data, m_document.Session().RangeFile(), portsFolders, safety);
}

// Each OK of the batch dialog is one undo step.
void CMainFrame::OnBatchChannels()
{
    if (RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    CLotChnDlg dialog(m_document.Texts(), this);
    const QString step = WithoutMnemonic(MenuItemText(Text(kTextBatchCommand)));
    connect(&dialog, &CLotChnDlg::FillRequested, this, [this, &step](const BatchFillRequest &fill) {
        m_document.Edit(step, [this, &fill](RadioData &data) {
            ApplyBatchFill(data, m_document.Texts(), fill);
        });
    });
    dialog.exec();
}

// The dialog reads its values; only OK makes them one undo step.
void CMainFrame::OnFunctionSettings()
{
    if (RefuseWhileBusy())
        return;
    CFunSetDlg dialog(m_document.Data(), m_document.Texts(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document.Edit(WithoutMnemonic(MenuItemText(Text(kTextSettingsCommand))),
                    [&dialog](RadioData &data) { CommitFunSettings(dialog.Values(), data); });
}

void CMainFrame::OnComPort()
{
    if (m_link.IsBusy())
        return;
    const RadioData &data = m_document.Data();
    const QStringList portsFolders = m_document.Session().Folders().PortsFolders();
    const quint32 mask = m_link.ProbePorts(portsFolders);
    const QList<PortStatus> statuses = ProbeAllPorts(PortMap::FromFolders(portsFolders));
    CPortChoiceDlg dialog(m_document.Texts(), data.ComPort - 1, mask, statuses, this);
    if (dialog.exec() == QDialog::Accepted)
        m_document.SetComPort(dialog.Selection() + 1);
}

void CMainFrame::OnBusyChanged(bool busy)
{
    for (int id : kCommandsLockedByTransfer)
        m_commands.value(id)->setEnabled(!busy);
    m_wndBandCombo.setEnabled(!busy);
    if (m_pChannelFrame)
        m_pChannelFrame->Table().SetLocked(busy);
    const QUndoStack &history = m_document.UndoStack();
    m_commands.value(kCmdUndo)->setEnabled(!busy && history.canUndo());
    m_commands.value(kCmdRedo)->setEnabled(!busy && history.canRedo());
    m_commands.value(kCmdPaste)->setEnabled(!busy);
    m_commands.value(kCmdClearCells)->setEnabled(!busy);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    if (!m_files->SaveOrDiscardChanges())
        return;
    if (QMessageBox::question(this, Text(kTextLeaveCaption), Text(kTextLeaveQuestion),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TalvexError error;
    if (!m_document.Session().WriteSettings(&error)) {
        ShowMessageBox(this, QMessageBox::Warning, m_document.Texts(),
                       {windowTitle(), Text(kTextSettingsNotWritten), error.message});
    }
    event->accept();
}

} // namespace talvex::gui
