// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TransferCommands.h"

#include "app/AddedTexts.h"
#include "gui/FileCommands.h"
#include "gui/PlanCommands.h"
#include "gui/dialogs/FleetDlg.h"
#include "gui/dialogs/PortChoiceDlg.h"
#include "link/PortStatus.h"
#include "session/WriteBackup.h"

#include <QMessageBox>
#include <QWidget>

namespace talvex::gui {

// Starts the jobs on the radio and the port choice, each after its checks. Start and WriteSeveral
// refuse while a job runs, store the open editors, and ask through FileCommands or PlanCommands
// before going on. Start then gives the prompts the chosen port and the port-map folders, and
// gives the controller the record, the range file and the safety choices. WriteSeveral hands the
// record to the fleet dialog instead of the controller.
TransferCommands::TransferCommands(RadioDocument &document, QWidget &window,
                                   CProgStatusBar &statusBar, FileCommands &files,
                                   PlanCommands &plans)
    : m_document(document), m_window(window), m_files(files), m_plans(plans),
      m_prompts(document, window, statusBar)
{
}

bool TransferCommands::RefuseWhileBusy()
{
    if (!m_link.IsBusy())
        return false;
    QMessageBox::information(&m_window, m_window.windowTitle(), Text(kTextTransferRunning));
    return true;
}

// A read replaces the record, so unsaved changes are saved or given up
// first; a write sends what the table shows, a cell being edited included.
void TransferCommands::Start(TransferMode mode)
{
    if (RefuseWhileBusy())
        return;
    // A cell still being edited is stored first, so a write sends it and the read's save question
    // sees it.
    m_document.CommitOpenEditors();
    if (mode == TransferMode::Read && !m_files.SaveOrDiscardChanges())
        return;
    if (mode == TransferMode::Write && !m_plans.ConfirmWrite())
        return;
    const RadioSession &session = m_document.Session();
    const WriteSafety safety{session.writeSafety.backup, session.writeSafety.verify};
    const QStringList portsFolders = session.Folders().PortsFolders();
    m_prompts.JobStarting(mode, session.data.ComPort, portsFolders);
    m_link.Start(mode, m_prompts, session.data, session.RangeFile(), portsFolders, safety);
}

void TransferCommands::WriteSeveral()
{
    if (RefuseWhileBusy())
        return;
    m_document.CommitOpenEditors();
    if (!m_plans.ConfirmWrite())
        return;
    const RadioSession &session = m_document.Session();
    // With backups off the fleet dialog gets an empty folder.
    const QString backups = session.writeSafety.backup ? DefaultBackupFolder(session) : QString();
    FleetDlg dialog(session, backups, session.writeSafety.verify, &m_window);
    dialog.SetPlan(m_plans.TransmitPlan());
    dialog.exec();
}

void TransferCommands::ChoosePort()
{
    // A running job makes the port choice do nothing, without the message RefuseWhileBusy shows.
    if (m_link.IsBusy())
        return;
    const RadioSession &session = m_document.Session();
    const QList<PortStatus> statuses =
        ProbeAllPorts(PortMap::FromFolders(session.Folders().PortsFolders()));
    // The dialog counts ports from 0 and ComPort from 1: stored port 3 is shown as index 2, and a
    // chosen index 2 is stored back as 3.
    CPortChoiceDlg dialog(session.texts, session.data.ComPort - 1, OpenablePortMask(statuses),
                          statuses, &m_window);
    if (dialog.exec() == QDialog::Accepted)
        m_document.SetComPort(dialog.Selection() + 1);
}

} // namespace talvex::gui
