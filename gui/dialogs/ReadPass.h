#pragma once

#include "data/RadioData.h"
#include "link/RadioPassword.h"

#include <QDialog>

namespace talvex::gui {

class LoginPasswordEdit;

// Asks for the radio password before a read.
class CReadPass : public QDialog
{
    Q_OBJECT

public:
    // `data` must outlive the dialog; a user edit clears its ReadPassKnown.
    explicit CReadPass(RadioData &data, QWidget *parent = nullptr);

    PasswordEntry Entry() const;

    // Stays open, with a warning, while the field holds no usable password.
    void accept() override;

private:
    const LanguageTexts &m_texts;
    LoginPasswordEdit *m_login;
};

} // namespace talvex::gui
