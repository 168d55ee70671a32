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
}

void StatusNotice::Announce(const QString &text)
{
    Show(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit Announced(text);
}

void StatusNotice::Show(const QString &text)
{
    setText(text);
    setAccessibleName(text);
}

} // namespace talvex::gui
