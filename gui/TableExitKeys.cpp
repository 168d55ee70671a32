// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TableExitKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace talvex::gui {

namespace {

bool TakesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

// The controls Tab would visit in the window, in its order; a frame that
// takes Tab but holds such a control (the channel window) only passes the
// focus on, so the control inside counts.
QList<QWidget *> FocusStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->window() != window || !TakesTab(widget))
            continue;
        const QList<QWidget *> inside = widget->findChildren<QWidget *>();
        if (std::none_of(inside.begin(), inside.end(), TakesTab))
            stops.append(widget);
    }
    return stops;
}

bool IsCellEditor(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(parent))
            return true;
    }
    return false;
}

} // namespace

TableExitKeys::TableExitKeys(QWidget &window) : QObject(&window), m_window(window)
{
    const auto add = [this](QKeySequence keys, bool forward) {
        auto *shortcut = new QShortcut(keys, &m_window);
        connect(shortcut, &QShortcut::activated, this, [this, forward] { MoveFocus(forward); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), true);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false);
}

// A cell editor stores its cell when it loses the focus, and the table then
// takes the focus back: so the editor is closed first, and the focus moves
// on from the table.
void TableExitKeys::MoveFocus(bool forward)
{
    if (QWidget *editor = QApplication::focusWidget(); editor && IsCellEditor(editor))
        editor->clearFocus();
    const QList<QWidget *> stops = FocusStops(&m_window);
    if (stops.isEmpty())
        return;
    QWidget *focus = QApplication::focusWidget();
    const auto holdsFocus = [focus](QWidget *stop) {
        return focus && (stop == focus || stop->isAncestorOf(focus));
    };
    const qsizetype at = std::find_if(stops.begin(), stops.end(), holdsFocus) - stops.begin();
    const qsizetype count = stops.size();
    const qsizetype next = at == count ? 0 : (at + (forward ? 1 : count - 1)) % count;
    stops.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace talvex::gui
