// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

namespace talvex::gui {

// A short message painted in a brush font above one button, the program's
// own message box.
class CMsgDlg : public QDialog
{
    Q_OBJECT

public:
    CMsgDlg(const QString &title, const QString &buttonText, const QString &message,
            QWidget *parent = nullptr);

    // Shows the message and waits until it is closed.
    static void Show(QWidget *parent, const QString &title, const QString &button,
                     const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_message;
    QFont m_font;
};

// The family the message is painted in, chosen from the installed families;
// empty when none of the wanted ones is installed (the default font then).
QString MessageFontFamily(const QStringList &installed);
// The font a message is painted in: the wanted family at the message's size.
QFont MessageFont(const QString &message);
// Longer messages get a smaller font so that they still fit.
qreal MessagePointSize(const QString &message);
// A message is painted in one line when its centred line starts inside the
// window (`centredX` ≥ 0) or when it is too short to split.
bool IsOneLineMessage(const QString &message, int centredX);
// Where a two-line message is split: the second line starts at this index.
int MessageSplitPosition(const QString &message);

} // namespace talvex::gui
