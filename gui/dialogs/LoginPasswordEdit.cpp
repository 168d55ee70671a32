#include "gui/dialogs/LoginPasswordEdit.h"

#include "gui/dialogs/DialogParts.h"
#include "link/RadioPassword.h"

namespace talvex::gui {

namespace {

const QString kKnownMask = QStringLiteral("********");
constexpr int kTextPasswordError = 193;

} // namespace

LoginPasswordEdit::LoginPasswordEdit(quint8 &knownFlag, QWidget *parent)
    : QLineEdit(parent), m_knownFlag(knownFlag)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(kRadioPasswordSize);
    if (m_knownFlag == 1)
        setText(kKnownMask);
    connect(this, &QLineEdit::textEdited, this, &LoginPasswordEdit::OnUserEdit);
}

bool LoginPasswordEdit::IsAcceptable() const
{
    const bool untouchedMask = !m_userEdited && text() == kKnownMask;
    return untouchedMask || IsValidRadioPassword(text());
}

void LoginPasswordEdit::OnUserEdit()
{
    m_userEdited = true;
    m_knownFlag = 0;
}

void ShowInvalidRadioPassword(QWidget *parent, const LanguageTexts &texts)
{
    ShowMessageBox(parent, QMessageBox::Warning, texts, texts[kTextPasswordError],
                   texts[kTextInvalidRadioPassword]);
}

} // namespace talvex::gui
