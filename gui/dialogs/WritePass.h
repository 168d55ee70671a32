#pragma once

#include "data/RadioData.h"
#include "link/RadioPassword.h"

#include <QDialog>

class QLineEdit;

namespace talvex::gui {

class LoginPasswordEdit;

// Asks for the radio password before a write, and for a new password the
// write stores in the radio (empty: keep the present one).
class CWritePass : public QDialog
{
    Q_OBJECT

public:
    // `data` must outlive the dialog; a user edit of the login clears its
    // WritePassKnown.
    explicit CWritePass(RadioData &data, QWidget *parent = nullptr);

    PasswordEntry Entry() const;

    // Stays open, with a warning, while either field holds a password the
    // radio cannot take.
    void accept() override;

private:
    const LanguageTexts &m_texts;
    LoginPasswordEdit *m_login;
    QLineEdit *m_newPassword;
};

} // namespace talvex::gui
