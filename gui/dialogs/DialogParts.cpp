// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DialogParts.h"

#include "app/AddedTexts.h"
#include "app/MenuTexts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace talvex::gui {

// OK is the default and emits accepted. The rejected signal is wired here too, so any reject-role
// button added later, such as the Cancel of NewOkCancelButtons, closes the dialog without more
// wiring.
QDialogButtonBox *NewOkButtons(QDialog *dialog, const LanguageTexts &texts)
{
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(texts[kTextOk], QDialogButtonBox::AcceptRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QDialogButtonBox *NewOkCancelButtons(QDialog *dialog, const LanguageTexts &texts)
{
    QDialogButtonBox *buttons = NewOkButtons(dialog, texts);
    // Cancel needs no connection of its own; the rejected wiring made by NewOkButtons handles it.
    buttons->addButton(texts[kTextCancel], QDialogButtonBox::RejectRole);
    return buttons;
}

void AddAnsweredOn(QBoxLayout *layout, const LanguageTexts &texts, const QString &answeredOn,
                   QWidget *parent)
{
    // With no radio to name, the layout is left as it was.
    if (answeredOn.isEmpty())
        return;
    auto *label = new QLabel(texts[kTextRadioAnsweredOn].arg(answeredOn), parent);
    label->setObjectName(QStringLiteral("answeredOn"));
    label->setWordWrap(true);
    layout->addWidget(label);
}

QLineEdit *NewPasswordEdit(int maxLength, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    return edit;
}

// Trims, then removes every trailing ASCII or full-width colon, then trims again. For example, "
// Port :: " becomes "Port ::", then "Port ", then "Port".
QString WithoutTrailingColon(const QString &text)
{
    QString trimmed = text.trimmed();
    while (trimmed.endsWith(u':') || trimmed.endsWith(u'\uFF1A'))
        trimmed.chop(1);
    return trimmed.trimmed();
}

// After ToolTipText and a trim, all trailing dots go: "Check Cable..." becomes "Check Cable".
QString CommandTitle(const QString &menuText)
{
    QString title = ToolTipText(menuText).trimmed();
    while (title.endsWith(u'.'))
        title.chop(1);
    return title.trimmed();
}

void KeepTextsReachable(QMessageBox &box, const LanguageTexts &texts)
{
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text().isEmpty()) // the icon
            continue;
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    if (auto *details = box.findChild<QTextEdit *>()) {
        details->setFocusPolicy(Qt::StrongFocus);
        details->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        details->setAccessibleName(texts[kTextDetails]);
    }
    // Focus goes to the default button when the box has one. Otherwise it goes to the first push
    // button found along the focus chain after the box. The walk stops on coming back round to the
    // box, and if no button is found the focus is left alone.
    QWidget *button = box.defaultButton();
    for (QWidget *next = box.nextInFocusChain(); !button && next != &box;
         next = next->nextInFocusChain()) {
        if (qobject_cast<QPushButton *>(next))
            button = next;
    }
    if (button)
        button->setFocus();
}

QMessageBox::StandardButton ShowMessageBox(QWidget *parent, QMessageBox::Icon icon,
                                           const LanguageTexts &texts, const MessageBoxTexts &says,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, says.title, says.message, buttons, parent);
    // Only a box with OK alone gets the language text on its button; other standard buttons keep
    // the texts Qt gives them.
    if (buttons == QMessageBox::Ok)
        box.button(QMessageBox::Ok)->setText(texts[kTextOk]);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.setInformativeText(says.informative);
    box.setDetailedText(says.detail);
    // This must come after the texts are set, because it works on the labels and details edit that
    // setting them creates.
    KeepTextsReachable(box, texts);
    // exec returns the standard button that was clicked, cast back to its enum.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace talvex::gui
