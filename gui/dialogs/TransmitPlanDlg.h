// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "plan/ChannelPlan.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace talvex::gui {

// Settings > Transmit Plan: the plan the user transmits under, or none.
// With a plan chosen, a write whose channels it does not permit asks
// first.
class TransmitPlanDlg : public QDialog
{
    Q_OBJECT

public:
    TransmitPlanDlg(const LanguageTexts &texts, const QList<ChannelPlan> &plans,
                    const QStringList &problems, const QString &chosen, QWidget *parent = nullptr);

    // The plan's name; empty for none.
    QString Selection() const;
    QComboBox &PlanBox() { return *m_plans; }

private:
    void ShowPlan(int index);

    const LanguageTexts &m_texts;
    QList<ChannelPlan> m_planList;
    QComboBox *m_plans;
    QLabel *m_details;
};

} // namespace talvex::gui
