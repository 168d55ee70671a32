// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/EditCommands.h"

#include "app/OriginalTexts.h"
#include "channels/BatchFill.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/FunSetDlg.h"
#include "gui/dialogs/LotChnDlg.h"
#include "settings/FunSettings.h"

namespace talvex::gui {

void EditCommands::BatchChannels()
{
    // A cell still being edited is stored first, so a fill is not later overwritten by that
    // editor's value.
    m_document.CommitOpenEditors();
    CLotChnDlg dialog(m_document.Texts(), &m_window);
    const QString step = CommandTitle(m_document.Texts()[kTextBatchCommand]);
    // Each FillRequested while the dialog is open becomes its own undo step. The lambda holds step
    // by reference, which lives until exec returns.
    QObject::connect(&dialog, &CLotChnDlg::FillRequested, &dialog,
                     [this, &step](const BatchFillRequest &fill) {
                         m_document.Edit(step, [this, &fill](RadioData &data) {
                             ApplyBatchFill(data, m_document.Texts(), fill);
                         });
                     });
    dialog.exec();
}

void EditCommands::FunctionSettings()
{
    CFunSetDlg dialog(m_document.Data(), m_document.Texts(), &m_window);
    // Cancel leaves the record as it was; the dialog's values are committed in one step only after
    // OK.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document.Edit(CommandTitle(m_document.Texts()[kTextSettingsCommand]),
                    [&dialog](RadioData &data) { CommitFunSettings(dialog.Values(), data); });
}

} // namespace talvex::gui
