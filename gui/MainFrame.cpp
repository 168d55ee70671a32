#include "gui/MainFrame.h"

#include "app/MenuTexts.h"
#include "cable/CableTexts.h"
#include "channels/ChannelRecord.h"
#include "channels/UserRangeFile.h"
#include "frame/ImageDiff.h"
#include "frame/TransferAnswers.h"
#include "frame/WriteBackup.h"
#include "gui/ChannelEditCommand.h"
#include "gui/ChannelListCommands.h"
#include "gui/ChannelWindow.h"
#include "gui/FileCommands.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/FleetDlg.h"
#include "gui/dialogs/FunSetDlg.h"
#include "gui/dialogs/LotChnDlg.h"
#include "gui/dialogs/PortChoiceDlg.h"
#include "gui/dialogs/ReadPass.h"
#include "gui/dialogs/WritePass.h"
#include "link/PortStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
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

constexpr int kTextTitleVariant0 = 179;
constexpr int kTextTitleOther = 180;
constexpr int kTextBandQuestion = 85;
constexpr int kTextConfirmCaption = 87;
constexpr int kTextLeaveQuestion = 88;
constexpr int kTextLeaveCaption = 89;
constexpr int kTextLinkFailed = 77;
constexpr int kTextLinkFailedCaption = 75;
constexpr int kTextCompleteCaption = 76;
constexpr int kTextReadComplete = 82;
constexpr int kTextWriteComplete = 83;
constexpr int kTextPasswordError = 194;
constexpr int kTextPasswordErrorCaption = 193;
constexpr int kToolBarText = 30;
constexpr int kTextBatchCommand = 16;

// Commands whose work arrives with later parts of the program, or never:
// shown disabled.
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
    : QMainWindow(parent), m_session(session), m_locate(std::move(locate)),
      m_wndBackground(m_locate), m_link(*this), m_files(std::make_unique<CFileCommands>(*this)),
      m_channelLists(std::make_unique<CChannelListCommands>(*this)), m_print(m_session.data, this)
{
    setCentralWidget(&m_wndBackground);
    setStatusBar(&m_wndStatusBar);
    CreateMenus();
    CreateToolBar();
    for (int id : kCommandsWithoutHandler)
        m_commands.value(id)->setEnabled(false);
    InitBandBox();
    connect(&m_link, &CTransferController::BusyChanged, this, &CMainFrame::OnBusyChanged);
    resize(kInitialSize);
    QTimer::singleShot(kChannelViewDelayMs, this, &CMainFrame::OpenChannelView);
}

CMainFrame::~CMainFrame()
{
    // The child window refuses to close; it goes with the area it lives in.
    if (m_pChannelFrame)
        delete m_pChannelFrame.data();
}

CChannelWindow *CMainFrame::ChannelWindow() const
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
    connect(AddCommand(file, kCmdPrint, QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            this, [this] {
                ReloadChannels();
                m_print.Print();
            });
    connect(AddCommand(file, kCmdPrintPreview), &QAction::triggered, this, [this] {
        ReloadChannels();
        m_print.Preview();
    });
    connect(AddCommand(file, kCmdExportPdf), &QAction::triggered, this, [this] {
        ReloadChannels();
        m_print.ExportPdf();
    });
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
            [this] { ShowCableDoctor(m_session.data.Texts, this); });

    QMenu *view = m_menus[4];
    view->addAction(m_wndToolBar.toggleViewAction());
    m_commands.insert(kCmdViewToolBar, m_wndToolBar.toggleViewAction());
    QAction *statusBarShown = AddCommand(view, kCmdViewStatusBar);
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, &m_wndStatusBar, &QWidget::setVisible);

    connect(AddCommand(m_menus[5], kCmdAbout), &QAction::triggered, this,
            &CMainFrame::AboutRequested);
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
    addItem(kCmdBackupBeforeWrite, m_session.writeSafety.backup);
    addItem(kCmdVerifyAfterWrite, m_session.writeSafety.verify);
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
    ReloadChannels();
    const QString backups =
        m_session.writeSafety.backup ? DefaultBackupFolder(m_session) : QString();
    CFleetDlg dialog(m_session, backups, m_session.writeSafety.verify, this);
    dialog.exec();
}

