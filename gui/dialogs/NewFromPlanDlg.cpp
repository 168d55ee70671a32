// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/NewFromPlanDlg.h"

#include "app/AddedTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/PlanDialogParts.h"
#include "plan/PlanCheck.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// This is the starting size only; it is set with resize, not a fixed size.
constexpr QSize kInitialSize(560, 520);
// Each channel item carries its channel number under this role, and Picked reads it back.
constexpr int kNumberRole = Qt::UserRole;

// The buddy lets the label's mnemonic move focus to the list. The buddy takes the label text,
// without its trailing colon, as its accessible name.
QLabel *NewBuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    buddy->setAccessibleName(WithoutTrailingColon(text));
    return label;
}

} // namespace

// Only a reference to texts is kept, so they must outlive the dialog. Plans are added one item
// each in order, so a list row is also an index into m_planList.
NewFromPlanDlg::NewFromPlanDlg(const LanguageTexts &texts, const QList<ChannelPlan> &plans,
                               const QStringList &problems, Check check, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_planList(plans), m_check(std::move(check)),
      m_plans(new QListWidget(this)), m_details(NewPlanDetailsLabel(this)),
      m_channels(new QListWidget(this))
{
    setWindowTitle(CommandTitle(texts[kTextNewFromPlan]));
    setAccessibleDescription(texts[kTextPurposeNewFromPlan]);
    for (const ChannelPlan &plan : m_planList)
        m_plans->addItem(plan.region.isEmpty()
                             ? plan.name
                             : QStringLiteral("%1 (%2)").arg(plan.name, plan.region));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NewBuddyLabel(texts[kTextPlanList], m_plans, this));
    layout->addWidget(m_plans, 1);
    layout->addWidget(m_details);
    layout->addWidget(
        NewBuddyLabel(texts[kTextPlanChannels].arg(kChannelCount), m_channels, this));
    layout->addWidget(m_channels, 2);
    AddPlanProblems(layout, texts, problems, this);
    layout->addWidget(NewOkCancelButtons(this, texts));
    // The connection is made before setCurrentRow(0) so that the first plan's details and channels
    // are filled. With no plans there is no row, and nothing is filled.
    connect(m_plans, &QListWidget::currentRowChanged, this, &NewFromPlanDlg::ShowPlan);
    m_plans->setCurrentRow(0);
    resize(kInitialSize);
    m_plans->setFocus();
}

void NewFromPlanDlg::ShowPlan(int row)
{
    m_channels->clear();
    // A row out of range, such as -1, leaves the channel list empty.
    if (row < 0 || row >= m_planList.size())
        return;
    const ChannelPlan &plan = m_planList[row];
    ShowPlanDetails(m_details, PlanDetailsText(plan, m_texts));
    // Every channel starts unchecked and checkable.
    for (const PlanChannel &channel : plan.channels) {
        auto *item = new QListWidgetItem(PlanChannelText(channel, m_texts), m_channels);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kNumberRole, channel.number);
    }
    m_channels->setCurrentRow(0);
}

const ChannelPlan *NewFromPlanDlg::Plan() const
{
    const int row = m_plans->currentRow();
    return row >= 0 && row < m_planList.size() ? &m_planList[row] : nullptr;
}

// Rows are walked top to bottom, so the numbers come out in the plan's channel order.
QList<int> NewFromPlanDlg::Picked() const
{
    QList<int> picked;
    for (int row = 0; row < m_channels->count(); ++row) {
        const QListWidgetItem *item = m_channels->item(row);
        if (item->checkState() == Qt::Checked)
            picked.append(item->data(kNumberRole).toInt());
    }
    return picked;
}

// Without a current plan, nothing happens and the dialog stays open. Otherwise the check callback
// decides: any non-empty problem is shown as a warning after the not-filled heading, and the
// dialog stays open.
void NewFromPlanDlg::accept()
{
    const ChannelPlan *plan = Plan();
    if (!plan)
        return;
    const QString problem = m_check(*plan, Picked());
    if (!problem.isEmpty()) {
        ShowMessageBox(this, QMessageBox::Warning, m_texts, windowTitle(),
                       m_texts[kTextPlanNotFilled] + QLatin1Char('\n') + problem);
        return;
    }
    QDialog::accept();
}

} // namespace talvex::gui
