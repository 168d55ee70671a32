// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RadioDocument.h"
#include "plan/PlanCheck.h"

#include <QAbstractTableModel>

namespace talvex::gui {

// The check of the record against a plan as a table, a row per programmed
// channel: channel, receive and transmit frequency, the plan's channel,
// verdict, why, and the rule's source. It checks again whenever the
// document announces a change, and reads to a screen reader as the channel
// table does: a cell says its value ("blank" when empty), the headers its
// column and channel.
class PlanCheckModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        kChannel,
        kReceive,
        kTransmit,
        kPlanChannel,
        kVerdict,
        kReason,
        kSource,
        kColumns
    };

    PlanCheckModel(RadioDocument &document, QObject *parent = nullptr);

    void SetPlan(const ChannelPlan &plan);
    const ChannelPlan &Plan() const { return m_plan; }
    const QList<ChannelCheck> &Checks() const { return m_checks; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Recheck();
    QString CellText(const ChannelCheck &check, int column) const;
    QString ChannelName(int channel) const;

    RadioDocument &m_document;
    ChannelPlan m_plan;
    QList<ChannelCheck> m_checks;
};

} // namespace talvex::gui
