// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/FunSetDlg.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

using Bytes = QList<int>;

// The English column of the shipped language table.
const LanguageTexts &English()
{
    // Loaded on the first call and then shared by every test in the run.
    static const LanguageTexts texts = [] {
        LanguageTexts loaded;
        LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, loaded);
        return loaded;
    }();
    return texts;
}

template <typename Control> Control *Find(QWidget *dialog, const char *name)
{
    // Looked up by object name; a missing control gives a warning that names it, and a null
    // pointer.
    auto *control = dialog->findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qWarning("no control %s", name);
    return control;
}

QString ListText(QWidget *dialog, const char *name)
{
    return Find<QComboBox>(dialog, name)->currentText();
}

// Types over the whole text, as a user who selected it first.
void TypeOver(QLineEdit *edit, const QString &text)
{
    // Select and Backspace clear the field, then each character arrives as a key press, so the
    // field's own input rules apply.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

Bytes DtmfBytes(const RadioData &data)
{
    // Reads the 16 DTMF code bytes from the settings block, starting at kDtmfFirstByte.
    Bytes bytes;
    for (int i = 0; i < 16; ++i)
        bytes.append(data.Blocks[kSettingsBlock].data[kDtmfFirstByte + i]);
    return bytes;
}

Bytes Padded(Bytes codes)
{
    // Unused DTMF slots hold 0xFF: Padded({1, 2, 15}) gives 1, 2, 15 and then thirteen 0xFF.
    while (codes.size() < 16)
        codes.append(0xFF);
    return codes;
}

// OK, and what the main window then does with the values read.
void PressOk(CFunSetDlg &dialog, RadioData &data)
{
    // The OK button is found by its English text; the values are committed only when the dialog
    // was accepted, as the main window does.
    ButtonWithText(&dialog, English()[kTextOk])->click();
    if (dialog.result() == QDialog::Accepted)
        CommitFunSettings(dialog.Values(), data);
}

} // namespace

class TestGuiFunSetDlg : public QObject
{
    Q_OBJECT

private slots:
    void newRecordIsShown();
    void okWithoutChangeWritesOnlyTheHiddenDefaults();
    void cancelLeavesTheRecordAlone();
    void storedValuesOutOfRange_data();
    void storedValuesOutOfRange();
    void dtmfTypedAndShownNextTime_data();
    void dtmfTypedAndShownNextTime();
    void dtmfRefusesWhatItCannotStore();
    void untouchedDtmfKeepsItsHiddenHash();
};

void TestGuiFunSetDlg::newRecordIsShown()
{
    RadioData data;
    // A default RadioData, so the controls show the values of a new record.
    CFunSetDlg dialog(data, English());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), CommandTitle(English()[12]));
    QCOMPARE(ListText(&dialog, "level"), QString("5"));
    QCOMPARE(ListText(&dialog, "timer"), QString("150s"));
    QCOMPARE(ListText(&dialog, "threeWay"), English()[101]);
    QCOMPARE(ListText(&dialog, "noiseRepeal"), English()[60]);
    QCOMPARE(ListText(&dialog, "noiseDetect"), English()[60]);
    QCOMPARE(ListText(&dialog, "noiseSwitch"), English()[61]);
    QCOMPARE(Find<QLineEdit>(&dialog, "dtmf")->text(), QString("123456"));
    QCOMPARE(ListText(&dialog, "pttMode"), English()[198]);
    QCOMPARE(ListText(&dialog, "preCarrier"), QString("100ms"));
    QCOMPARE(ListText(&dialog, "tone1750"), English()[60]);

    // Only visible groups are collected; the FUN and PTT groups are expected.
    QStringList shownGroups;
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>()) {
        if (group->isVisible())
            shownGroups.append(group->title());
    }
    QCOMPARE(shownGroups, (QStringList{"FUN", "PTT"}));
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // Only visible labels tied to a control as its buddy are collected.
        if (label->isVisible() && label->buddy())
            labels.append(label->text());
    }
    for (const QString &label : {QString("DTMF Code"), QString("PTT"), QString("1750"),
                                 English()[94], English()[201], English()[204]})
        QVERIFY2(labels.contains(label), qPrintable(label));
    QCOMPARE(UnnamedControls(&dialog), QStringList());

    // Tab goes down the function lists, then through the signalling fields.
    QStringList tabOrder;
    // Walks the focus chain from the dialog back round to itself, keeping visible named widgets
    // that take Tab focus.
    for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            tabOrder.append(w->objectName());
    }
    QCOMPARE(tabOrder, (QStringList{"level", "timer", "threeWay", "noiseRepeal", "noiseDetect",
                                    "noiseSwitch", "dtmf", "pttMode", "preCarrier", "tone1750"}));
}

