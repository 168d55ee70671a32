// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace talvex::gui {

// Tab moves from cell to cell inside the channel table, so Ctrl+Tab and
// Ctrl+Shift+Tab move the keyboard focus from control to control of the
// window instead: out of the table to the band box and back.
class TableExitKeys : public QObject
{
    Q_OBJECT

public:
    // The keys belong to the main window: keys of a widget inside the
    // channel window would work only while the focus is in there.
    explicit TableExitKeys(QWidget &window);

private:
    void MoveFocus(bool forward);

    QWidget &m_window;
};

} // namespace talvex::gui
