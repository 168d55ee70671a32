// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/AboutDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr int kTextLines[] = {79, 80, 81};
constexpr int kIconSize = 48;

QLabel *NewIconLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    label->setAlignment(Qt::AlignTop);
    return label;
}

} // namespace

AboutDlg::AboutDlg(const LanguageTexts &texts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(CommandTitle(texts[kTextAboutTitle]));
    setAccessibleDescription(texts[kTextPurposeAbout]);

    auto *lines = new QVBoxLayout;
    for (int text : kTextLines) {
        auto *label = new QLabel(texts[text], this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(NewIconLabel(this));
    row->addLayout(lines);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(NewOkButtons(this, texts));
}

} // namespace talvex::gui
