// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/PlanCheckDlg.h"

#include "app/AddedTexts.h"
#include "gui/CellFocus.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/PlanDialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr QSize kInitialSize(900, 520);

} // namespace

// m_texts refers to the document's texts, so the document must outlive the dialog. The model is
// built from the same document.
PlanCheckDlg::PlanCheckDlg(RadioDocument &document, const QList<ChannelPlan> &plans,
                           const QStringList &problems, const QString &chosen, QWidget *parent)
    : QDialog(parent), m_texts(document.Texts()), m_planList(plans), m_model(document),
      m_plans(new QComboBox(this)), m_details(NewPlanDetailsLabel(this)),
      m_table(new QTableView(this)), m_receiveOnly(new QPushButton(this))
{
    setWindowTitle(CommandTitle(m_texts[kTextCheckAgainstPlan]));
    setAccessibleDescription(m_texts[kTextPurposePlanCheck]);
    // Combo indices match m_planList indices one to one.
    for (const ChannelPlan &plan : m_planList)
        m_plans->addItem(plan.name);
    m_plans->setAccessibleName(WithoutTrailingColon(m_texts[kTextPlanList]));

    // Read as the channel table: a cell at a time, the rows named by their
    // channel through the hidden row headers.
    m_table->setModel(&m_model);
    m_table->setAccessibleName(WithoutTrailingColon(m_texts[kTextPlanCheckHeading]));
    m_table->horizontalHeader()->setAccessibleName(m_table->accessibleName());
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this off, Tab leaves the table instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    TellCurrentCellOnFocus(*m_table);
    auto *heading = new QLabel(m_texts[kTextPlanCheckHeading], this);
    heading->setBuddy(m_table);

    m_receiveOnly->setText(m_texts[kTextMakeReceiveOnly]);
    auto *buttons = new QDialogButtonBox(this);
    // As an action-role button, it does not close the dialog.
    buttons->addButton(m_receiveOnly, QDialogButtonBox::ActionRole);
    // Close is the only reject button, and the default, so Enter closes the dialog.
    buttons->addButton(m_texts[kTextClose], QDialogButtonBox::RejectRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog itself does not change the record. It emits the model's current plan for a
    // receiver to act on.
    connect(m_receiveOnly, &QPushButton::clicked, this,
            [this] { emit ReceiveOnlyRequested(m_model.Plan()); });

    auto *form = new QFormLayout;
    form->addRow(m_texts[kTextPlanList], m_plans);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_details);
    layout->addWidget(heading);
    layout->addWidget(m_table, 1);
    AddPlanProblems(layout, m_texts, problems, this);
    layout->addWidget(buttons);

    connect(m_plans, &QComboBox::currentIndexChanged, this, &PlanCheckDlg::ShowPlan);
    // Every model reset, including each SetPlan, refreshes the button and the current cell.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &PlanCheckDlg::UpdateButton);
    // MatchFixedString compares without regard to case. An unmatched or empty name gives -1, and
    // the first plan is used.
    const int start = m_plans->findText(chosen, Qt::MatchFixedString);
    m_plans->setCurrentIndex(start >= 0 ? start : 0);
    // This is called directly because setting index 0 on a combo already at 0 emits no change
    // signal. When start is above 0, the plan is shown twice.
    ShowPlan(m_plans->currentIndex());
    resize(kInitialSize);
    m_table->setFocus();
}

void PlanCheckDlg::ShowPlan(int index)
{
    // An empty combo reports -1, and that case is ignored here.
    if (index < 0 || index >= m_planList.size())
        return;
    const ChannelPlan &plan = m_planList[index];
    ShowPlanDetails(m_details, PlanDetailsText(plan, m_texts));
    m_model.SetPlan(plan);
    // Columns are fitted after SetPlan, once the new rows exist.
    m_table->resizeColumnsToContents();
}

// A check again after a change keeps a current cell for the keyboard.
void PlanCheckDlg::UpdateButton()
{
    // The button is enabled only when at least one programmed channel is not permitted by the
    // plan.
    m_receiveOnly->setEnabled(!NotPermittedChannels(m_model.Checks()).isEmpty());
    if (!m_table->currentIndex().isValid())
        m_table->setCurrentIndex(m_model.index(0, PlanCheckModel::kVerdict));
}

} // namespace talvex::gui
