#pragma once

#include "data/RadioData.h"
#include "gui/ChannelTableModel.h"
#include "gui/ChnMsgFormView.h"

#include <QMdiSubWindow>
#include <QUndoStack>

namespace talvex::gui {

// The child window with the channel table. It stays open for the whole run:
// close requests are ignored.
class CChannelWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    CChannelWindow(RadioData &data, QUndoStack &undo, QWidget *parent = nullptr);

    // Refill everything from the record, with the language's titles.
    void Reload();
    // Commit a cell edit still open.
    void FinishEdit() { m_table.FinishEdit(); }
    // The clear-channel operation on channels 1 to 16, as one undo step.
    void ClearAllChannels();

    CChnMsgFormView &Table() { return m_table; }
    ChannelTableModel &Model() { return m_model; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyColumnWidths();
    void UpdateCaption(int row);

    RadioData &m_data;
    QUndoStack &m_undo;
    ChannelTableModel m_model;
    CChnMsgFormView m_table;
};

} // namespace talvex::gui