void TestGuiFunSetDlg::okWithoutChangeWritesOnlyTheHiddenDefaults()
{
    RadioData data;
    // A copy to compare each block against after OK.
    const RadioData before = data;
    CFunSetDlg dialog(data, English());
    dialog.show();
    PressOk(dialog, data);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Every block except the function block stays as it was.
    for (int k = 0; k < kBlockCount; ++k) {
        if (k != kFunctionBlock)
            QCOMPARE(data.Blocks[k].data, before.Blocks[k].data);
    }
    // The function block is expected to be all 0xFF, except 1 at bytes 0, 2, 6, 7 and 9 and 0 at
    // byte 8.
    std::array<quint8, kBlockDataSize> function{};
    function.fill(0xFF);
    for (int byte : {0, 2, 6, 7, 9})
        function[byte] = 1;
    function[8] = 0;
    QCOMPARE(data.Blocks[kFunctionBlock].data, function);
}

void TestGuiFunSetDlg::cancelLeavesTheRecordAlone()
{
    RadioData data;
    // These are values that OK would rewrite (timer 41 becomes 0, flag 0xF0 becomes 0xB0), so
    // Cancel is tested against them.
    data.Blocks[kSettingsBlock].data[kTimerByte] = 41;
    data.Blocks[kSettingsBlock].data[kVoxLevelByte] = 0;
    data.Blocks[kSettingsBlock].data[kFlagByte] = 0xF0;
    const RadioData before = data;
    CFunSetDlg dialog(data, English());
    dialog.show();
    // Three edits that Cancel must throw away.
    Find<QComboBox>(&dialog, "level")->setCurrentIndex(9);
    Find<QComboBox>(&dialog, "pttMode")->setCurrentIndex(2);
    TypeOver(Find<QLineEdit>(&dialog, "dtmf"), "999");
    ButtonWithText(&dialog, English()[kTextCancel])->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    for (int k = 0; k < kBlockCount; ++k)
        QCOMPARE(data.Blocks[k].data, before.Blocks[k].data);
}

void TestGuiFunSetDlg::storedValuesOutOfRange_data()
{
    // byte and stored set one settings byte; control and shown check its list, where an empty
    // shown means nothing is selected and an empty control means the field is not shown; written
    // is the byte after OK.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    // Pre-carrier 0 matches no list entry and is written back as 0.
    QTest::newRow("pre-carrier 0") << kPreCarrierByte << 0 << "preCarrier"
                                   << "" << 0;
    // Timer 41 is shown as 0s, and OK writes 0.
    QTest::newRow("timer 41") << kTimerByte << 41 << "timer"
                              << "0s" << 0;
    // Noise repeal 11 is shown as 100ms, and OK writes 1.
    QTest::newRow("noise repeal 11") << kNoiseRepealByte << 11 << "noiseRepeal"
                                     << "100ms" << 1;
    // Fields the dialog does not show: only what OK writes back.
    QTest::newRow("vox delay 0xFF") << kVoxDelayByte << 0xFF << ""
                                    << "" << 0xFF;
    // OK rewrites the flag byte: 0x00 becomes 0x20, 0xC0 becomes 0xA0 and 0xF0 becomes 0xB0.
    QTest::newRow("level bits 0") << kFlagByte << 0x00 << ""
                                  << "" << 0x20;
    QTest::newRow("level bits 6") << kFlagByte << 0xC0 << ""
                                  << "" << 0xA0;
    QTest::newRow("level bits 7, bit 4") << kFlagByte << 0xF0 << ""
                                         << "" << 0xB0;
}

