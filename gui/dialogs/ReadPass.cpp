// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/ReadPass.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/LoginPasswordEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace talvex::gui {

// Only a reference to texts is kept. The line naming the answering port goes above the login
// field.
CReadPass::CReadPass(const LanguageTexts &texts, bool known, const QString &answeredOn,
                     QWidget *parent)
    : QDialog(parent), m_texts(texts), m_login(new LoginPasswordEdit(known, this))
{
    setWindowTitle(WithoutTrailingColon(m_texts[kTextLogin]));
    setAccessibleDescription(m_texts[kTextPurposeReadPassword]);
    auto *form = new QFormLayout;
    form->addRow(m_texts[kTextLogin], m_login);
    auto *layout = new QVBoxLayout(this);
    AddAnsweredOn(layout, m_texts, answeredOn, this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancelButtons(this, m_texts));
}

PasswordEntry CReadPass::Entry() const
{
    // Accepted comes from the dialog's result. The new-password part is left empty, since a read
    // sets none.
    return {result() == QDialog::Accepted, m_login->Bytes(), {}, m_login->UserEdited()};
}

void CReadPass::accept()
{
    // An unacceptable login shows the invalid-password warning and keeps the dialog open.
    if (!m_login->IsAcceptable()) {
        ShowInvalidRadioPassword(this, m_texts);
        return;
    }
    QDialog::accept();
}

} // namespace talvex::gui
