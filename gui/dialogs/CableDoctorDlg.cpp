// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/CableDoctorDlg.h"

#include "app/AddedTexts.h"
#include "app/DataFolders.h"
#include "app/OriginalTexts.h"
#include "cable/CableDoctor.h"
#include "cable/CableTexts.h"
#include "gui/dialogs/DialogParts.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// Starting size in pixels. The user may still resize the dialog, and the report scrolls inside it.
constexpr QSize kInitialSize(720, 480);

} // namespace

// The examine function is kept, so that each Refresh can call it again. It is first called from
// this constructor, so the report is filled before the dialog is shown.
CableDoctorDlg::CableDoctorDlg(const LanguageTexts &texts, Examine examine, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_examine(std::move(examine)),
      m_report(new QPlainTextEdit(this))
{
    setWindowTitle(CommandTitle(texts[kTextCheckCable]));
    setAccessibleDescription(texts[kTextPurposeCable]);
    auto *heading = new QLabel(texts[kTextCableReport], this);
    // The heading's buddy is the report, so the heading's mnemonic moves focus into the text.
    heading->setBuddy(m_report);
    m_report->setObjectName(QStringLiteral("cableReport"));
    m_report->setAccessibleName(texts[kTextCableReport]);
    m_report->setReadOnly(true);
    // Read-only text still takes the keyboard, so that it can be selected
    // and copied without a mouse.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A fixed-width system font gives every character the same width, so text laid out with spaces
    // keeps its columns.
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *refresh = buttons->addButton(texts[kTextRefresh], QDialogButtonBox::ActionRole);
    refresh->setObjectName(QStringLiteral("refresh"));
    // Without auto-default, Refresh does not become the default button while it has focus. Enter
    // therefore stays with Close.
    refresh->setAutoDefault(false);
    buttons->addButton(texts[kTextClose], QDialogButtonBox::RejectRole)->setDefault(true);
    connect(refresh, &QPushButton::clicked, this, &CableDoctorDlg::Refresh);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_report);
    layout->addWidget(buttons);
    resize(kInitialSize);
    // Refresh runs before the focus is set, so the keyboard lands in a report that already holds
    // text.
    Refresh();
    m_report->setFocus();
}

// The text as last set by Refresh, not a new examination.
QString CableDoctorDlg::ReportText() const
{
    return m_report->toPlainText();
}

void CableDoctorDlg::Refresh()
{
    // Each Refresh examines the cables anew, turns the report into lines with the language texts
    // and joins them with newlines. It then replaces the whole text, so an earlier selection is
    // lost.
    m_report->setPlainText(CableReportLines(m_examine(), m_texts).join(u'\n'));
}

// The ports folders are read once, as the dialog opens, and captured by value. Every Refresh then
// examines the system's cables against those same folders. exec blocks until the user closes the
// dialog.
void ShowCableDoctor(const LanguageTexts &texts, QWidget *parent)
{
    const QStringList portsFolders = DataFolders::ForProgram().PortsFolders();
    CableDoctorDlg dialog(
        texts, [portsFolders] { return ExamineCables(CableSources::System(portsFolders)); },
        parent);
    dialog.exec();
}

} // namespace talvex::gui
