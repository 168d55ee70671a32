// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/AboutDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "app/ProgramInfo.h"
#include "data/PrintableText.h"
#include "gui/dialogs/DialogParts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr int kNameText = 79;
constexpr int kPurposeText = 80;
constexpr int kCopyrightText = 81;
// Side in pixels of the square pixmap taken from the window icon, so a 48 gives a 48 by 48
// picture.
constexpr int kIconSize = 48;
// Lines wrap beyond this many average characters, so that a long folder
// does not widen the box past the screen, nor a short box squeeze a path.
constexpr int kLineCharacters = 56;

// The application's window icon, aligned to the top so that it stays beside the first line however
// tall the column of lines grows.
QLabel *NewIconLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// One line of the box: wrapped, selectable, and in the Tab order.
QLabel *NewLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text, so that a path or language text holding '<' or '&' is shown as written and not
    // taken as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The minimum width follows the font. With an average character 7 pixels wide, every line is
    // at least 7 × 56 = 392 pixels wide, and longer text wraps onto further lines.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kLineCharacters);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

QStringList AboutLines(const LanguageTexts &texts, const DataFolders &folders)
{
    // The settings folder is given native separators before ShownPath, so a Windows user sees
    // backslashes. The searched folders get the same separators, without ShownPath.
    const QString settings = ShownPath(QDir::toNativeSeparators(folders.SettingsFolder()));
    return {texts[kNameText],
            texts[kTextAboutVersion].arg(QString::fromLatin1(kProgramVersion)),
            texts[kPurposeText],
            texts[kCopyrightText],
            texts[kTextAboutLicence],
            texts[kTextAboutNoWarranty],
            texts[kTextSettingsFolder].arg(settings),
            texts[kTextAboutDataFolders].arg(QDir::toNativeSeparators(folders.Searched()))};
}

} // namespace

AboutDlg::AboutDlg(const LanguageTexts &texts, const DataFolders &folders, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(CommandTitle(texts[kTextAboutTitle]));
    setAccessibleDescription(texts[kTextPurposeAbout]);

    // The text lines stack in one column, which sits to the right of the icon in a single row
    // above the buttons.
    auto *lines = new QVBoxLayout;
    for (const QString &text : AboutLines(texts, folders))
        lines->addWidget(NewLine(text, this));
    auto *row = new QHBoxLayout;
    row->addWidget(NewIconLabel(this));
    row->addLayout(lines);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // NewOkButtons gives one OK, which is the default button and is wired to accept and reject, so
    // it ends the box either way.
    QDialogButtonBox *buttons = NewOkButtons(this, texts);
    layout->addWidget(buttons);
    // The box opens on OK; Tab then reads the lines one by one.
    buttons->buttons().constFirst()->setFocus();
}

} // namespace talvex::gui
