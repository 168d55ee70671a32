// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QByteArray>
#include <QLineEdit>
#include <QString>

namespace talvex::gui {

// The login field of the radio password dialogs. When the password was
// accepted earlier in this run the field starts with a mask standing for
// it; the user's first edit drops that, and the dialog's entry then tells
// the record's owner to forget the accepted password.
class LoginPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    // `known`: the direction's password was accepted earlier.
    explicit LoginPasswordEdit(bool known, QWidget *parent = nullptr);

    // The untouched mask, or a password the radio can take.
    bool IsAcceptable() const;
    QByteArray Bytes() const { return text().toLatin1(); }
    bool UserEdited() const { return m_userEdited; }

private:
    void OnUserEdit();

    bool m_userEdited = false;
};

// Tells the user which radio passwords there can be.
void ShowInvalidRadioPassword(QWidget *parent, const LanguageTexts &texts);

} // namespace talvex::gui
