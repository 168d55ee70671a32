// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChannelTableModel.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelTableEdit.h"

#include <QBrush>
#include <QColor>

namespace talvex::gui {

namespace {

// The fixed column's background, as the title row has it.
const QColor kFixedCellColour(0xAD, 0xD8, 0xE6);

int ChannelOfRow(int row)
{
    return row + 1;
}

Qt::Alignment CellAlignment(int column)
{
    const bool frequency = column == kColumnRxFreq || column == kColumnTxFreq;
    return (frequency ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

} // namespace

ChannelTableModel::ChannelTableModel(RadioDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    connect(&m_document, &RadioDocument::ChannelsChanged, this, &ChannelTableModel::ShowChannels);
    connect(&m_document, &RadioDocument::RecordReplaced, this, &ChannelTableModel::ShowAll);
    connect(&m_document, &RadioDocument::TextsChanged, this, &ChannelTableModel::ShowAll);
}

bool ChannelTableModel::IsEditable(const QModelIndex &index) const
{
    return !m_locked && index.isValid() && index.column() != kColumnChannel &&
           IsChannelNumber(ChannelOfRow(index.row()));
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (IsEditable(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ChannelTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !IsEditable(index))
        return false;
    EditCells({{index, value.toString()}});
    return true;
}

QList<ChannelTableModel::CellText> ChannelTableModel::SetCells(const QList<CellText> &cells)
{
    QList<CellText> taken, refused;
    for (const CellText &cell : cells) {
        const bool valid = IsValidCellText(cell.index.column(), cell.text, m_document.Texts());
        (IsEditable(cell.index) && valid ? taken : refused).append(cell);
    }
    EditCells(taken);
    return refused;
}

// Leaving a cell: the operation follows from what the cell showed before.
// The cells change a copy of the record, which the document then takes in
// as one undo step.
void ChannelTableModel::EditCells(const QList<CellText> &cells)
{
    bool clamped = false;
    QString refused;
    const LanguageTexts &texts = m_document.Texts();
    m_document.Edit(QString(), [&](RadioData &record) {
        for (const CellText &cell : cells) {
            const int channel = ChannelOfRow(cell.index.row());
            const int column = cell.index.column();
            QString text = cell.text;
            const RowEditOperation operation =
                ChooseRowEdit(column, ChannelCellText(record, texts, channel, column), text);
            if (operation == RowEditOperation::Refuse)
                refused = text;
            bool cellClamped = false;
            ApplyRowEdit(record, texts, channel, column, operation, text, &cellClamped);
            clamped = clamped || cellClamped;
        }
    });
    if (!refused.isNull())
        emit FrequencyRefused(refused);
    if (clamped)
        emit FrequencyClamped();
}

void ChannelTableModel::ShowChannels(int first, int last)
{
    emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

// The whole record or the language changed; the table keeps its shape, so
// the view keeps its current cell.
void ChannelTableModel::ShowAll()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int ChannelTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kChannelCount;
}

int ChannelTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int channel = ChannelOfRow(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return ChannelCellText(m_document.Data(), m_document.Texts(), channel, column);
    // A screen reader gives the column and channel from the headers as the
    // user moves; the cell itself says only its value.
    case Qt::AccessibleTextRole: {
        const QString text =
            ChannelCellText(m_document.Data(), m_document.Texts(), channel, column);
        return text.isEmpty() ? m_document.Texts()[kTextBlankCell] : text;
    }
    case kCellNameRole:
        return QStringLiteral("%1, %2").arg(
            ChannelColumnTitle(column, m_document.Texts()).trimmed(), ChannelName(channel));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(column));
    case Qt::BackgroundRole:
        return column == kColumnChannel ? QVariant(QBrush(kFixedCellColour)) : QVariant();
    default:
        return {};
    }
}

QString ChannelTableModel::ChannelName(int channel) const
{
    return QStringLiteral("%1 %2").arg(m_document.Texts()[kTextChannels].trimmed(),
                                       QString::number(channel));
}

// The row headers are not shown (the first column numbers the channels)
// but name the rows to a screen reader.
QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::AccessibleTextRole ? ChannelName(ChannelOfRow(section)) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return ChannelColumnTitle(section, m_document.Texts());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace talvex::gui
