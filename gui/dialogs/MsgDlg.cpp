// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/MsgDlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// Families are tried in this order, and the first one found among the installed families wins, so
// an earlier entry takes precedence over any later one.
const QStringList kWantedFamilies = {
    QStringLiteral("华文正楷"),
    QStringLiteral("STKaiti"),
    QStringLiteral("KaiTi"),
    QStringLiteral("AR PL UKai CN"),
    QStringLiteral("AR PL UKai TW"),
    QStringLiteral("Noto Serif CJK SC"),
    QStringLiteral("Noto Sans CJK SC"),
};

// The dialog is fixed at this size, and each painted line is centred against its width.
constexpr QSize kClientSize(300, 110);
constexpr QColor kBackground(212, 208, 200);
constexpr QColor kTextColour(10, 10, 10);

// Sizes are chosen by character count: up to 12 characters get 19 points, 13 to 25 get 16, and 26
// or more get 12.
constexpr qreal kLargePoints = 19.0;
constexpr qreal kMediumPoints = 16.0;
constexpr qreal kSmallPoints = 12.0;
constexpr int kLargeUpTo = 12; // characters
constexpr int kMediumUpTo = 25;

// Tops of the painted lines; the first line of two starts at the left edge.
constexpr int kOneLineY = 28;
constexpr int kFirstLineX = 1;
constexpr int kFirstLineY = 16;
constexpr int kSecondLineY = 40;

// Messages shorter than 24 characters stay on one line even when they overflow the window.
constexpr int kShortestSplit = 24; // characters
constexpr int kDefaultSplit = 23;

// Returns false past the end of the text, so short messages can be probed at the split indices
// without reading out of range.
bool IsSpaceAt(const QString &text, int index)
{
    return index < text.size() && text[index] == u' ';
}

} // namespace

QString MessageFontFamily(const QStringList &installed)
{
    for (const QString &family : kWantedFamilies) {
        if (installed.contains(family))
            return family;
    }
    return {};
}

// The installed families are queried each time a dialog is built. With none of the wanted families
// installed, the default QFont is used at the chosen size.
QFont MessageFont(const QString &message)
{
    const QString family = MessageFontFamily(QFontDatabase::families());
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPointSizeF(MessagePointSize(message));
    return font;
}

// A 25-character message is not over 25 but is over 12, so it gets 16 points; a 26-character one
// gets 12.
qreal MessagePointSize(const QString &message)
{
    if (message.size() > kMediumUpTo)
        return kSmallPoints;
    return message.size() > kLargeUpTo ? kMediumPoints : kLargePoints;
}

bool IsOneLineMessage(const QString &message, int centredX)
{
    return centredX >= 0 || message.size() < kShortestSplit;
}

// With a space at index 22, the result is 22 and the second line starts with that space. With a
// space at 23, the result is 24, and at 24 it is 25. Only these three indices are checked;
// otherwise the cut falls at 23, even inside a word.
int MessageSplitPosition(const QString &message)
{
    // A space just before the usual split starts the second line; one at it
    // or just after it ends the first line, so that words stay whole.
    if (IsSpaceAt(message, kDefaultSplit - 1))
        return kDefaultSplit - 1;
    if (IsSpaceAt(message, kDefaultSplit))
        return kDefaultSplit + 1;
    if (IsSpaceAt(message, kDefaultSplit + 1))
        return kDefaultSplit + 2;
    return kDefaultSplit;
}

// The font is chosen once, from the message, and paintEvent reuses it.
CMsgDlg::CMsgDlg(const QString &title, const QString &buttonText, const QString &message,
                 QWidget *parent)
    : QDialog(parent), m_message(message), m_font(MessageFont(message))
{
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(message);
    setFixedSize(kClientSize);

    // As the default button, Enter closes the dialog through accept.
    auto *button = new QPushButton(buttonText, this);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);

    // Stretches on both sides centre the button. The stretch above it in the vertical layout
    // pushes it to the bottom, leaving the top free for the painted text.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
}

// The dialog lives on the stack, and exec blocks until it is closed.
void CMsgDlg::Show(QWidget *parent, const QString &title, const QString &button,
                   const QString &message)
{
    CMsgDlg dialog(title, button, message, parent);
    dialog.exec();
}

void CMsgDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(kTextColour);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    // This uses integer division, and the result is negative when the text is wider than the
    // window.
    const auto centredX = [&](const QString &text) {
        return (width() - metrics.horizontalAdvance(text)) / 2;
    };
    // drawText places text by its baseline, so the ascent is added to turn each line's top into a
    // baseline.
    const auto drawLine = [&](int x, int top, const QString &text) {
        painter.drawText(x, top + metrics.ascent(), text);
    };

    const int x = centredX(m_message);
    if (IsOneLineMessage(m_message, x)) {
        drawLine(x, kOneLineY, m_message);
        return;
    }
    // The first line is drawn at the left edge rather than centred. The rest is centred, which can
    // still give a negative x when it is too wide.
    const int split = MessageSplitPosition(m_message);
    const QString rest = m_message.mid(split);
    drawLine(kFirstLineX, kFirstLineY, m_message.left(split));
    drawLine(centredX(rest), kSecondLineY, rest);
}

} // namespace talvex::gui
