// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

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
    explicit ChannelCellDelegate(const LanguageTexts &texts, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // A list selects the cell's text; a stored value the list does not hold
    // (a tone another program wrote) is added to it, so that merely visiting
    // the cell never changes it. An empty cell selects the first item.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // Enter goes on to the table, which stores the cell and moves on; the
    // base would store it once more, later, for an editor already closed.
    bool eventFilter(QObject *object, QEvent *event) override;

    // The editor made last, while it exists.
    QWidget *LastEditor() const { return m_lastEditor; }

private:
    QStringList ListFor(int column) const;
    static void NameEditor(QWidget *editor, const QString &name);

    const LanguageTexts &m_texts;
    mutable QPointer<QWidget> m_lastEditor;
};

} // namespace talvex::gui
