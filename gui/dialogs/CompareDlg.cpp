// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/CompareDlg.h"

#include "app/AddedTexts.h"
#include "gui/dialogs/DialogParts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// Starting size in pixels; the list scrolls when the differences do not fit.
constexpr QSize kInitialSize(560, 380);

// A lone Close button with the reject role, made the default. Both Close and Enter end the dialog
// through reject, so exec reports Rejected.
QDialogButtonBox *NewCloseButton(QDialog *dialog, const LanguageTexts &texts)
{
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(texts[kTextClose], QDialogButtonBox::RejectRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

CompareDlg::CompareDlg(const LanguageTexts &texts, const QString &fileName,
                       const QStringList &lines, QWidget *parent)
    : QDialog(parent), m_lines(new QListWidget(this))
{
    setWindowTitle(CommandTitle(texts[kTextCompareWithFile]));
    setAccessibleDescription(texts[kTextPurposeCompare]);
    // The file name is put into the heading's text, and the list takes its accessible name from
    // that finished text just below.
    auto *heading = new QLabel(texts[kTextCompareHeading].arg(fileName), this);
    heading->setWordWrap(true);
    heading->setBuddy(m_lines);
    // A screen reader names the list after its heading, which says which
    // side is old and which new.
    m_lines->setAccessibleName(heading->text());
    m_lines->addItems(lines);
    // The first line is made current, so focus arriving in the list lands on a line that a screen
    // reader can read.
    m_lines->setCurrentRow(0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_lines);
    layout->addWidget(NewCloseButton(this, texts));
    resize(kInitialSize);
    m_lines->setFocus();
}

// Rebuilds the lines from the list widget, row by row from the top, so it returns what the dialog
// shows.
QStringList CompareDlg::Lines() const
{
    QStringList lines;
    for (int row = 0; row < m_lines->count(); ++row)
        lines.append(m_lines->item(row)->text());
    return lines;
}

} // namespace talvex::gui
