// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/ChannelTableModel.h"
#include "gui/ChnMsgFormView.h"
#include "gui/RadioDocument.h"

#include <QMdiSubWindow>

namespace talvex::gui {

// The child window with the channel table. It stays open for the whole run:
// close requests are ignored.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit CChildFrame(RadioDocument &document, QWidget *parent = nullptr);

    // Commit a cell edit still open.
    void FinishEdit() { m_table.FinishEdit(); }

    CChnMsgFormView &Table() { return m_table; }
    ChannelTableModel &Model() { return m_model; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyTexts();
    void ApplyColumnWidths();
    void FreeCloseKeys();
    void UpdateCaption(int row);

    RadioDocument &m_document;
    ChannelTableModel m_model;
    CChnMsgFormView m_table;
};

} // namespace talvex::gui
