// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/PlanCheckModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace talvex::gui {

// Programming > Check Against Plan: the plan to check against (the plan
// chosen for writes first), its region, source and notes, and a row per
// programmed channel with its verdict. Make Receive-Only asks for the
// transmit frequency of every channel that is not permitted to be cleared;
// the table follows the record.
class PlanCheckDlg : public QDialog
{
    Q_OBJECT

public:
    PlanCheckDlg(RadioDocument &document, const QList<ChannelPlan> &plans,
                 const QStringList &problems, const QString &chosen, QWidget *parent = nullptr);

    QComboBox &PlanBox() { return *m_plans; }
    QTableView &Table() { return *m_table; }
    QPushButton &ReceiveOnlyButton() { return *m_receiveOnly; }
    const PlanCheckModel &Model() const { return m_model; }

signals:
    void ReceiveOnlyRequested(const ChannelPlan &plan);

private:
    void ShowPlan(int index);
    void UpdateButton();

    const LanguageTexts &m_texts;
    QList<ChannelPlan> m_planList;
    PlanCheckModel m_model;
    QComboBox *m_plans;
    QLabel *m_details;
    QTableView *m_table;
    QPushButton *m_receiveOnly;
};

} // namespace talvex::gui
