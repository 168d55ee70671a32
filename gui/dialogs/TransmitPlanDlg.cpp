// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/TransmitPlanDlg.h"

#include "app/AddedTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/PlanDialogParts.h"
#include "plan/PlanCheck.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace talvex::gui {

namespace {

// The width is fixed at start, and the height follows the size hint.
constexpr int kWidth = 520;

} // namespace

// Item 0 is "None"; item n is plan n - 1.
TransmitPlanDlg::TransmitPlanDlg(const LanguageTexts &texts, const QList<ChannelPlan> &plans,
                                 const QStringList &problems, const QString &chosen,
                                 QWidget *parent)
    : QDialog(parent), m_texts(texts), m_planList(plans), m_plans(new QComboBox(this)),
      m_details(NewPlanDetailsLabel(this))
{
    setWindowTitle(CommandTitle(texts[kTextTransmitPlan]));
    setAccessibleDescription(texts[kTextPurposeTransmitPlan]);
    m_plans->addItem(texts[kTextPlanNone]);
    for (const ChannelPlan &plan : m_planList)
        m_plans->addItem(plan.name);
    m_plans->setAccessibleName(WithoutTrailingColon(texts[kTextTransmitPlanLabel]));

    auto *form = new QFormLayout;
    form->addRow(texts[kTextTransmitPlanLabel], m_plans);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_details);
    AddPlanProblems(layout, texts, problems, this);
    layout->addWidget(NewOkCancelButtons(this, texts));

    connect(m_plans, &QComboBox::currentIndexChanged, this, &TransmitPlanDlg::ShowPlan);
    // An empty chosen name selects None. MatchFixedString ignores case, and an unmatched name
    // gives -1, which std::max turns into None.
    const int start = chosen.isEmpty() ? 0 : m_plans->findText(chosen, Qt::MatchFixedString);
    m_plans->setCurrentIndex(std::max(start, 0));
    // This is called directly because index 0, when unchanged, emits no change signal.
    ShowPlan(m_plans->currentIndex());
    resize(kWidth, sizeHint().height());
    m_plans->setFocus();
}

void TransmitPlanDlg::ShowPlan(int index)
{
    // Index 0 (None), or an index out of range, shows empty details. Index 2 shows plan 1.
    const bool plan = index > 0 && index <= m_planList.size();
    ShowPlanDetails(m_details, plan ? PlanDetailsText(m_planList[index - 1], m_texts) : QString());
}

QString TransmitPlanDlg::Selection() const
{
    const int index = m_plans->currentIndex();
    // For example, index 1 gives the name of plan 0, and index 0 gives an empty string.
    return index > 0 ? m_planList[index - 1].name : QString();
}

} // namespace talvex::gui
