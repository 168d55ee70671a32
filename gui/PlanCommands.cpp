// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PlanCommands.h"

#include "app/AddedTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/NewFromPlanDlg.h"
#include "gui/dialogs/PlanCheckDlg.h"
#include "gui/dialogs/TransmitPlanDlg.h"
#include "plan/PlanCheck.h"
#include "plan/PlanFill.h"

#include <QMessageBox>
#include <QWidget>

namespace talvex::gui {

// The choice file sits in the session's settings folder, under a fixed file name.
QString PlanCommands::ChoicePath() const
{
    return m_document.Session().Folders().SettingsPath(QString::fromLatin1(kPlanChoiceFileName));
}

QString PlanCommands::TransmitPlan() const
{
    // The file is read on every call, so a choice saved through ChooseTransmitPlan counts at once
    // for the next check or write.
    return ReadPlanChoice(ChoicePath());
}

bool PlanCommands::HasPlans(const PlanLibrary &library) const
{
    if (!library.Plans().isEmpty())
        return true;
    // The warning names the place that was searched, and its detail lists each library problem on
    // its own line.
    ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(), m_window.windowTitle(),
                   Text(kTextPlanNoneFound).arg(library.Searched()),
                   library.Problems().join(QLatin1Char('\n')));
    return false;
}

// The dialog tries the fill on a copy, so a plan that does not suit the
// record is named while the user can still pick again; OK makes it one
// undo step.
void PlanCommands::NewFromPlan()
{
    // Editors still open in a cell are committed first, so their pending value is already in the
    // record that the plan is tried against and filled into.
    m_document.CommitOpenEditors();
    const PlanLibrary library = Library();
    if (!HasPlans(library))
        return;
    const LanguageTexts &texts = m_document.Texts();
    const RadioData &record = m_document.Data();
    NewFromPlanDlg dialog(
        texts, library.Plans(), library.Problems(),
        [&record, &texts](const ChannelPlan &plan, const QList<int> &picked) {
            RadioData trial = record;
            const std::optional<PlanFillProblem> problem = FillFromPlan(trial, plan, picked);
            return problem ? problem->Text(plan, texts) : QString();
        },
        &m_window);
    // Accepting the dialog without a plan chosen changes nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.Plan())
        return;
    const ChannelPlan plan = *dialog.Plan();
    const QList<int> picked = dialog.Picked();
    // Edit runs the fill on its own copy and records only the bytes that differ; a fill that
    // changes nothing pushes no undo step.
    m_document.Edit(CommandTitle(Text(kTextNewFromPlan)),
                    [&plan, &picked](RadioData &data) { FillFromPlan(data, plan, picked); });
}

void PlanCommands::CheckAgainstPlan()
{
    m_document.CommitOpenEditors();
    const PlanLibrary library = Library();
    if (!HasPlans(library))
        return;
    // The dialog gets the document itself rather than a copy, so it can see the record change when
    // Make Receive-Only is applied while it is open.
    PlanCheckDlg dialog(m_document, library.Plans(), library.Problems(), TransmitPlan(),
                        &m_window);
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed
    // at the end of this function; each request becomes its own undo step.
    QObject::connect(&dialog, &PlanCheckDlg::ReceiveOnlyRequested, &dialog,
                     [this](const ChannelPlan &plan) {
                         m_document.Edit(Text(kTextMakeReceiveOnly), [&plan](RadioData &data) {
                             MakeNotPermittedReceiveOnly(data, plan);
                         });
                     });
    dialog.exec();
}

void PlanCommands::ChooseTransmitPlan()
{
    // No editors are committed here because choosing a plan does not touch the record.
    const PlanLibrary library = Library();
    if (!HasPlans(library))
        return;
    TransmitPlanDlg dialog(m_document.Texts(), library.Plans(), library.Problems(), TransmitPlan(),
                           &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TalvexError error;
    // If the choice cannot be stored, the file's error message is shown as the detail of the
    // warning.
    if (!WritePlanChoice(ChoicePath(), dialog.Selection(), &error))
        ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(), m_window.windowTitle(),
                       Text(kTextPlanNotKept), error.message);
}

bool PlanCommands::ConfirmWrite()
{
    const QString name = TransmitPlan();
    // With no plan chosen there is nothing to check against, and the write may go ahead.
    if (name.isEmpty())
        return true;
    ChannelPlan plan;
    TalvexError error;
    // A chosen plan that fails to load returns false, which stops the write rather than letting it
    // go ahead unchecked.
    if (!Library().Load(name, plan, &error)) {
        ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(), m_window.windowTitle(),
                       Text(kTextPlanNotLoaded), error.message);
        return false;
    }
    // The namespace qualifier is needed because the member CheckAgainstPlan would otherwise hide
    // the free function of the same name.
    const QList<ChannelCheck> checks = talvex::CheckAgainstPlan(m_document.Data(), plan);
    if (NotPermittedChannels(checks).isEmpty())
        return true;
    const QString question =
        Text(kTextPlanWriteQuestion)
            .arg(plan.name, NotPermittedSummary(checks, plan, m_document.Texts()));
    // No is the default; with no Cancel, the box makes No answer Escape too.
    return ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(),
                          {m_window.windowTitle(), question}, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) == QMessageBox::Yes;
}

} // namespace talvex::gui
