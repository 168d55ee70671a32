// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FunSetDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/DtmfCodec.h"
#include "gui/dialogs/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>

namespace talvex::gui {

namespace {

// A text the check refuses never appears: the edit keeps its old text.
class CheckedTextValidator : public QValidator
{
public:
    // The check is a plain function pointer. The edit given as parent owns the validator, so it is
    // deleted along with that edit.
    CheckedTextValidator(bool (*accepts)(const QString &), QObject *parent)
        : QValidator(parent), m_accepts(accepts)
    {
    }

    // The cursor position is ignored. There is no Intermediate state, so each text the user's
    // keystroke would produce must pass the check on its own, or the keystroke is dropped.
    State validate(QString &input, int &) const override
    {
        return m_accepts(input) ? Acceptable : Invalid;
    }

private:
    bool (*m_accepts)(const QString &);
};

} // namespace

// m_values is filled from the record before any widget exists. The constructor then builds both
// groups and only afterwards calls Show, so every list has been registered by then.
CFunSetDlg::CFunSetDlg(const RadioData &data, const LanguageTexts &texts, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_values(LoadFunSettings(data))
{
    setWindowTitle(CommandTitle(m_texts[kTextSettingsCommand]));
    setAccessibleDescription(m_texts[kTextPurposeFunctions]);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NewFunctionGroup());
    layout->addWidget(NewSignallingGroup());
    layout->addWidget(NewOkCancelButtons(this, m_texts));

    // Show walks m_lists and uses m_dtmf, so it has to run after both groups are built.
    Show(m_values);
}

// The fields the dialog does not show keep what was loaded.
void CFunSetDlg::accept()
{
    // Each combo's index is written back through its member pointer, so a setting's stored value
    // is its position in the FunListEntries list.
    for (const ListField &list : m_lists)
        m_values.*list.field = list.box->currentIndex();
    m_values.dtmf = m_dtmf->text();
    QDialog::accept();
}

// The left column holds the level, timer and three-way lists, the right one
// the noise lists; Tab goes down the left column first.
QGroupBox *CFunSetDlg::NewFunctionGroup()
{
    // The group titles are fixed literals, not texts from the language table.
    auto *group = new QGroupBox(QStringLiteral("FUN"), this);
    auto *grid = new QGridLayout(group);
    AddLabelled(grid, 0, 0, kTextLevelLabel,
                AddList(FunList::Level, &FunSettings::level, QStringLiteral("level")));
    AddLabelled(grid, 1, 0, kTextTimerLabel,
                AddList(FunList::Timer, &FunSettings::timer, QStringLiteral("timer")));
    AddLabelled(grid, 2, 0, kTextThreeWayLabel,
                AddList(FunList::ThreeWay, &FunSettings::threeWay, QStringLiteral("threeWay")));
    // Repeal and detect both use the NoiseTime entries, so their two combos offer the same
    // choices.
    AddLabelled(
        grid, 0, 2, kTextNoiseRepealLabel,
        AddList(FunList::NoiseTime, &FunSettings::noiseRepeal, QStringLiteral("noiseRepeal")));
    AddLabelled(
        grid, 1, 2, kTextNoiseDetectLabel,
        AddList(FunList::NoiseTime, &FunSettings::noiseDetect, QStringLiteral("noiseDetect")));
    AddLabelled(grid, 2, 2, kTextNoiseSwitchLabel,
                AddList(FunList::OnOff, &FunSettings::noiseSwitch, QStringLiteral("noiseSwitch")));
    return group;
}

QGroupBox *CFunSetDlg::NewSignallingGroup()
{
    auto *group = new QGroupBox(QStringLiteral("PTT"), this);
    // m_dtmf is created before the PTT group's lists, so it comes first in that group's creation
    // order.
    m_dtmf = new QLineEdit(this);
    m_dtmf->setObjectName(QStringLiteral("dtmf"));
    m_dtmf->setValidator(new CheckedTextValidator(IsDtmfCodeText, m_dtmf));
    auto *form = new QFormLayout(group);
    form->addRow(QString::fromLatin1(kDtmfCodeLabel), m_dtmf);
    form->addRow(QStringLiteral("PTT"),
                 AddList(FunList::PttMode, &FunSettings::pttMode, QStringLiteral("pttMode")));
    form->addRow(
        m_texts[kTextPreCarrierLabel],
        AddList(FunList::PreCarrier, &FunSettings::preCarrier, QStringLiteral("preCarrier")));
    form->addRow(QStringLiteral("1750"),
                 AddList(FunList::OnOff, &FunSettings::tone1750, QStringLiteral("tone1750")));
    return group;
}

// Registration order is the order Show and accept walk. One list kind can back several fields, as
// OnOff does for the noise switch and 1750.
QComboBox *CFunSetDlg::AddList(FunList list, int FunSettings::*field, const QString &name)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems(FunListEntries(list, m_texts));
    m_lists.push_back({field, box});
    return box;
}

// `text` is an index into m_texts. The label at `column` gets the control as its buddy, and the
// control goes in `column + 1`.
void CFunSetDlg::AddLabelled(QGridLayout *grid, int row, int column, int text, QWidget *control)
{
    auto *label = new QLabel(m_texts[text], this);
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1);
}

void CFunSetDlg::Show(const FunSettings &values)
{
    for (const ListField &list : m_lists)
        list.box->setCurrentIndex(values.*list.field);
    // The length limit is set before the text, so a loaded code longer than kDtmfDigits is cut to
    // that length. setText does not consult the validator.
    m_dtmf->setMaxLength(kDtmfDigits);
    m_dtmf->setText(values.dtmf);
}

} // namespace talvex::gui
