// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FunSetDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/DtmfCodec.h"
#include "gui/dialogs/DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace talvex::gui {

namespace {

constexpr int kStep = 1;

// A text the check refuses never appears: the edit keeps its old text.
class CheckedTextValidator : public QValidator
{
public:
    CheckedTextValidator(bool (*accepts)(const QString &), bool emptyIsUnfinished, QObject *parent)
        : QValidator(parent), m_accepts(accepts), m_emptyIsUnfinished(emptyIsUnfinished)
    {
    }

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty() && m_emptyIsUnfinished)
            return Intermediate;
        return m_accepts(input) ? Acceptable : Invalid;
    }

private:
    bool (*m_accepts)(const QString &);
    bool m_emptyIsUnfinished;
};

QToolButton *NewArrow(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    return button;
}

} // namespace

CFunSetDlg::CFunSetDlg(const RadioData &data, QWidget *parent)
    : QDialog(parent), m_texts(data.Texts),
      m_level15(NewNumberEdit(QStringLiteral("level15"), QStringLiteral("Level 1-5"))),
      m_voxLevel(NewNumberEdit(QStringLiteral("voxLevel"), QStringLiteral("VOX level")))
{
    setWindowTitle(CommandTitle(m_texts[kTextSettingsCommand]));
    setAccessibleDescription(m_texts[kTextPurposeFunctions]);
    m_level15->setValidator(new CheckedTextValidator(IsLevel15Text, true, m_level15));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NewFunctionGroup());
    layout->addWidget(NewSignallingGroup());
    QGroupBox *vox = NewVoxGroup();
    vox->hide();
    layout->addWidget(vox);
    QWidget *hidden = NewHiddenFields();
    hidden->hide();
    layout->addWidget(hidden);
    layout->addWidget(NewOkCancelButtons(this, m_texts));

    Show(LoadFunSettings(data));
}

void CFunSetDlg::accept()
{
    FunSettings values;
    if (!Read(values))
        return;
    m_values = values;
    QDialog::accept();
}

// The left column holds the level, timer and three-way lists, the right one
// the noise lists; Tab goes down the left column first.
QGroupBox *CFunSetDlg::NewFunctionGroup()
{
    auto *group = new QGroupBox(QStringLiteral("FUN"), this);
    auto *grid = new QGridLayout(group);
    AddLabelled(grid, 0, 0, kTextLevelLabel,
                AddList(FunList::Level, &FunSettings::level, QStringLiteral("level")));
    AddLabelled(grid, 1, 0, kTextTimerLabel,
                AddList(FunList::Timer, &FunSettings::timer, QStringLiteral("timer")));
    AddLabelled(grid, 2, 0, kTextThreeWayLabel,
                AddList(FunList::ThreeWay, &FunSettings::threeWay, QStringLiteral("threeWay")));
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
    m_dtmf = new QLineEdit(this);
    m_dtmf->setObjectName(QStringLiteral("dtmf"));
    m_dtmf->setValidator(new CheckedTextValidator(IsDtmfCodeText, false, m_dtmf));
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

QGroupBox *CFunSetDlg::NewVoxGroup()
{
    auto *group = new QGroupBox(QStringLiteral("VOX"), this);
    m_voxOn = AddCheck(&FunSettings::voxOn, QStringLiteral("VOX"), QStringLiteral("voxOn"));
    m_voxUpDown =
        NewUpDown(&FunSettings::voxLevel, kVoxLevelMin, kVoxLevelMax, m_voxLevel->accessibleName());
    m_voxDelay = AddList(FunList::VoxDelay, &FunSettings::voxDelay, QStringLiteral("voxDelay"));
    m_voxDelay->setAccessibleName(QStringLiteral("VOX delay"));
    connect(m_voxOn, &QCheckBox::toggled, this, &CFunSetDlg::ApplyEnabling);

    auto *row = new QHBoxLayout(group);
    row->addWidget(m_voxOn);
    row->addWidget(m_voxLevel);
    row->addWidget(m_voxUpDown);
    row->addWidget(m_voxDelay);
    return group;
}

// Fields of the radio that this dialog carries along without showing them.
QWidget *CFunSetDlg::NewHiddenFields()
{
    struct HiddenList
    {
        FunList list;
        int FunSettings::*field;
        const char *name;
        const char *label;
    };
    struct HiddenCheck
    {
        int FunSettings::*field;
        const char *name;
        const char *label;
    };
    static constexpr HiddenList kLists[] = {
        {FunList::PromptTone, &FunSettings::promptTone, "promptTone", "Prompt tone"},
        {FunList::OnOff, &FunSettings::switch1, "switch1", "Switch 1"},
        {FunList::OnOff, &FunSettings::switch2, "switch2", "Switch 2"},
        {FunList::OnOff, &FunSettings::switch3, "switch3", "Switch 3"},
        {FunList::TwoWay, &FunSettings::twoWay, "twoWay", "Two-way choice"},
    };
    static constexpr HiddenCheck kChecks[] = {
        {&FunSettings::bitOption1, "bitOption1", "Option 1"},
        {&FunSettings::bitOption2, "bitOption2", "Option 2"},
        {&FunSettings::bitOption3, "bitOption3", "Option 3"},
        {&FunSettings::flag1, "flag1", "Flag 1"},
        {&FunSettings::flag2, "flag2", "Flag 2"},
    };

    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    for (const HiddenList &list : kLists) {
        QComboBox *box = AddList(list.list, list.field, QString::fromLatin1(list.name));
        box->setAccessibleName(QString::fromLatin1(list.label));
        grid->addWidget(box, grid->rowCount(), 0);
    }
    for (const HiddenCheck &check : kChecks) {
        grid->addWidget(AddCheck(check.field, QString::fromLatin1(check.label),
                                 QString::fromLatin1(check.name)),
                        grid->rowCount(), 0);
    }
    m_levelEnable = AddCheck(&FunSettings::levelEnable, m_level15->accessibleName(),
                             QStringLiteral("levelEnable"));
    connect(m_levelEnable, &QCheckBox::toggled, this, &CFunSetDlg::ApplyEnabling);
    const int row = grid->rowCount();
    grid->addWidget(m_levelEnable, row, 0);
    grid->addWidget(m_level15, row, 1);
    grid->addWidget(
        NewUpDown(&FunSettings::level15, kLevel15Min, kLevel15Max, m_level15->accessibleName()),
        row, 2);
    return fields;
}

QComboBox *CFunSetDlg::AddList(FunList list, int FunSettings::*field, const QString &name)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems(FunListEntries(list, m_texts));
    m_lists.push_back({field, box});
    return box;
}

