// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/WritePass.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/LoginPasswordEdit.h"
#include "link/RadioPassword.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvex::gui {

CWritePass::CWritePass(const LanguageTexts &texts, bool known, const QString &answeredOn,
                       QWidget *parent)
    : QDialog(parent), m_texts(texts), m_login(new LoginPasswordEdit(known, this)),
      m_newPassword(NewPasswordEdit(kRadioPasswordSize, this))
{
    setWindowTitle(WithoutTrailingColon(m_texts[kTextLogin]));
    setAccessibleDescription(m_texts[kTextPurposeWritePassword]);
    // The object name lets the new-password field be found by name.
    m_newPassword->setObjectName(QStringLiteral("newPassword"));
    auto *form = new QFormLayout;
    form->addRow(m_texts[kTextLogin], m_login);
    form->addRow(m_texts[kTextNewPassword], m_newPassword);
    auto *layout = new QVBoxLayout(this);
    AddAnsweredOn(layout, m_texts, answeredOn, this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this, m_texts));
}

PasswordEntry CWritePass::Entry() const
{
    // The new password is handed over as Latin-1 bytes, so an empty field gives empty bytes.
    return {result() == QDialog::Accepted, m_login->Bytes(), m_newPassword->text().toLatin1(),
            m_login->UserEdited()};
}

void CWritePass::accept()
{
    const QString newPassword = m_newPassword->text();
    // The login must always be acceptable. A new password is checked only when one was typed, so
    // an empty field passes. Either failure shows the same warning and keeps the dialog open.
    if (!m_login->IsAcceptable() ||
        (!newPassword.isEmpty() && !IsValidRadioPassword(newPassword))) {
        ShowInvalidRadioPassword(this, m_texts);
        return;
    }
    QDialog::accept();
}

} // namespace talvex::gui
