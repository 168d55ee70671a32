// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DlgMima.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "app/SystemPassword.h"
#include "gui/dialogs/DialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvex::gui {

// All three edits are masked and limited to the system password length. The dialog itself checks
// nothing; CDlgSetMima passes the three texts to CheckPasswordChange once exec returns Accepted.
CDlgMima::CDlgMima(const LanguageTexts &texts, QWidget *parent)
    : QDialog(parent), m_old(NewPasswordEdit(kSystemPasswordLength, this)),
      m_new(NewPasswordEdit(kSystemPasswordLength, this)),
      m_repeat(NewPasswordEdit(kSystemPasswordLength, this))
{
    setWindowTitle(texts[kTextChangePassword]);
    setAccessibleDescription(texts[kTextPurposeChangePassword]);
    // Object names let findChild find each edit by name.
    m_old->setObjectName(QStringLiteral("oldPassword"));
    m_new->setObjectName(QStringLiteral("newPassword"));
    m_repeat->setObjectName(QStringLiteral("repeatPassword"));

    auto *form = new QFormLayout;
    // Each row's text becomes a label whose buddy is its edit, which names the edit for the
    // keyboard and for screen readers.
    form->addRow(texts[kTextOldPassword], m_old);
    form->addRow(texts[kTextNewSystemPassword], m_new);
    form->addRow(texts[kTextRepeatPassword], m_repeat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this, texts));
}

// The three getters return the typed text as it stands, untrimmed; they are meant to be read after
// exec.
QString CDlgMima::OldPassword() const
{
    return m_old->text();
}

QString CDlgMima::NewPassword() const
{
    return m_new->text();
}

QString CDlgMima::RepeatPassword() const
{
    return m_repeat->text();
}

} // namespace talvex::gui
