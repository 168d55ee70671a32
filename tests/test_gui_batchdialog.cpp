// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/LotChnDlg.h"
#include "tests/AccessibleNames.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// Index into the language texts; CommandTitle turns that text into the expected window title.
constexpr int kTextTitle = 16;

template <typename Control> Control *Find(QWidget *dialog, const char *name)
{
    // qFatal ends the whole run and names the missing control, instead of letting a null pointer
    // crash a later step.
    auto *control = dialog->findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// The edit of a frequency field, or the one inside a channel number box.
QLineEdit *EditOf(QWidget *dialog, const char *name)
{
    // A frequency field is a QLineEdit itself. A channel number box is a spin box, and its edit is
    // a child widget.
    QWidget *control = Find<QWidget>(dialog, name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    return control->findChild<QLineEdit *>();
}

QAbstractButton *ButtonWithText(QWidget *root, const QString &text)
{
    // Returns the first button whose text matches exactly. A duplicate text further along the list
    // is never reached.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("no button %s", qPrintable(text));
}

QStringList Items(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

void Choose(QComboBox *list, const QString &text)
{
    // QVERIFY2 returns only from this helper. A caller whose item is missing carries on, though
    // the test is already marked failed.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

} // namespace

class TestGuiBatchDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultsShown();
    void defaultsApplyAndStayOpen();
    void controlsReachTheRecord();
    void cancelClosesWithoutWriting();
    void rangeChoiceEnablesChannelNumbers();
    void spinArrows_data();
    void spinArrows();
    void onlyDigitsAndPointTyped_data();
    void onlyDigitsAndPointTyped();
    void enterMovesToTheNextControl_data();
    void enterMovesToTheNextControl();
    void everyControlNamedAndReachable();
    void typingAtOpenReplacesTheStartFrequency();

private:
    // Reads the language text at the given index from the table that initTestCase loads.
    QString Text(int index) const { return m_texts[index]; }
    void ShowActive(QDialog &dialog);
    // The dialog's requests reach the record, as the main window applies them.
    void ApplyToRecord(CLotChnDlg &dialog);

    // Loaded once for the whole run. m_data, by contrast, is reset before each test by init.
    LanguageTexts m_texts;
    RadioData m_data;
};

void TestGuiBatchDialog::initTestCase()
{
    // TALVEX_SOURCE_DIR must expand to a string literal so it joins with the path at compile time.
    QVERIFY(LoadLanguageTexts(QStringLiteral(TALVEX_SOURCE_DIR "/assets/lang.csv"), 2, m_texts));
}

// Erased channels, band 400 to 480 MHz.
void TestGuiBatchDialog::init()
{
    // Resetting to a fresh record keeps one test's fills out of the next test.
    m_data = RadioData();
    m_data.BandLow = 400;
    m_data.BandHigh = 480;
}

void TestGuiBatchDialog::ApplyToRecord(CLotChnDlg &dialog)
{
    // The dialog only emits FillRequested. Without this connection no test would see its requests
    // written into m_data.
    connect(&dialog, &CLotChnDlg::FillRequested, this,
            [this](const BatchFillRequest &request) { ApplyBatchFill(m_data, m_texts, request); });
}

void TestGuiBatchDialog::ShowActive(QDialog &dialog)
{
    // Key events and focus checks need the dialog to be the active window, not just shown.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

void TestGuiBatchDialog::defaultsShown()
{
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    QCOMPARE(dialog.windowTitle(), CommandTitle(Text(kTextTitle)));
    // With the band set in init to 400–480, both frequencies open at the same value.
    QCOMPARE(Find<QLineEdit>(&dialog, "rxFreq")->text(), "405.02500");
    QCOMPARE(Find<QLineEdit>(&dialog, "txFreq")->text(), "405.02500");
    for (const char *name : {"rxTone", "txTone"}) {
        // 261 entries, with tone off first and selected.
        const auto *tones = Find<QComboBox>(&dialog, name);
        QCOMPARE(tones->count(), 261);
        QCOMPARE(tones->currentIndex(), 0);
        QCOMPARE(tones->currentText(), Text(kTextToneOff));
    }
    // Each pair names a two-entry option list and the index of the text it must show at open.
    const QList<std::pair<const char *, int>> options = {
        {"option5", 49}, {"option6", 53}, {"option7", 196}, {"option8", 60}, {"option10", 63}};
    for (const auto &[name, text] : options) {
        const auto *list = Find<QComboBox>(&dialog, name);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentText(), Text(text));
    }
    QVERIFY(!Find<QCheckBox>(&dialog, "option9")->isChecked());

    const auto *step = Find<QComboBox>(&dialog, "step");
    // The step list runs from the widest step to the narrowest and starts on 25.0.
    QCOMPARE(Items(step), QStringList({"100.0", "50.0", "25.0", "12.5", "10.0", "6.25", "5.00"}));
    QCOMPARE(step->currentText(), "25.0");
    QVERIFY(ButtonWithText(&dialog, Text(kTextAllChannels))->isChecked());
    QVERIFY(!ButtonWithText(&dialog, Text(kTextDownwards))->isChecked());
    for (const char *name : {"fromChannel", "toChannel"}) {
        // The channel number boxes read 1 but stay disabled until the From/To choice is made (see
        // rangeChoiceEnablesChannelNumbers).
        const auto *box = Find<QAbstractSpinBox>(&dialog, name);
        QCOMPARE(box->text(), "1");
        QVERIFY(!box->isEnabled());
    }
    QVERIFY(ButtonWithText(&dialog, Text(kTextCancel)));
}

// OK by click and by Enter on the focused button: each writes and asks for
// one refresh, and the dialog stays open.
void TestGuiBatchDialog::defaultsApplyAndStayOpen()
{
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    // Each FillRequested is one write, so the spy count is also the count of refreshes.
    QSignalSpy refresh(&dialog, &CLotChnDlg::FillRequested);
    ShowActive(dialog);
    auto *ok = qobject_cast<QPushButton *>(ButtonWithText(&dialog, Text(kTextOk)));
    // OK must be the default button, so that Return on it clicks it.
    QVERIFY(ok->isDefault());

    ok->click();
    QCOMPARE(refresh.count(), 1);
    QVERIFY(dialog.isVisible());
    // All channels are filled upwards at the 25.0 step, so channel 16 is 405.025 + 15 × 0.025 =
    // 405.400.
    QCOMPARE(ChannelCellText(m_data, m_texts, 1, kColumnRxFreq), "405.02500");
    QCOMPARE(ChannelCellText(m_data, m_texts, 16, kColumnTxFreq), "405.40000");

    // Clearing channel 16 makes the second OK visible: only a new write can fill it again.
    ClearChannel(m_data, 16);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(refresh.count(), 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(ChannelCellText(m_data, m_texts, 16, kColumnRxFreq), "405.40000");
}

// Every control away from its default, so that a control wired to the
// wrong field shows.
void TestGuiBatchDialog::controlsReachTheRecord()
{
    // A different band moves the frequencies away from the defaults.
    m_data.BandLow = 136;
    m_data.BandHigh = 174;
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    Find<QLineEdit>(&dialog, "rxFreq")->setText("146.00000");
    // Emptying the transmit field makes the fill write the band's lowest frequency, 136, as the
    // transmit frequency; channels 5 and 16 below show this.
    Find<QLineEdit>(&dialog, "txFreq")->setText("");
    Choose(Find<QComboBox>(&dialog, "rxTone"), "67.0");
    Choose(Find<QComboBox>(&dialog, "txTone"), "DI023");
    Choose(Find<QComboBox>(&dialog, "option5"), Text(50));
    Choose(Find<QComboBox>(&dialog, "option6"), Text(52));
    Choose(Find<QComboBox>(&dialog, "option7"), Text(197));
    Choose(Find<QComboBox>(&dialog, "option8"), Text(61));
    Choose(Find<QComboBox>(&dialog, "option10"), Text(47));
    Find<QCheckBox>(&dialog, "option9")->setChecked(true);
    Choose(Find<QComboBox>(&dialog, "step"), "6.25");
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    // From 5 to 3 is entered with the larger number first. The checks below find channels 5, 6 and
    // 16 written and channel 4 still erased.
    EditOf(&dialog, "fromChannel")->setText("5");
    EditOf(&dialog, "toChannel")->setText("3");
    ButtonWithText(&dialog, Text(kTextDownwards))->click();
    ButtonWithText(&dialog, Text(kTextOk))->click();

    QVERIFY(!ChannelInUse(m_data, 4));
    QCOMPARE(ChannelCellText(m_data, m_texts, 5, kColumnRxFreq), "146.00000");
    // Downwards at the 6.25 step, each following channel is 0.00625 MHz lower: 146.00000 − 0.00625
    // = 145.99375.
    QCOMPARE(ChannelCellText(m_data, m_texts, 6, kColumnRxFreq), "145.99375");
    QCOMPARE(ChannelCellText(m_data, m_texts, 5, kColumnTxFreq), "136.00000");
    QCOMPARE(ChannelCellText(m_data, m_texts, 16, kColumnTxFreq), "136.00000");
    const ChannelView channel = *ChannelView::Find(m_data, 16);
    // The tone is held in tenths of a hertz, so 67.0 is stored as 670.
    QCOMPARE(channel.RxTone(), quint16(670));
    QCOMPARE(channel.TxTone(), quint16(0xA813));
    // From all ones: 13 = 1, 12 = 1, 4 = 0, 5 = 0, 3 = 0, 14 = 0 (box checked).
    QCOMPARE(channel.Options(), quint16(0xFFFF & ~0x4038));
}

void TestGuiBatchDialog::cancelClosesWithoutWriting()
{
    const RadioData before = m_data;
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    QSignalSpy refresh(&dialog, &CLotChnDlg::FillRequested);
    ShowActive(dialog);
    ButtonWithText(&dialog, Text(kTextCancel))->click();
    QVERIFY(!dialog.isVisible());
    // Cancel rejects the dialog, unlike OK, which keeps it open.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Besides no request being sent, every block is compared, so nothing reached the record any
    // other way.
    QCOMPARE(refresh.count(), 0);
    for (int block = 0; block < kBlockCount; ++block)
        QCOMPARE(m_data.Blocks[block].data, before.Blocks[block].data);
}

void TestGuiBatchDialog::rangeChoiceEnablesChannelNumbers()
{
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    auto *from = Find<QAbstractSpinBox>(&dialog, "fromChannel");
    auto *to = Find<QAbstractSpinBox>(&dialog, "toChannel");
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    QVERIFY(from->isEnabled() && to->isEnabled());
    ButtonWithText(&dialog, Text(kTextAllChannels))->click();
    QVERIFY(!from->isEnabled() && !to->isEnabled());
}

void TestGuiBatchDialog::spinArrows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // The channel numbers run from 1 to 16. An empty box steps up to 1, a number beyond 16 steps
    // down to 16, and a fraction steps up to the next whole number.
    QTest::newRow("up") << "1" << int(Qt::Key_Up) << "2";
    QTest::newRow("up stops at 16") << "16" << int(Qt::Key_Up) << "16";
    QTest::newRow("up from empty") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("down") << "9" << int(Qt::Key_Down) << "8";
    QTest::newRow("down stops at 1") << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("down from beyond") << "40" << int(Qt::Key_Down) << "16";
    QTest::newRow("up from a fraction") << "3.7" << int(Qt::Key_Up) << "4";
}

void TestGuiBatchDialog::spinArrows()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);

    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    // The boxes must be enabled first, otherwise they ignore the arrow keys.
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    for (const char *name : {"fromChannel", "toChannel"}) {
        // Both boxes are checked with the same start text and key.
        auto *box = Find<QAbstractSpinBox>(&dialog, name);
        EditOf(&dialog, name)->setText(start);
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(box->text(), expected);
    }
}

