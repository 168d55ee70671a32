// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DlgSetMima.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "app/SettingsFile.h"
#include "app/SystemPassword.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/DlgMima.h"
#include "gui/dialogs/MsgDlg.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

// m_password holds the stored password. It is compared with the old one the user enters, and
// replaced only after a change has been written.
CDlgSetMima::CDlgSetMima(const LanguageTexts &texts, QByteArray systemPassword,
                         QString settingsPath, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_password(std::move(systemPassword)),
      m_settingsPath(std::move(settingsPath)), m_entry(NewPasswordEdit(kSystemPasswordLength, this))
{
    setWindowTitle(CommandTitle(texts[kTextSystemSettingsTitle]));
    setAccessibleDescription(texts[kTextPurposeSystemSettings]);
    auto *change = new QPushButton(texts[kTextChangePassword], this);
    connect(change, &QPushButton::clicked, this, &CDlgSetMima::ChangePassword);

    auto *form = new QFormLayout;
    form->addRow(texts[kTextSystemPasswordEntry], m_entry);
    // An empty row label keeps the Change button in the field column, under the entry.
    form->addRow(QString(), change);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewSettingsFolderLabel());
    layout->addWidget(NewOkCancelButtons(this, texts));
}

// Where the system password and the user band list are kept; on one line and
// selectable, so that the path can be read and copied whole.
QLabel *CDlgSetMima::NewSettingsFolderLabel()
{
    // The folder is the absolute directory of the settings file, in native separators. A relative
    // "conf/settings.ini" becomes the current folder's "conf" subfolder.
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_settingsPath).absolutePath());
    auto *label = new QLabel(m_texts[kTextSettingsFolder].arg(folder), this);
    label->setObjectName(QStringLiteral("settingsFolder"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable by keyboard only once Tab reaches it.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

QString CDlgSetMima::Entry() const
{
    return m_entry->text();
}

// Cancel in CDlgMima changes nothing. CheckPasswordChange judges the old, new and repeated texts
// against m_password, and any result but Accepted is shown as a message. A passing change is
// written to the settings file before m_password follows it.
void CDlgSetMima::ChangePassword()
{
    CDlgMima dialog(m_texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PasswordChange result = CheckPasswordChange(
        m_password, dialog.OldPassword(), dialog.NewPassword(), dialog.RepeatPassword());
    if (result != PasswordChange::Accepted) {
        ShowMessage(PasswordChangeMessageText(result));
        return;
    }
    // The new password is written as Latin-1 bytes, the same type as the stored one it replaces.
    const QByteArray password = dialog.NewPassword().toLatin1();
    TalvexError error;
    if (!UpdateStoredPassword(m_settingsPath, password, &error)) {
        // The box has room for one short sentence; the reason goes to the log.
        qWarning().noquote() << error.message;
        ShowMessage(kTextSettingsNotWritten);
        return;
    }
    // This runs only after the write succeeded, so SystemPassword keeps returning the old password
    // when writing fails.
    m_password = password;
}

// The text index is looked up in the language table and shown under the program's name with a
// single OK.
void CDlgSetMima::ShowMessage(int text)
{
    CMsgDlg::Show(this, m_texts[kTextProgramName], m_texts[kTextOk], m_texts[text]);
}

} // namespace talvex::gui
