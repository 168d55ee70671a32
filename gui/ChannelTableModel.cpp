#include "gui/ChannelTableModel.h"

#include "channels/ChannelTableEdit.h"
#include "gui/ChannelEditCommand.h"

#include <QBrush>
#include <QColor>

namespace talvex::gui {

namespace {

// The fixed column's background, as the title row has it.
const QColor kFixedCellColour(0xAD, 0xD8, 0xE6);
constexpr int kTextChannelCaption = 11;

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

ChannelTableModel::ChannelTableModel(RadioData &data, QUndoStack &undo, QObject *parent)
    : QAbstractTableModel(parent), m_data(data), m_undo(undo)
{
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
    const ChannelBytes before = TakeChannelBytes(m_data);
    EditCell(index, value.toString());
    auto command = std::make_unique<ChannelEditCommand>(m_data, before, [this] { ShowAll(); });
    if (command->ChangedAnything())
        m_undo.push(command.release());
    ShowAll();
    return true;
}

QList<ChannelTableModel::CellText> ChannelTableModel::SetCells(const QList<CellText> &cells)
{
    QList<CellText> refused;
    const ChannelBytes before = TakeChannelBytes(m_data);
    for (const CellText &cell : cells) {
        if (IsEditable(cell.index) && IsValidCellText(cell.index.column(), cell.text, m_data.Texts))
            EditCell(cell.index, cell.text);
        else
            refused.append(cell);
    }
    auto command = std::make_unique<ChannelEditCommand>(m_data, before, [this] { ShowAll(); });
    if (command->ChangedAnything())
        m_undo.push(command.release());
    ShowAll();
    return refused;
}

// Leaving a cell: the operation follows from what the cell showed before.
void ChannelTableModel::EditCell(const QModelIndex &index, QString text)
{
    const int channel = ChannelOfRow(index.row());
    const int column = index.column();
    const QString old = ChannelCellText(m_data, channel, column);
    const RowEditOperation operation = ChooseRowEdit(column, old, text);
    bool clamped = false;
    ApplyRowEdit(m_data, channel, column, operation, text, &clamped);
    if (clamped)
        emit FrequencyClamped();
}

void ChannelTableModel::ShowAll()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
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
        return ChannelCellText(m_data, channel, column);
    case Qt::AccessibleTextRole: {
        const QString text = ChannelCellText(m_data, channel, column);
        return QStringLiteral("%1, %2 %3: %4")
            .arg(ChannelColumnTitle(column, m_data.Texts).trimmed(),
                 m_data.Text(kTextChannelCaption).trimmed(), QString::number(channel), text);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CellAlignment(column));
    case Qt::BackgroundRole:
        return column == kColumnChannel ? QVariant(QBrush(kFixedCellColour)) : QVariant();
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return ChannelColumnTitle(section, m_data.Texts);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void ChannelTableModel::Reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace talvex::gui