void TestGuiBatchDialog::onlyDigitsAndPointTyped_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"rxFreq", "txFreq", "fromChannel", "toChannel"})
        QTest::newRow(name) << QString(name);
}

void TestGuiBatchDialog::onlyDigitsAndPointTyped()
{
    QFETCH(QString, name);

    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    // Enables the channel number boxes so that their rows can take typed keys.
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    QLineEdit *edit = EditOf(&dialog, qPrintable(name));
    edit->clear();
    // The keys go to the named control, not to its inner edit, so a spin box's own key handling is
    // tested too. The letters, the minus and the space are dropped, leaving "14.5".
    QTest::keyClicks(dialog.findChild<QWidget *>(name), "1a4.b-5 ");
    QCOMPARE(edit->text(), "14.5");
}

void TestGuiBatchDialog::enterMovesToTheNextControl_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("next");

    // Return or Enter in each control moves the focus to the next one in this order.
    QTest::newRow("frequency") << "rxFreq"
                               << "txFreq";
    QTest::newRow("tone list") << "rxTone"
                               << "txTone";
    QTest::newRow("option list") << "option10"
                                 << "option9";
    QTest::newRow("check box") << "option9"
                               << "step";
    QTest::newRow("channel number") << "fromChannel"
                                    << "toChannel";
}

