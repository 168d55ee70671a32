// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/StatusNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace talvex::gui {

namespace {

QAccessibleInterface *NoticeInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(StatusNotice::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

} // namespace

StatusNotice::StatusNotice(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(NoticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
    hide();
}

// A line that appears is announced by Qt itself as it is shown; one already
// shown (or in a hidden window) is shown anew to screen readers here.
void StatusNotice::Announce(const QString &text)
{
    const bool wasVisible = isVisible();
    Show(text);
    if (wasVisible || !isVisible()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit Announced(text);
}

// Empty, the line is hidden: an empty notification would be read out as
// the bare word "notification" when its window opens.
void StatusNotice::Show(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    setVisible(!text.isEmpty());
}

} // namespace talvex::gui
