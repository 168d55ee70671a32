// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "app/OriginalTexts.h"

#include <QMessageBox>
#include <QString>

class QDialog;
class QBoxLayout;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

namespace talvex::gui {

// OK alone, the default button, wired to accept.
QDialogButtonBox *NewOkButtons(QDialog *dialog, const LanguageTexts &texts);
// OK (the default button) and Cancel, wired to accept and reject.
QDialogButtonBox *NewOkCancelButtons(QDialog *dialog, const LanguageTexts &texts);

// A masked edit for a password of up to `maxLength` characters; the form
// label that is its buddy names it.
QLineEdit *NewPasswordEdit(int maxLength, QWidget *parent = nullptr);

// A line "The radio answered on ..." at the top of a password dialog, so
// the user sees which radio is about to be read or written; nothing when
// `answeredOn` is empty.
void AddAnsweredOn(QBoxLayout *layout, const LanguageTexts &texts, const QString &answeredOn,
                   QWidget *parent);

// Some language texts end in a colon because they were written as labels.
QString WithoutTrailingColon(const QString &text);

// A menu text as a window title: without its accelerator mark, shortcut
// hint and trailing dots.
QString CommandTitle(const QString &menuText);

// A screen reader says a box's texts once, as it opens. These put its
// texts, and the details behind its details button (which the box keeps
// out of reach of the keyboard), in the Tab order, so that they can be read
// again; the focus stays on the buttons. Call it after the texts are set.
void KeepTextsReachable(QMessageBox &box, const LanguageTexts &texts);

// What a message box says: `informative`, when given, stands under the
// message; `detail` lies behind the box's details button, where Tab reaches
// it.
struct MessageBoxTexts
{
    QString title;
    QString message;
    QString informative = {};
    QString detail = {};
};

// The one way a message box is shown: its texts within reach of the
// keyboard (KeepTextsReachable), an OK alone in the language of the table.
// Returns the button that answered it.
QMessageBox::StandardButton
ShowMessageBox(QWidget *parent, QMessageBox::Icon icon, const LanguageTexts &texts,
               const MessageBoxTexts &says, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

inline void ShowMessageBox(QWidget *parent, QMessageBox::Icon icon, const LanguageTexts &texts,
                           const QString &title, const QString &message, const QString &detail = {})
{
    ShowMessageBox(parent, icon, texts, MessageBoxTexts{title, message, {}, detail});
}

} // namespace talvex::gui