void TestGuiBatchDialog::enterMovesToTheNextControl()
{
    QFETCH(QString, from);
    QFETCH(QString, next);

    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    QSignalSpy refresh(&dialog, &CLotChnDlg::FillRequested);
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    ShowActive(dialog);
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The focus is set again before each key, because the first key has already moved it away.
        dialog.findChild<QWidget *>(from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget *>(next));
    }
    // Enter inside a field moves on and never triggers the default OK.
    QCOMPARE(refresh.count(), 0);
    QVERIFY(dialog.isVisible());
}

// With the channel numbers enabled every control is on screen and usable.
void TestGuiBatchDialog::everyControlNamedAndReachable()
{
    CLotChnDlg dialog(m_texts);
    ApplyToRecord(dialog);
    ButtonWithText(&dialog, Text(kTextFromTo))->click();
    // UnnamedControls returns the descriptions of controls without accessible names, so an empty
    // list means all are named.
    QCOMPARE(UnnamedControls(&dialog), QStringList());
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        // Sub-widgets of a compound control are skipped. Only stand-alone interactive widgets must
        // be enabled and reachable with Tab.
        if (accessible_detail::IsInteractive(widget) && !accessible_detail::IsPartOfControl(widget))
            QVERIFY2(widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus),
                     qPrintable(accessible_detail::Describe(widget)));
    }
    ShowActive(dialog);
    // Escape closes the dialog from whichever control holds the focus.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// The dialog opens with the focus on the start frequency, selected.
void TestGuiBatchDialog::typingAtOpenReplacesTheStartFrequency()
{
    CLotChnDlg dialog(m_texts);
    ShowActive(dialog);
    auto *start = Find<QLineEdit>(&dialog, "rxFreq");
    QCOMPARE(QApplication::focusWidget(), start);
    // The start frequency opens selected, so the typed digits replace "405.02500" instead of being
    // added to it.
    QTest::keyClicks(start, "446");
    QCOMPARE(start->text(), QString("446"));
}

QTEST_MAIN(TestGuiBatchDialog)
#include "test_gui_batchdialog.moc"
