#pragma once

#include "data/RadioData.h"

#include <QByteArray>
#include <QLineEdit>
#include <QString>

namespace talvex::gui {

// The login field of the radio password dialogs. When the password was
// accepted earlier in this run the field starts with a mask standing for
// it; the user's first edit drops that and clears the known flag.
class LoginPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    // `knownFlag` (a flag of the radio record) must outlive the field.
    explicit LoginPasswordEdit(quint8 &knownFlag, QWidget *parent = nullptr);

    // The untouched mask, or a password the radio can take.
    bool IsAcceptable() const;
    QByteArray Bytes() const { return text().toLatin1(); }

private:
    void OnUserEdit();

    quint8 &m_knownFlag;
    bool m_userEdited = false;
};

// Tells the user which radio passwords there can be.
void ShowInvalidRadioPassword(QWidget *parent, const LanguageTexts &texts);

} // namespace talvex::gui
