// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/LoginPasswordEdit.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "link/RadioPassword.h"

namespace talvex::gui {

namespace {

const QString kKnownMask = QStringLiteral("********");

} // namespace

LoginPasswordEdit::LoginPasswordEdit(bool known, QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // The edit cannot hold more characters than a radio password takes.
    setMaxLength(kRadioPasswordSize);
    if (known)
        setText(kKnownMask);
    // textEdited fires only on user edits, not on setText, so setting the mask above does not
    // count as an edit.
    connect(this, &QLineEdit::textEdited, this, &LoginPasswordEdit::OnUserEdit);
}

bool LoginPasswordEdit::IsAcceptable() const
{
    // Once the user has edited, even a retyped mask is checked as a real password.
    const bool untouchedMask = !m_userEdited && text() == kKnownMask;
    return untouchedMask || IsValidRadioPassword(text());
}

void LoginPasswordEdit::OnUserEdit()
{
    m_userEdited = true;
}

void ShowInvalidRadioPassword(QWidget *parent, const LanguageTexts &texts)
{
    ShowMessageBox(parent, QMessageBox::Warning, texts, texts[kTextPasswordErrorCaption],
                   texts[kTextInvalidRadioPassword]);
}

} // namespace talvex::gui
