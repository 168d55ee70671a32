// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace talvex::test {

namespace accessible_detail {

inline bool IsInteractive(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QSlider *>(widget) || qobject_cast<const QTabBar *>(widget);
}

// The editor inside a combo box or spin box and the scroll buttons of a tab
// bar are reached through the control that owns them.
inline bool IsPartOfControl(const QWidget *widget)
{
    const QWidget *owner = widget->parentWidget();
    return qobject_cast<const QComboBox *>(owner) ||
           qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QTabBar *>(owner);
}

// On Linux a combo box reports its current text as its name, so only an
// accessible name or a buddy label really names it.
inline bool HasName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return false;
    if (qobject_cast<QComboBox *>(widget))
        return !widget->accessibleName().isEmpty() ||
               !accessible->relations(QAccessible::Label).isEmpty();
    return !accessible->text(QAccessible::Name).isEmpty();
}

inline QString Describe(QWidget *widget)
{
    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        text = button->text();
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        text = combo->currentText();
    return QStringLiteral("%1 \"%2\" \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

} // namespace accessible_detail

// Every control under `root` that the user can see, or that would show with
// `root`, and that a screen reader would announce without a name. Menus and
// their actions are not looked at.
inline QStringList UnnamedControls(QWidget *root)
{
    using namespace accessible_detail;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QStringList unnamed;
    for (QWidget *widget : widgets) {
        const bool shown = widget == root || widget->isVisibleTo(root);
        if (shown && IsInteractive(widget) && !IsPartOfControl(widget) && !HasName(widget))
            unnamed.append(Describe(widget));
    }
    return unnamed;
}

} // namespace talvex::test
