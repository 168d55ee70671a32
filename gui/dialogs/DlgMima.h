// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QDialog>

class QLineEdit;

namespace talvex::gui {

// Asks for the old system password and the new one twice.
class CDlgMima : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgMima(const LanguageTexts &texts, QWidget *parent = nullptr);

    QString OldPassword() const;
    QString NewPassword() const;
    QString RepeatPassword() const;

private:
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_repeat;
};

} // namespace talvex::gui