QCheckBox *CFunSetDlg::AddCheck(int FunSettings::*field, const QString &text, const QString &name)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    m_checks.push_back({field, box});
    return box;
}

QLineEdit *CFunSetDlg::NewNumberEdit(const QString &name, const QString &accessibleName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// Two arrows that step a number field; only the direction of a press counts.
QWidget *CFunSetDlg::NewUpDown(int FunSettings::*field, int min, int max, const QString &name)
{
    auto *upDown = new QWidget(this);
    QToolButton *up = NewArrow(Qt::UpArrow, name + QStringLiteral(" up"), upDown);
    QToolButton *down = NewArrow(Qt::DownArrow, name + QStringLiteral(" down"), upDown);
    connect(up, &QToolButton::clicked, this, [=, this] { Step(field, min, max, true); });
    connect(down, &QToolButton::clicked, this, [=, this] { Step(field, min, max, false); });
    auto *column = new QVBoxLayout(upDown);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up);
    column->addWidget(down);
    return upDown;
}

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
    for (const CheckField &check : m_checks)
        check.box->setChecked(values.*check.field != 0);
    m_dtmf->setMaxLength(kDtmfDigits);
    m_dtmf->setText(values.dtmf);
    m_level15->setText(QString::number(values.level15));
    m_voxLevel->setText(QString::number(values.voxLevel));
    ApplyEnabling();
}

bool CFunSetDlg::Read(FunSettings &values)
{
    for (const ListField &list : m_lists)
        values.*list.field = list.box->currentIndex();
    for (const CheckField &check : m_checks)
        values.*check.field = check.box->isChecked() ? 1 : 0;
    values.dtmf = m_dtmf->text();
    const FunFieldError error = ReadNumberFields(m_level15->text(), m_voxLevel->text(), values);
    if (error == FunFieldError::None)
        return true;
    const QString message =
        error == FunFieldError::VoxLevelOutOfRange
            ? m_texts[kTextEnterIntegerRange].arg(kVoxLevelMin).arg(kVoxLevelMax)
            : m_texts[kTextEnterInteger];
    ShowMessageBox(this, QMessageBox::Warning, m_texts, windowTitle(), message);
    (error == FunFieldError::Level15NotInteger ? m_level15 : m_voxLevel)->setFocus();
    return false;
}

void CFunSetDlg::Step(int FunSettings::*field, int min, int max, bool up)
{
    FunSettings values;
    if (!Read(values))
        return;
    values.*field = StepValue(values.*field, min, max, kStep, up);
    m_level15->setText(QString::number(values.level15));
    m_voxLevel->setText(QString::number(values.voxLevel));
}

void CFunSetDlg::ApplyEnabling()
{
    const bool vox = m_voxOn->isChecked();
    m_voxLevel->setEnabled(vox);
    m_voxUpDown->setEnabled(vox);
    m_voxDelay->setEnabled(vox);
    m_level15->setEnabled(m_levelEnable->isChecked());
}

} // namespace talvex::gui
