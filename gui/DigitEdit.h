// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace talvex::gui {

// An edit for frequencies and numbers: it takes the digits and "." only.
// Any other character typed is dropped with the system's beep, and pasted
// text loses every other character, so nothing else can get in.
class CDigitEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CDigitEdit(QWidget *parent = nullptr);

    static bool IsAccepted(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }
    // Sets a text as it is, past the filter, as the table does when a key
    // other than a digit opens the editor.
    void SetRawText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace talvex::gui
