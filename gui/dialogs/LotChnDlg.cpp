// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/LotChnDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/OptionCodec.h"
#include "channels/ToneCodec.h"
#include "gui/DigitEdit.h"
#include "gui/dialogs/DialogParts.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace talvex::gui {

namespace {

// Label and control pairs per row of the upper grid.
constexpr int kPairsPerRow = 2;

// The buddy lets the label's mnemonic move focus to its control.
QLabel *NewBuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

CDigitEdit *NewFreqEdit(const char *name, QWidget *parent)
{
    auto *edit = new CDigitEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// A from/to channel number: a digits-only edit whose arrows count by the
// batch spin rule, which keeps the number within the channels.
class ChannelNumberBox : public QAbstractSpinBox
{
public:
    // The spin box takes ownership of the digit edit and uses it as its text field.
    ChannelNumberBox(const char *name, QWidget *parent) : QAbstractSpinBox(parent)
    {
        setObjectName(QLatin1String(name));
        setLineEdit(new CDigitEdit(this));
    }

    // The number is parsed from the text on each call; nothing is cached.
    int Number() const { return ReadChannelNumber(text()); }
    void SetNumber(int number) { lineEdit()->setText(QString::number(number)); }

    // Qt's up arrow steps by +1, where the spin control's delta is negative.
    void stepBy(int steps) override
    {
        // Steps are applied one at a time, each from the previous result, so the rule's hold at
        // the ends applies per step. With steps = 3, SpinChannelNumber runs three times with -1.
        int number = Number();
        for (int step = 0; step < qAbs(steps); ++step)
            number = SpinChannelNumber(number, steps > 0 ? -1 : 1);
        SetNumber(number);
    }

protected:
    // The rule itself holds the number at the ends.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Members are initialized in declaration order, which is also the creation order that Tab follows.
// m_texts is declared first, and NewChoices reads it when building m_range and m_direction.
CLotChnDlg::CLotChnDlg(const LanguageTexts &texts, QWidget *parent)
    : QDialog(parent), m_texts(texts), m_rxFreq(NewFreqEdit("rxFreq", this)),
      m_txFreq(NewFreqEdit("txFreq", this)),
      m_rxTone(NewList(ToneListTexts(texts[kTextToneOff]), "rxTone")),
      m_txTone(NewList(ToneListTexts(texts[kTextToneOff]), "txTone")),
      m_option5(NewList(FillOptionList(5, texts), "option5")),
      m_option6(NewList(FillOptionList(6, texts), "option6")),
      m_option7(NewList(FillOptionList(7, texts), "option7")),
      m_option8(NewList(FillOptionList(8, texts), "option8")),
      m_option10(NewList(FillOptionList(10, texts), "option10")),
      m_option9(new QCheckBox(texts[kTextBusyLockout], this)),
      m_step(NewList(BatchStepTexts(), "step")), m_range(NewChoices(kTextAllChannels, kTextFromTo)),
      m_from(new ChannelNumberBox("fromChannel", this)),
      m_to(new ChannelNumberBox("toChannel", this)),
      m_direction(NewChoices(kTextUpwards, kTextDownwards))
{
    setWindowTitle(CommandTitle(texts[kTextBatchCommand]));
    setAccessibleDescription(texts[kTextPurposeBatch]);
    // The checkbox is created inline, so its object name is set here rather than through a helper.
    m_option9->setObjectName(QStringLiteral("option9"));
    LayOut();
    // The defaults are shown before idToggled is connected, so ShowRequest enables the channel
    // numbers itself.
    ShowRequest(DefaultBatchFill(texts));
    // The dialog opens on the start frequency: typing replaces it, as it
    // would after Tab.
    m_rxFreq->selectAll();
    // idToggled fires for both the button turned off and the one turned on. EnableChannelNumbers
    // reads checkedId, so either call gives the same result.
    connect(m_range, &QButtonGroup::idToggled, this, &CLotChnDlg::EnableChannelNumbers);
}

void CLotChnDlg::accept()
{
    // QDialog::accept is not called, so the dialog stays open. Each OK builds a fresh request from
    // the current fields.
    emit FillRequested(Request());
}

void CLotChnDlg::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter count.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton *>(focusWidget())) {
        // Focus moves to the next control in Tab order, which is the members' declaration order.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

QComboBox *CLotChnDlg::NewList(const QStringList &items, const char *name)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    return list;
}

// Two radio buttons, ids 0 and 1, the way the request counts its choices.
QButtonGroup *CLotChnDlg::NewChoices(int firstText, int secondText)
{
    // The button ids are the values the request's range and direction enums take, as Request and
    // ShowRequest cast them.
    auto *group = new QButtonGroup(this);
    group->addButton(new QRadioButton(m_texts[firstText], this), 0);
    group->addButton(new QRadioButton(m_texts[secondText], this), 1);
    return group;
}

void CLotChnDlg::LayOut()
{
    const std::vector<std::pair<int, QWidget *>> pairs = {
        {kTextRxFreq, m_rxFreq}, {kTextTxFreq, m_txFreq},     {kTextRxTone, m_rxTone},
        {kTextTxTone, m_txTone}, {kTextBandwidth, m_option5}, {kTextPower, m_option6},
        {kTextScan, m_option7},  {kTextPttId, m_option8},     {kTextScanResume, m_option10},
    };
    auto *fields = new QGridLayout;
    // There are nine pairs, two per row. The row is index / 2 and the column is 2 × (index % 2).
    // Bandwidth, index 4, lands at row 2, column 0; scan resume, index 8, lands at row 4, column
    // 0.
    for (int index = 0; index < int(pairs.size()); ++index) {
        const int row = index / kPairsPerRow;
        const int column = 2 * (index % kPairsPerRow);
        const auto &[text, control] = pairs[index];
        fields->addWidget(NewBuddyLabel(m_texts[text], control, this), row, column);
        fields->addWidget(control, row, column + 1);
    }
    // 9 / 2 = 4, the row holding scan resume in columns 0–1. The busy-lockout box fills columns
    // 2–3 of that row, and the step goes on row 5.
    const int lastRow = int(pairs.size()) / kPairsPerRow;
    fields->addWidget(m_option9, lastRow, 2, 1, 2);
    fields->addWidget(NewBuddyLabel(m_texts[kTextStep], m_step, this), lastRow + 1, 0);
    fields->addWidget(m_step, lastRow + 1, 1);

    auto *choices = new QGridLayout;
    choices->addWidget(m_range->button(0), 0, 0);
    choices->addWidget(m_range->button(1), 0, 1);
    choices->addWidget(NewBuddyLabel(m_texts[kTextFrom], m_from, this), 0, 2);
    choices->addWidget(m_from, 0, 3);
    choices->addWidget(NewBuddyLabel(m_texts[kTextTo], m_to, this), 0, 4);
    choices->addWidget(m_to, 0, 5);
    choices->addWidget(m_direction->button(0), 1, 0);
    choices->addWidget(m_direction->button(1), 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(choices);
    layout->addWidget(NewOkCancelButtons(this, m_texts));
}

void CLotChnDlg::ShowRequest(const BatchFillRequest &request)
{
    m_rxFreq->setText(request.rxFreq);
    m_txFreq->setText(request.txFreq);
    // On these non-editable combos setCurrentText selects only a matching entry; a text not in the
    // list leaves the current choice unchanged.
    m_rxTone->setCurrentText(request.rxTone);
    m_txTone->setCurrentText(request.txTone);
    m_option5->setCurrentText(request.option5);
    m_option6->setCurrentText(request.option6);
    m_option7->setCurrentText(request.option7);
    m_option8->setCurrentText(request.option8);
    m_option10->setCurrentText(request.option10);
    m_option9->setChecked(request.option9Checked);
    m_step->setCurrentText(request.step);
    // The enum value is used directly as a button id from NewChoices.
    m_range->button(int(request.range))->setChecked(true);
    m_from->SetNumber(request.fromChannel);
    m_to->SetNumber(request.toChannel);
    m_direction->button(int(request.direction))->setChecked(true);
    // This is called explicitly because the toggle signal is not yet connected when the
    // constructor shows the defaults.
    EnableChannelNumbers();
}

BatchFillRequest CLotChnDlg::Request() const
{
    BatchFillRequest request;
    request.rxFreq = m_rxFreq->text();
    request.txFreq = m_txFreq->text();
    request.rxTone = m_rxTone->currentText();
    request.txTone = m_txTone->currentText();
    request.option5 = m_option5->currentText();
    request.option6 = m_option6->currentText();
    request.option7 = m_option7->currentText();
    request.option8 = m_option8->currentText();
    request.option10 = m_option10->currentText();
    request.option9Checked = m_option9->isChecked();
    request.step = m_step->currentText();
    // After ShowRequest the exclusive group always has one button checked, so checkedId is 0 or 1.
    request.range = BatchRange(m_range->checkedId());
    // The from and to numbers are read even while disabled, whatever range is chosen.
    request.fromChannel = m_from->Number();
    request.toChannel = m_to->Number();
    request.direction = BatchDirection(m_direction->checkedId());
    return request;
}

void CLotChnDlg::EnableChannelNumbers()
{
    // The number boxes are editable only when the from/to range is chosen.
    const bool fromTo = m_range->checkedId() == int(BatchRange::FromTo);
    m_from->setEnabled(fromTo);
    m_to->setEnabled(fromTo);
}

} // namespace talvex::gui
