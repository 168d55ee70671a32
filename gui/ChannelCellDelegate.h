#pragma once

#include "data/RadioData.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace talvex::gui {

// The editors of the channel table: the digits-only edit for the two
// frequency columns, the tone list for the two tone columns, the option's
// two texts for each option column.
class ChannelCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ChannelCellDelegate(const RadioData &data, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // A list selects the first item that starts with the cell's text.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The editor made last, while it exists.
    QWidget *LastEditor() const { return m_lastEditor; }

private:
    QStringList ListFor(int column) const;

    const RadioData &m_data;
    mutable QPointer<QWidget> m_lastEditor;
};

} // namespace talvex::gui
