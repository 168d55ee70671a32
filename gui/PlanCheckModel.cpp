// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PlanCheckModel.h"

#include "app/AddedTexts.h"
#include "channels/ChannelRecord.h"

namespace talvex::gui {

// The model keeps a reference to `document`, so the document must outlive it; until SetPlan runs,
// the checks are made against a default-constructed plan.
PlanCheckModel::PlanCheckModel(RadioDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    // Each of these three signals reruns the whole check. The channel range that ChannelsChanged
    // carries is dropped because Recheck takes no arguments. TextsChanged is wired too because the
    // reset makes views ask again for cells and headers, which are built from the language texts.
    connect(&m_document, &RadioDocument::ChannelsChanged, this, &PlanCheckModel::Recheck);
    connect(&m_document, &RadioDocument::RecordReplaced, this, &PlanCheckModel::Recheck);
    connect(&m_document, &RadioDocument::TextsChanged, this, &PlanCheckModel::Recheck);
}

void PlanCheckModel::SetPlan(const ChannelPlan &plan)
{
    m_plan = plan;
    Recheck();
}

void PlanCheckModel::Recheck()
{
    // A full reset rather than dataChanged is used because a new check can give a different number
    // of rows than the last one.
    beginResetModel();
    m_checks = CheckAgainstPlan(m_document.Data(), m_plan);
    endResetModel();
}

int PlanCheckModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows, so views never treat a row as a parent of further rows.
    return parent.isValid() ? 0 : int(m_checks.size());
}

int PlanCheckModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QString PlanCheckModel::CellText(const ChannelCheck &check, int column) const
{
    const LanguageTexts &texts = m_document.Texts();
    switch (column) {
    case kChannel:
        return QString::number(check.channel);
    case kReceive:
        return check.receive;
    case kTransmit:
        return check.transmit;
    case kPlanChannel:
        // A plan channel of 0 means the channel has no match in the plan; the cell stays empty,
        // and data() then gives a screen reader the blank-cell text instead.
        return check.planChannel == 0 ? QString() : QString::number(check.planChannel);
    case kVerdict:
        return VerdictText(check.verdict, texts);
    case kReason:
        // The reason is worded anew on every call from the check, the plan and the current texts,
        // so a language change shows without checking again.
        return ReasonsText(check, m_plan, texts);
    case kSource:
        return m_plan.source;
    default:
        return {};
    }
}

QVariant PlanCheckModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end of the checks give an empty value rather than indexing out of range.
    if (!index.isValid() || index.row() >= m_checks.size())
        return {};
    const QString text = CellText(m_checks[index.row()], index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::AccessibleTextRole:
        return text.isEmpty() ? m_document.Texts()[kTextBlankCell] : text;
    case Qt::ToolTipRole:
        // Only the reason and source columns get a tool tip; every other column returns an empty
        // QVariant, so no tip appears there.
        return index.column() == kReason || index.column() == kSource ? text : QVariant();
    default:
        return {};
    }
}

QString PlanCheckModel::ChannelName(int channel) const
{
    // For channel 5 this gives the trimmed channel-list text, a space, then "5".
    return QStringLiteral("%1 %2").arg(m_document.Texts()[kTextChannels].trimmed()).arg(channel);
}

QVariant PlanCheckModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers return nothing for the display role, so no row numbers appear on screen; only a
    // screen reader hears each row's channel name.
    if (orientation == Qt::Vertical) {
        if (role != Qt::AccessibleTextRole || section >= m_checks.size())
            return {};
        return ChannelName(m_checks[section].channel);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const LanguageTexts &texts = m_document.Texts();
    switch (section) {
    case kChannel:
        // These three titles come from the channel table's own column titles with surrounding
        // spaces trimmed, so the two tables name these columns alike.
        return ChannelColumnTitle(kColumnChannel, texts).trimmed();
    case kReceive:
        return ChannelColumnTitle(kColumnRxFreq, texts).trimmed();
    case kTransmit:
        return ChannelColumnTitle(kColumnTxFreq, texts).trimmed();
    case kPlanChannel:
        return texts[kTextPlanColumnPlanChannel];
    case kVerdict:
        return texts[kTextPlanColumnVerdict];
    case kReason:
        return texts[kTextPlanColumnReason];
    case kSource:
        return texts[kTextPlanColumnSource];
    default:
        return {};
    }
}

} // namespace talvex::gui
