// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "plan/ChannelPlan.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;

namespace talvex::gui {

// File > New from Channel Plan: a list of the plans, the chosen plan's
// region, source and notes, and its channels as check boxes (Space ticks
// one). OK fills the channels; nothing ticked takes the plan's first
// sixteen voice channels.
class NewFromPlanDlg : public QDialog
{
    Q_OBJECT

public:
    // Why the plan and channels cannot fill the record; empty when they can.
    using Check = std::function<QString(const ChannelPlan &plan, const QList<int> &picked)>;

    NewFromPlanDlg(const LanguageTexts &texts, const QList<ChannelPlan> &plans,
                   const QStringList &problems, Check check, QWidget *parent = nullptr);

    // The plan chosen; none while the list is empty.
    const ChannelPlan *Plan() const;
    // The channels ticked, in the plan's order.
    QList<int> Picked() const;
    QListWidget &PlanList() { return *m_plans; }
    QListWidget &ChannelList() { return *m_channels; }

public slots:
    // A plan and channels that cannot fill the record are named in a box,
    // and the dialog stays open.
    void accept() override;

private:
    void ShowPlan(int row);

    const LanguageTexts &m_texts;
    QList<ChannelPlan> m_planList;
    Check m_check;
    QListWidget *m_plans;
    QLabel *m_details;
    QListWidget *m_channels;
};

} // namespace talvex::gui
