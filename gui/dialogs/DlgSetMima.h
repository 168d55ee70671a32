// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace talvex::gui {

// Asks for the system password that opens the system settings, and lets
// the user change it. A change is written to the settings file at once. It
// also tells where the settings are kept.
class CDlgSetMima : public QDialog
{
    Q_OBJECT

public:
    // `texts` must outlive the dialog.
    CDlgSetMima(const LanguageTexts &texts, QByteArray systemPassword, QString settingsPath,
                QWidget *parent = nullptr);

    QString Entry() const;
    // The stored password, changed when the user changed it here.
    QByteArray SystemPassword() const { return m_password; }

private:
    QLabel *NewSettingsFolderLabel();
    void ChangePassword();
    void ShowMessage(int text);

    const LanguageTexts &m_texts;
    QByteArray m_password;
    QString m_settingsPath;
    QLineEdit *m_entry;
};

} // namespace talvex::gui