// Undo, redo, copy, paste and clear of the channel table.
void CMainFrame::CreateEditCommands(QMenu *edit)
{
    const auto table = [this]() -> CChnMsgFormView * {
        return m_pChannelFrame ? &m_pChannelFrame->Table() : nullptr;
    };
    QAction *undo = AddCommand(edit, kCmdUndo);
    undo->setShortcuts({QKeySequence::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    connect(undo, &QAction::triggered, &m_undo, &QUndoStack::undo);
    connect(&m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QAction *redo = AddCommand(edit, kCmdRedo);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    connect(redo, &QAction::triggered, &m_undo, &QUndoStack::redo);
    connect(&m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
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
    connect(&m_undo, &QUndoStack::cleanChanged, this, &CMainFrame::OnUndoCleanChanged);
}

void CMainFrame::OnUndoCleanChanged(bool clean)
{
    setWindowModified(!clean);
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

// The band box at start-up: the bands of the model variant's list; the list
// query answers one band, so that band alone is offered and is in effect.
void CMainFrame::InitBandBox()
{
    const BandLimits band = m_session.ApplyFirstListBand();
    ShowSingleBand(UserRangeFile::RangeText(band.low, band.high));
}

void CMainFrame::ShowSingleBand(const QString &text)
{
    m_wndBandCombo.clear();
    m_wndBandCombo.addItem(text);
    m_wndBandCombo.setCurrentIndex(0);
}

void CMainFrame::ApplyMenuTexts()
{
    const QString toolBarName = WithoutMnemonic(MenuItemText(Text(kToolBarText)));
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
    setWindowTitle(Text(m_session.data.Mode == 0 ? kTextTitleVariant0 : kTextTitleOther) +
                   QStringLiteral("[*]"));
}

void CMainFrame::OpenChannelView()
{
    if (m_pChannelFrame) {
        m_wndBackground.setActiveSubWindow(m_pChannelFrame);
        UpdateTitle();
        return;
    }
    m_pChannelFrame = new CChannelWindow(m_session.data, m_undo);
    m_wndBackground.addSubWindow(m_pChannelFrame);
    const QString icon = m_locate(QStringLiteral("view.ico"));
    if (!icon.isEmpty())
        m_pChannelFrame->setWindowIcon(QIcon(icon));
    m_pChannelFrame->showNormal();
    m_pChannelFrame->Table().setFocus();
    UpdateTitle();
}

// New data, an opened file or a completed read: what was edited before is
// no longer there to undo.
void CMainFrame::RefreshEditors(int kind)
{
    if (kind != int(TransferMode::Read))
        return;
    m_undo.clear();
    if (m_pChannelFrame)
        m_pChannelFrame->Reload();
    ShowBandOfData();
}

void CMainFrame::ShowBandOfData()
{
    const BandLimits band = m_session.ShowBandOfData();
    ShowSingleBand(UserRangeFile::RangeText(band.low, band.high));
}

bool CMainFrame::AnyChannelProgrammed(bool commitFirst)
{
    if (commitFirst && m_pChannelFrame)
        m_pChannelFrame->FinishEdit();
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (ChannelInUse(m_session.data, channel))
            return true;
    }
    return false;
}

int CMainFrame::SuspendEditors()
{
    return m_pChannelFrame ? kChannelEditor : 0;
}

void CMainFrame::ResumeEditors(int flags)
{
    if (flags == 0)
        return;
    if (m_pChannelFrame)
        m_pChannelFrame->Reload();
    m_wndBackground.viewport()->update();
}

void CMainFrame::OnBandChosen(int index)
{
    const QString text = m_wndBandCombo.itemText(index);
    BandLimits band;
    if (!UserRangeFile::ParseRangeText(text.toLatin1(), band))
        return;
    if (band.low == m_session.data.BandLow || !AnyChannelProgrammed(false))
        return;
    if (Ask(Text(kTextBandQuestion), Text(kTextConfirmCaption)) != QMessageBox::Ok)
        return;
    m_session.data.BandLow = band.low;
    m_session.data.BandHigh = band.high;
    if (m_pChannelFrame)
        m_pChannelFrame->ClearAllChannels();
    UpdateTitle();
}

void CMainFrame::ApplyUserRange()
{
    QString text;
    if (!m_session.ApplyUserRange(text))
        return;
    ShowSingleBand(text);
    if (Ask(Text(kTextBandQuestion), Text(kTextConfirmCaption)) != QMessageBox::Ok)
        return;
    if (m_pChannelFrame)
        m_pChannelFrame->ClearAllChannels();
    UpdateTitle();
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

void CMainFrame::StartTransfer(TransferMode mode)
{
    if (RefuseWhileBusy())
        return;
    if (mode == TransferMode::Write && m_pChannelFrame)
        m_pChannelFrame->FinishEdit();
    const WriteSafety safety{m_commands.value(kCmdBackupBeforeWrite)->isChecked(),
                             m_commands.value(kCmdVerifyAfterWrite)->isChecked()};
    m_link.Start(mode, m_session.data, m_session.RangeFile(), QDir::currentPath(), safety);
}

// The batch dialog applies each OK to the record itself and then asks for
// WM_REFRESH_CHANNELS; each apply becomes one undo step.
void CMainFrame::OnBatchChannels()
{
    if (RefuseWhileBusy())
        return;
    if (m_pChannelFrame)
        m_pChannelFrame->FinishEdit();
    RadioData &data = m_session.data;
    ChannelBytes before = TakeChannelBytes(data);
    CLotChnDlg dialog(data, this);
    connect(&dialog, &CLotChnDlg::RefreshChannels, this, [&] {
        auto command = std::make_unique<ChannelEditCommand>(
            data, before, [this] { ReloadChannels(); }, Text(kTextBatchCommand));
        if (command->ChangedAnything())
            m_undo.push(command.release());
        before = TakeChannelBytes(data);
        ReloadChannels();
    });
    dialog.exec();
}

// The settings dialog writes into the record itself, and only on OK.
void CMainFrame::OnFunctionSettings()
{
    if (RefuseWhileBusy())
        return;
    CFunSetDlg dialog(m_session.data, this);
    dialog.exec();
}

// Also commits a cell still being edited, so what is printed is what is shown.
void CMainFrame::ReloadChannels()
{
    if (!m_pChannelFrame)
        return;
    m_pChannelFrame->FinishEdit();
    m_pChannelFrame->Reload();
}

void CMainFrame::OnComPort()
{
    if (m_link.IsBusy())
        return;
    RadioData &data = m_session.data;
    const QString folder = QDir::currentPath();
    const quint32 mask = m_link.ProbePorts(folder);
    const QList<PortStatus> statuses = ProbeAllPorts(PortMap::FromDirectory(folder));
    CPortChoiceDlg dialog(data.Texts, data.ComPort - 1, mask, statuses, this);
    if (dialog.exec() == QDialog::Accepted)
        data.ComPort = dialog.Selection() + 1;
}

void CMainFrame::OnBusyChanged(bool busy)
{
    for (int id : kCommandsLockedByTransfer) {
        const bool hasHandler =
            std::find(std::begin(kCommandsWithoutHandler), std::end(kCommandsWithoutHandler), id) ==
            std::end(kCommandsWithoutHandler);
        m_commands.value(id)->setEnabled(!busy && hasHandler);
    }
    m_wndBandCombo.setEnabled(!busy);
    if (m_pChannelFrame)
        m_pChannelFrame->Table().SetLocked(busy);
    m_commands.value(kCmdUndo)->setEnabled(!busy && m_undo.canUndo());
    m_commands.value(kCmdRedo)->setEnabled(!busy && m_undo.canRedo());
    m_commands.value(kCmdPaste)->setEnabled(!busy);
    m_commands.value(kCmdClearCells)->setEnabled(!busy);
}

int CMainFrame::OnPasswordRequest(TransferMode mode, const RadioFound &found, RadioImage *image)
{
    RadioData &data = m_session.data;
    PasswordEntry entry;
    if (mode == TransferMode::Read) {
        CReadPass dialog(data, this);
        dialog.exec();
        entry = dialog.Entry();
    } else {
        CWritePass dialog(data, this);
        dialog.exec();
        entry = dialog.Entry();
    }
    const PasswordVerdict verdict = AnswerPasswordCheck(m_session, mode, found, entry, image);
    if (verdict.showErrorBox)
        QMessageBox::warning(this, Text(kTextPasswordErrorCaption), Text(kTextPasswordError));
    return verdict.result;
}

void CMainFrame::OnRadioNotFound(const SearchSeen &)
{
    m_wndStatusBar.update();
}

void CMainFrame::OnReadDone(const RadioFound &found, const RadioImage &image)
{
    TakeRead(m_session, found, image);
    RefreshEditors(int(TransferMode::Read));
    UpdateTitle();
}

void CMainFrame::OnLinkProgress(int value)
{
    m_wndStatusBar.SetProgress(unsigned(std::max(value, 0)));
    if (value == 0)
        m_wndStatusBar.update();
}

// The radio's memory is kept in the backup folder first; then the user sees
// what the write will change and decides (nothing to decide when nothing
// changes).
bool CMainFrame::OnKeepBackup(const RadioFound &found, const RadioImage &radio)
{
    const QString port = found.comPort != 0 ? PortName(found.comPort) : QStringLiteral("radio");
    TalvexError error;
    if (!SaveBackup(DefaultBackupFolder(m_session), port, m_session, found, radio, nullptr,
                    &error)) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), Text(kTextBackupNotSaved),
                        QMessageBox::Ok, this);
        box.setInformativeText(error.message);
        box.exec();
        return false;
    }
    const QStringList changes =
        DescribeDifferences(RadioAsRead(m_session.data, found, radio), m_session.data);
    if (changes.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), Text(kTextWriteChanges),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setInformativeText(changes.join(QLatin1Char('\n')));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void CMainFrame::OnVerifyFailed(int address)
{
    QMessageBox::critical(
        this, Text(kTextLinkFailedCaption),
        Text(kTextVerifyFailed).arg(QStringLiteral("0x%1").arg(address, 4, 16, QLatin1Char('0'))));
}

void CMainFrame::OnResending()
{
    m_wndStatusBar.showMessage(Text(kTextResending));
}

// The reasons a port could not be used and what came back on the others,
// one line each, for the failure box.
QString CMainFrame::PortProblems(const SearchSeen &seen) const
{
    QStringList lines;
    bool permission = false;
    for (const PortStatus &port : seen.refused) {
        if (port.state == PortStatus::State::PermissionDenied) {
            lines.append(Text(kTextPortNoPermission).arg(port.device));
            permission = true;
        } else if (port.state == PortStatus::State::Busy) {
            lines.append(Text(kTextPortBusy).arg(port.device));
        } else {
            lines.append(QStringLiteral("%1: %2").arg(port.device, port.detail));
        }
    }
    if (permission)
        lines.append(Text(kTextPortFixPermission));
    lines += SearchSeenLines(seen, m_session.data.Texts);
    return lines.join(QLatin1Char('\n'));
}

bool CMainFrame::AskRetry(TransferFailure failure, const SearchSeen &seen)
{
    QMessageBox box(QMessageBox::Critical, Text(kTextLinkFailedCaption), Text(kTextLinkFailed),
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    if (failure == TransferFailure::RadioNotFound)
        box.setInformativeText(PortProblems(seen));
    return box.exec() == QMessageBox::Retry;
}

void CMainFrame::ShowCompleted(TransferMode mode)
{
    const int text = mode == TransferMode::Read ? kTextReadComplete : kTextWriteComplete;
    QMessageBox::information(this, Text(kTextCompleteCaption),
                             Text(text) + Text(kTextCompleteCaption));
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (RefuseWhileBusy())
        return;
    if (QMessageBox::question(this, Text(kTextLeaveCaption), Text(kTextLeaveQuestion),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TalvexError error;
    if (!m_session.WriteSettings(&error)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), Text(kTextSettingsNotWritten),
                        QMessageBox::Ok, this);
        box.setInformativeText(error.message);
        box.exec();
    }
    event->accept();
}

} // namespace talvex::gui
