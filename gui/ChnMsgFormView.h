// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "gui/ChannelCellDelegate.h"
#include "gui/ChannelTableModel.h"

#include <QPointer>
#include <QTableView>

namespace talvex::gui {

// The channel table as the user edits it: a click or a typed key opens the
// column's editor over the cell, leaving the cell stores it, Tab and Enter
// move on, and a row without a receive frequency sends the user to it first.
// Copy, paste and Delete go through the same path as typing.
class CChnMsgFormView : public QTableView
{
    Q_OBJECT

public:
    CChnMsgFormView(ChannelTableModel &model, const LanguageTexts &texts,
                    QWidget *parent = nullptr);

    // Commits an editor still open.
    void FinishEdit();
    void Copy();
    void Paste();
    void ClearCurrentCell();
    // Nothing opens while a transfer runs.
    void SetLocked(bool locked);

signals:
    void CurrentRowChanged(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool IsBodyCell(const QModelIndex &index) const;
    bool RowHasReceive(int row) const;
    QModelIndex ClickTarget(const QModelIndex &clicked) const;
    void OpenEditor(const QModelIndex &index, const QString &typed, bool selectAll);
    void MoveToNextCell();
    bool MoveVertically(int key);
    void ShowClampMessage();
    void ShowRefusedFrequency(const QString &text);
    void TellCurrentCellFocused();

    // The first click after start-up only arms the table; the program has
    // this one table for as long as it runs.
    bool m_armed = false;
    ChannelTableModel &m_model;
    const LanguageTexts &m_texts;
    ChannelCellDelegate m_delegate;
    QPointer<QWidget> m_editor;
};

} // namespace talvex::gui
