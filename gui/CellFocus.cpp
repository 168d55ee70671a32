// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CellFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace talvex::gui {

namespace {

// The filter is owned by the view, so it is deleted with it.
class FocusTeller : public QObject
{
public:
    explicit FocusTeller(QAbstractItemView &view) : QObject(&view), m_view(&view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::FocusIn) {
            // The report waits until the view has handled its own focus change; the QPointer skips
            // it if the view is deleted in between.
            QTimer::singleShot(0, this, [this] {
                if (m_view)
                    TellCurrentCellFocused(*m_view);
            });
        }
        // Returning false lets the view still receive every event.
        return false;
    }

private:
    QPointer<QAbstractItemView> m_view;
};

} // namespace

void TellCurrentCellFocused(QAbstractItemView &view)
{
    const QModelIndex current = view.currentIndex();
    // Nothing is sent when no assistive tool listens, when there is no current cell, or when focus
    // has already moved on.
    if (!QAccessible::isActive() || !current.isValid() || !view.hasFocus())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focused(&view, QAccessible::Focus);
    // Assistive tools are told which child of the table took focus, so they read that cell rather
    // than the whole table.
    focused.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focused);
}

void TellCurrentCellOnFocus(QAbstractItemView &view)
{
    // The filter is parented to the view, which takes ownership of it.
    view.installEventFilter(new FocusTeller(view));
}

} // namespace talvex::gui
