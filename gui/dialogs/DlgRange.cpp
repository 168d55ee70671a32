// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DlgRange.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// Starting values of the two limit boxes; a new range is taken from whatever they hold when Add is
// pressed.
constexpr int kDefaultLow = 400;
constexpr int kDefaultHigh = 480;
// The unit is only drawn after the number; value() still returns the plain integer.
const QString kUnitSuffix = QStringLiteral(" MHz");

QSpinBox *NewLimitBox(int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The range is set before the value, so a starting value outside the file's limits is clamped
    // into them.
    box->setRange(UserRangeFile::kMinLimit, UserRangeFile::kMaxLimit);
    box->setValue(value);
    box->setSuffix(kUnitSuffix);
    return box;
}

QLabel *NewBuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The members are built in the order the header declares them: the file object comes before
// m_contents, which LoadOrCreate then fills. ShowRanges runs whether or not loading succeeded,
// using whatever the load left in m_contents.
CDlgRange::CDlgRange(const LanguageTexts &texts, const QString &rangeFile, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_file(rangeFile), m_ranges(new QComboBox(this)),
      m_low(NewLimitBox(kDefaultLow, this)), m_high(NewLimitBox(kDefaultHigh, this))
{
    setWindowTitle(texts[kTextTitleOther]);
    setAccessibleDescription(texts[kTextPurposeRanges]);
    m_low->setObjectName(QStringLiteral("lowerLimit"));
    m_high->setObjectName(QStringLiteral("upperLimit"));
    m_ranges->setEditable(true);
    // The list mirrors the file; typing a range only chooses it.
    m_ranges->setInsertPolicy(QComboBox::NoInsert);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(NewRangeGrid());
    layout->addWidget(NewOkCancelButtons(this, texts));

    // A failure is told once the dialog is on screen, not while it is built.
    if (!m_file.LoadOrCreate(m_contents, &m_loadError))
        QTimer::singleShot(0, this, &CDlgRange::ShowLoadError);
    ShowRanges(m_contents.selected);
}

// Delete beside the list, Add beside the limits it takes; Tab follows
// the rows.
QGridLayout *CDlgRange::NewRangeGrid()
{
    auto *remove = new QPushButton(m_texts[kTextDelete], this);
    auto *add = new QPushButton(m_texts[kTextAdd], this);
    connect(remove, &QPushButton::clicked, this, &CDlgRange::DeleteRange);
    connect(add, &QPushButton::clicked, this, &CDlgRange::AddRange);
    // Tab runs in the grid's reading order: list, Delete, lower limit, upper limit, Add.
    setTabOrder(m_ranges, remove);
    setTabOrder(remove, m_low);
    setTabOrder(m_low, m_high);
    setTabOrder(m_high, add);

    auto *grid = new QGridLayout;
    grid->addWidget(NewBuddyLabel(m_texts[kTextRanges], m_ranges, this), 0, 0);
    // The list spans columns 1 to 3, so its right edge lines up with the upper limit and both
    // buttons share column 4.
    grid->addWidget(m_ranges, 0, 1, 1, 3);
    grid->addWidget(remove, 0, 4);
    grid->addWidget(NewBuddyLabel(m_texts[kTextFrom], m_low, this), 1, 0);
    grid->addWidget(m_low, 1, 1);
    grid->addWidget(NewBuddyLabel(m_texts[kTextTo], m_high, this), 1, 2);
    grid->addWidget(m_high, 1, 3);
    grid->addWidget(add, 1, 4);
    return grid;
}

// Passes the combo's text, which may be typed rather than picked, to Select. On failure the dialog
// stays open, and ShowFileError warns only when Select gave a message.
void CDlgRange::accept()
{
    TalvexError error;
    if (!m_file.Select(m_ranges->currentText(), &error)) {
        ShowFileError(error);
        return;
    }
    QDialog::accept();
}

// The changes work on a copy, so that list and file stay alike when
// writing fails.
void CDlgRange::AddRange()
{
    UserRangeFile::Contents changed = m_contents;
    TalvexError error;
    // Add works on the copy. m_contents is replaced only once the file has been written.
    if (!m_file.Add(m_low->value(), m_high->value(), changed, &error)) {
        ShowFileError(error);
        return;
    }
    m_contents = changed;
    // Refilling the list keeps the text the user had chosen or typed, rather than jumping to the
    // file's selection.
    ShowRanges(m_ranges->currentText());
}

void CDlgRange::DeleteRange()
{
    UserRangeFile::Contents changed = m_contents;
    TalvexError error;
    if (!m_file.Delete(m_ranges->currentIndex(), changed, &error)) {
        ShowFileError(error);
        return;
    }
    m_contents = changed;
    // After a delete the removed entry may have been the one shown, so the list shows the file's
    // selected range instead.
    ShowRanges(m_contents.selected);
}

// Clears and refills the list from m_contents. A text found in the list is selected by index. Any
// other text, say "430-440" with only "400-480" listed, is only put in the edit field, and the
// first entry stays current underneath.
void CDlgRange::ShowRanges(const QString &current)
{
    m_ranges->clear();
    m_ranges->addItems(m_contents.ranges);
    const int index = m_ranges->findText(current);
    if (index >= 0)
        m_ranges->setCurrentIndex(index);
    else
        m_ranges->setEditText(current);
}

// Runs from the zero-delay timer set in the constructor, so the warning appears over a dialog that
// is already shown.
void CDlgRange::ShowLoadError()
{
    ShowFileError(m_loadError);
}

// Operations that had nothing to do fail without a message.
void CDlgRange::ShowFileError(const TalvexError &error)
{
    // An error without a message means there was nothing to report, so no box is shown.
    if (error.message.isEmpty())
        return;
    ShowMessageBox(this, QMessageBox::Warning, m_texts, m_texts[kTextProgramName],
                   m_texts[kTextFileNotSaved], error.message);
}

} // namespace talvex::gui
