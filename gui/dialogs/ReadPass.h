// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "link/RadioPassword.h"

#include <QDialog>

namespace talvex::gui {

class LoginPasswordEdit;

// Asks for the radio password before a read.
class CReadPass : public QDialog
{
    Q_OBJECT

public:
    // `known`: the password was accepted earlier in this run; `answeredOn`
    // names the port the radio answered on (empty: not shown). A user edit
    // of the login field shows in the entry.
    CReadPass(const LanguageTexts &texts, bool known, const QString &answeredOn = {},
              QWidget *parent = nullptr);

    PasswordEntry Entry() const;

    // Stays open, with a warning, while the field holds no usable password.
    void accept() override;

private:
    const LanguageTexts &m_texts;
    LoginPasswordEdit *m_login;
};

} // namespace talvex::gui