void TestGuiFunSetDlg::storedValuesOutOfRange()
{
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(int, written);
    RadioData data;
    data.Blocks[kSettingsBlock].data[byte] = quint8(stored);
    CFunSetDlg dialog(data, English());
    dialog.show();
    if (!control.isEmpty()) {
        auto *list = Find<QComboBox>(&dialog, qPrintable(control));
        // A negative index goes with empty text, and only then.
        QCOMPARE(list->currentIndex() < 0, shown.isEmpty());
        QCOMPARE(list->currentText(), shown);
    }
    PressOk(dialog, data);
    // Read after PressOk, which commits only on accept.
    QCOMPARE(int(data.Blocks[kSettingsBlock].data[byte]), written);
}

void TestGuiFunSetDlg::dtmfTypedAndShownNextTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Bytes>("stored");
    QTest::addColumn<QString>("shownNextTime");
    // Digits are stored as themselves, A to D as 10 to 13 and # as 15; the field shown next time
    // stops at the #, so 1#C reads back as 1.
    QTest::newRow("12#") << "12#" << Padded({1, 2, 15}) << "12";
    QTest::newRow("1#C") << "1#C" << Padded({1, 15, 12}) << "1";
    // Lower case is stored as 10 to 13 and shown in upper case.
    QTest::newRow("abcd") << "abcd" << Padded({10, 11, 12, 13}) << "ABCD";
    // An emptied field stores a single 0 and shows 0.
    QTest::newRow("emptied") << "" << Padded({0}) << "0";
}

void TestGuiFunSetDlg::dtmfTypedAndShownNextTime()
{
    QFETCH(QString, typed);
    QFETCH(Bytes, stored);
    QFETCH(QString, shownNextTime);
    RadioData data;
    {
        CFunSetDlg dialog(data, English());
        dialog.show();
        TypeOver(Find<QLineEdit>(&dialog, "dtmf"), typed);
        QCOMPARE(Find<QLineEdit>(&dialog, "dtmf")->text(), typed);
        PressOk(dialog, data);
    }
    QCOMPARE(DtmfBytes(data), stored);
    // Never shown, because the field text is already set when the dialog is constructed.
    CFunSetDlg again(data, English());
    QCOMPARE(Find<QLineEdit>(&again, "dtmf")->text(), shownNextTime);
}

void TestGuiFunSetDlg::dtmfRefusesWhatItCannotStore()
{
    RadioData data;
    CFunSetDlg dialog(data, English());
    dialog.show();
    auto *dtmf = Find<QLineEdit>(&dialog, "dtmf");
    // Moves the cursor to the end with no selection, so keys are appended.
    dtmf->end(false);
    // E is not a DTMF key and is dropped.
    QTest::keyClicks(dtmf, "E");
    QCOMPARE(dtmf->text(), QString("123456"));
    // Letters outside A to D and spaces are dropped; the 7 is kept.
    QTest::keyClicks(dtmf, "x 7");
    QCOMPARE(dtmf->text(), QString("1234567"));
    TypeOver(dtmf, "0123456789ABCD*#");
    // Sixteen keys fill the 16 stored bytes, so a seventeenth is refused.
    QTest::keyClicks(dtmf, "1");
    QCOMPARE(dtmf->text(), QString("0123456789ABCD*#"));
}

// The display cuts the stored code before a "#" at its end; OK without
// touching the field keeps the "#", and typing it again stores it again.
void TestGuiFunSetDlg::untouchedDtmfKeepsItsHiddenHash()
{
    RadioData data;
    // Codes 1, 2 and # with the rest 0xFF, written straight into the record.
    const Bytes hashAtEnd = Padded({1, 2, 15});
    for (int i = 0; i < 16; ++i)
        data.Blocks[kSettingsBlock].data[kDtmfFirstByte + i] = quint8(hashAtEnd[i]);
    {
        CFunSetDlg dialog(data, English());
        dialog.show();
        QCOMPARE(Find<QLineEdit>(&dialog, "dtmf")->text(), QString("12"));
        // OK with the field left untouched.
        PressOk(dialog, data);
    }
    // The hidden # is still stored.
    QCOMPARE(DtmfBytes(data), hashAtEnd);
    {
        CFunSetDlg dialog(data, English());
        dialog.show();
        // Typing 12# stores the same bytes again.
        TypeOver(Find<QLineEdit>(&dialog, "dtmf"), "12#");
        PressOk(dialog, data);
    }
    QCOMPARE(DtmfBytes(data), hashAtEnd);
}

QTEST_MAIN(TestGuiFunSetDlg)
#include "test_gui_funsetdlg.moc"
