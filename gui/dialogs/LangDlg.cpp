// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/LangDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

// Help names are built as this base, the language index and a suffix, e.g. "helptopics2.chm".
const QString kHelpBaseName = QStringLiteral("helptopics");
// The compiled help of the original installation first, then the plain page.
const QString kHelpSuffixes[] = {QStringLiteral(".chm"), QStringLiteral(".html")};

QStringList NamesInUse(const QStringList &names)
{
    // The names are cut before the first empty entry. For example, {"English","Deutsch","",…}
    // gives two items; with no empty entry the whole list is used.
    const qsizetype end = names.indexOf(QString());
    return end < 0 ? names : names.first(end);
}

} // namespace

CLangDlg::CLangDlg(const LanguageTexts &texts, const QStringList &names, int current,
                   HelpLocator locate, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_current(current), m_locate(std::move(locate)),
      m_open(&QDesktopServices::openUrl), m_names(new QComboBox(this))
{
    setWindowTitle(CommandTitle(texts[kTextLanguageCommand]));
    setAccessibleDescription(texts[kTextPurposeLanguage]);
    m_names->addItems(NamesInUse(names));
    // A current index outside the shown names falls back to the first one.
    m_names->setCurrentIndex(current >= 0 && current < m_names->count() ? current : 0);

    QDialogButtonBox *buttons = NewOkCancelButtons(this, texts);
    buttons->addButton(texts[kTextHelp], QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CLangDlg::ShowHelp);

    auto *form = new QFormLayout;
    form->addRow(CommandTitle(texts[kTextLanguageCommand]), m_names);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int CLangDlg::Selection() const
{
    // Only the leading names were added, so the combo index equals the table's column.
    return m_names->currentIndex();
}

// The help of the language in use, not of the one chosen but not yet applied.
QString CLangDlg::HelpPath() const
{
    // With m_current 1, helptopics1.chm is tried first, then helptopics1.html. The first non-empty
    // path wins.
    for (const QString &suffix : kHelpSuffixes) {
        const QString path = m_locate(kHelpBaseName + QString::number(m_current) + suffix);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void CLangDlg::ShowHelp()
{
    const QString path = HelpPath();
    // The message appears both when neither file was located and when the opener reports failure.
    if (path.isEmpty() || !m_open(QUrl::fromLocalFile(path)))
        ShowMessageBox(this, QMessageBox::Information, m_texts, m_texts[kTextProgramName],
                       m_texts[kTextHelpMissing]);
}

} // namespace talvex::gui
