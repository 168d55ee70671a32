// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelTableEdit.h"
#include "gui/ChildFrame.h"
#include "gui/DigitEdit.h"
#include "settings/FunSettings.h"
#include "tests/ModalAnswers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// The record of a table: English texts, a band of 136 to 174 MHz.
RadioSession TableSession()
{
    // Each Table builds its own session, so no test's edits reach another test.
    RadioSession session{QString()};
    LoadLanguageTexts(QStringLiteral(TALVEX_SOURCE_DIR "/assets/lang.csv"), 2, session.texts);
    session.data.BandLow = 136;
    session.data.BandHigh = 174;
    return session;
}

// A channel window on its own record, shown, with the first click already
// spent unless a test wants to see it.
struct Table
{
    // Members start in declaration order, so the document exists before the references below bind
    // to it. The window is declared last and is therefore destroyed before the document it shows.
    RadioDocument document{TableSession()};
    const RadioData &data = document.Data();
    const LanguageTexts &texts = document.Texts();
    QUndoStack &undo = document.UndoStack();
    std::unique_ptr<CChildFrame> window;

    explicit Table(bool armed = true)
    {
        // The window is built in the body, after the references are set, and is owned by the
        // unique_ptr.
        window = std::make_unique<CChildFrame>(document);
        window->show();
        // A failed QVERIFY here only leaves the constructor early. The test then goes on with an
        // unshown window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The first click on the table opens nothing (see firstClickOpensNothing). Spending it on
        // row 0 beside the channel column lets later clicks open editors.
        if (armed)
            Click(0, kColumnChannel + 1, false);
    }
    CChnMsgFormView &View() { return window->Table(); }
    QModelIndex Cell(int row, int column) { return window->Model().index(row, column); }
    QString Text(int row, int column) { return Cell(row, column).data().toString(); }

    // Clicks a cell; with `finish`, closes what the click opened.
    void Click(int row, int column, bool finish = true)
    {
        // Clicks the centre of the cell's rectangle in viewport coordinates, where the view takes
        // mouse events.
        const QRect rect = View().visualRect(Cell(row, column));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, rect.center());
        if (finish)
            View().FinishEdit();
    }
    // The frequency editor while it is open.
    QWidget *Editor()
    {
        // Returns the first visible frequency editor. Hidden editors that are still children of
        // the view are skipped.
        for (CDigitEdit *editor : View().findChildren<CDigitEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    // The tone list, found while its cell is open.
    QComboBox *List() { return View().findChild<QComboBox *>(); }
    // Types into the open frequency editor and leaves the cell with Enter.
    void Type(const QString &text)
    {
        QWidget *editor = QApplication::focusWidget();
        // The frequency editor must hold the focus. If it does not, QVERIFY leaves only this
        // helper.
        QVERIFY(qobject_cast<CDigitEdit *>(editor));
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void EnterReceive(int row, const QString &text)
    {
        Click(row, kColumnRxFreq, false);
        // The click opens the editor on the cell's current text, so it is cleared first; otherwise
        // the typed text would be added to the old value.
        static_cast<QLineEdit *>(QApplication::focusWidget())->clear();
        Type(text);
    }
    QByteArray Channel(int channel)
    {
        // The dereference assumes LocateChannel finds the channel. The bytes are copied out so
        // that later edits do not change them.
        const ChannelLocation at = *LocateChannel(channel);
        return QByteArray(reinterpret_cast<const char *>(data.Blocks[at.block].data.data()) +
                              at.offset,
                          kChannelSize);
    }
};

void AnswerNextBox(QMessageBox::StandardButton button)
{
    // With a zero delay the callback runs once the modal box's own event loop is spinning. That is
    // why it is queued before the step that opens the box.
    QTimer::singleShot(0, [button] {
        // The callback clicks only if a message box is the active modal widget, so if no box
        // opened it does nothing.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(button)->click();
    });
}

} // namespace

class TestGuiChannelTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstClickOpensNothing();
    void receiveOnEmptyRowMakesNewChannel();
    void clearingReceiveClearsTheChannel();
    void clearingTransmitTurnsItsToneOff();
    void clickOnEmptyRowGoesToReceive();
    void typedKeyStartsTheEditor_data();
    void typedKeyStartsTheEditor();
    void tabWrapsToNextRow();
    void upAndDownLandOnReceiveOfEmptyRow();
    void outOfBandFrequencyIsClamped();
    void undoAndRedoRestoreTheRecord();
    void undoLeavesWhatAWriteChanged();
    void writeCheckAnnouncesAnotherBand();
    void pasteKeepsGoodCellsAndNamesBadOnes();
    void deleteClearsAndCopyGivesTabs();
    void lockedTableOpensNothing();
    void keysOnAFrequencyCell_data();
    void keysOnAFrequencyCell();
    void emptyToneIsNoTone();
    void unlistedToneSurvivesAVisit();
    void screenReaderHearsValuesUnderTheirHeaders();
};

void TestGuiChannelTable::firstClickOpensNothing()
{
    // The first click is left unspent, so the first Click below is the one that opens nothing.
    Table table(false);
    table.Click(2, kColumnRxFreq, false);
    QVERIFY(!table.Editor());
    table.Click(2, kColumnRxFreq, false);
    QVERIFY(table.Editor());
}

// A cell is stored once: a second store of a closed editor makes Qt warn.
void TestGuiChannelTable::init()
{
    QTest::failOnWarning(QRegularExpression("does not belong to this view"));
}

void TestGuiChannelTable::receiveOnEmptyRowMakesNewChannel()
{
    Table table;
    table.EnterReceive(0, "145.5");
    // Builds what the table should have produced by running the same clear and new-channel steps
    // on a copy.
    RadioData expected = table.data;
    ClearChannel(expected, 1);
    QString text = "145.5";
    NewChannel(expected, 1, text);
    QCOMPARE(table.Channel(1), QByteArray(reinterpret_cast<const char *>(
                                              expected.Blocks[LocateChannel(1)->block].data.data()),
                                          kChannelSize));
    QCOMPARE(table.Text(0, kColumnRxFreq), QString("145.50000"));
    // A new channel takes its transmit frequency from the receive frequency.
    QCOMPARE(table.Text(0, kColumnTxFreq), QString("145.50000"));
    QCOMPARE(table.Text(0, kColumnRxTone), table.texts[kTextToneOff]);
    // Enter moved on to the next cell without opening it.
    QCOMPARE(table.View().currentIndex(), table.Cell(0, kColumnTxFreq));
    QVERIFY(!table.Editor());
    // What Enter left queued runs, and stores nothing more.
    QCoreApplication::processEvents();
    QCOMPARE(table.undo.count(), 1);
}

void TestGuiChannelTable::clearingReceiveClearsTheChannel()
{
    Table table;
    table.EnterReceive(0, "145.5");
    const ChannelLocation at = *LocateChannel(1);
    // Puts markers in channel bytes 14 and 15, so the check at the end can see whether clearing
    // left them in place.
    table.document.Edit({}, [at](RadioData &data) {
        data.Blocks[at.block].data[at.offset + 14] = 0x5A;
        data.Blocks[at.block].data[at.offset + 15] = 0xA5;
    });
    table.Click(0, kColumnRxFreq, false);
    static_cast<QLineEdit *>(QApplication::focusWidget())->clear();
    // Return on the emptied editor clears the channel.
    table.Type("");
    for (int column = kColumnRxFreq; column < kColumnCount; ++column)
        QVERIFY(table.Text(0, column).isEmpty());
    QVERIFY(!ChannelInUse(table.data, 1));
    // Clearing marks the channel unused but leaves bytes 14 and 15 as they were.
    QCOMPARE(table.Channel(1).mid(14), QByteArray("\x5A\xA5"));
}

void TestGuiChannelTable::clearingTransmitTurnsItsToneOff()
{
    Table table;
    table.EnterReceive(0, "145.5");
    // Delete acts on the current cell, so no editor needs to open.
    table.View().setCurrentIndex(table.Cell(0, kColumnTxFreq));
    QTest::keyClick(&table.View(), Qt::Key_Delete);
    QVERIFY(table.Text(0, kColumnTxFreq).isEmpty());
    QCOMPARE(table.Text(0, kColumnTxTone), table.texts[kTextToneOff]);
    QCOMPARE(table.Text(0, kColumnRxFreq), QString("145.50000"));
}

void TestGuiChannelTable::clickOnEmptyRowGoesToReceive()
{
    Table table;
    // A click on any column of an empty row moves to its receive cell and opens the editor.
    table.Click(4, kColumnFirstOption, false);
    QCOMPARE(table.View().currentIndex(), table.Cell(4, kColumnRxFreq));
    QVERIFY(table.Editor());
}

void TestGuiChannelTable::typedKeyStartsTheEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << int(Qt::Key_7) << "7";
    QTest::newRow("point") << int(Qt::Key_Period) << ".";
    // A letter opens the editor as well, but the editor starts on the two-space text rather than
    // on the letter.
    QTest::newRow("letter") << int(Qt::Key_A) << "  ";
}

void TestGuiChannelTable::typedKeyStartsTheEditor()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    Table table;
    table.View().setCurrentIndex(table.Cell(1, kColumnRxFreq));
    QTest::keyClick(&table.View(), Qt::Key(key));
    auto *editor = qobject_cast<CDigitEdit *>(table.Editor());
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
    // A letter typed into the open editor does not get in.
    QTest::keyClick(editor, Qt::Key_B);
    QCOMPARE(editor->text(), text);
}

void TestGuiChannelTable::tabWrapsToNextRow()
{
    Table table;
    // Row 3 is made current first, so EnterReceive's click on it opens the editor right away.
    table.View().setCurrentIndex(table.Cell(2, kColumnLastOption));
    table.EnterReceive(3, "146"); // row 4 in use, so Tab may land anywhere in it
    table.View().setCurrentIndex(table.Cell(2, kColumnLastOption));
    // Tab from the last column of row 3 wraps to the first frequency column of row 4.
    QTest::keyClick(&table.View(), Qt::Key_Tab);
    QCOMPARE(table.View().currentIndex(), table.Cell(3, kColumnRxFreq));
    QTest::keyClick(&table.View(), Qt::Key_Tab);
    QCOMPARE(table.View().currentIndex(), table.Cell(3, kColumnTxFreq));
}

void TestGuiChannelTable::upAndDownLandOnReceiveOfEmptyRow()
{
    Table table;
    table.EnterReceive(0, "146");
    table.View().setCurrentIndex(table.Cell(0, kColumnRxTone));
    // Moving down into an empty row lands on its receive cell, not on the tone column.
    QTest::keyClick(&table.View(), Qt::Key_Down);
    QCOMPARE(table.View().currentIndex(), table.Cell(1, kColumnRxFreq));
    table.View().setCurrentIndex(table.Cell(1, kColumnRxTone));
    // Moving up into a programmed row keeps the column.
    QTest::keyClick(&table.View(), Qt::Key_Up);
    QCOMPARE(table.View().currentIndex(), table.Cell(0, kColumnRxTone));
}

void TestGuiChannelTable::outOfBandFrequencyIsClamped()
{
    Table table;
    AnswerNextBox(QMessageBox::Ok);
    // 400 MHz is above the 136–174 band, so the entry is cut to the band's top edge after the box
    // is answered.
    table.EnterReceive(0, "400");
    // QTRY waits for the queued answer to close the message box.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(table.Text(0, kColumnRxFreq), QString("174.00000"));
}

void TestGuiChannelTable::undoAndRedoRestoreTheRecord()
{
    Table table;
    const RadioData start = table.data;
    table.EnterReceive(0, "145.5");
    table.EnterReceive(1, "146.5");
    const RadioData edited = table.data;
    // One undo step per entered channel.
    QCOMPARE(table.undo.count(), 2);
    table.undo.undo();
    table.undo.undo();
    // Only the channel bytes are compared, since undo is checked here only for the channels.
    QVERIFY(TakeChannelBytes(table.data) == TakeChannelBytes(start));
    QVERIFY(table.Text(0, kColumnRxFreq).isEmpty());
    table.undo.redo();
    table.undo.redo();
    QVERIFY(TakeChannelBytes(table.data) == TakeChannelBytes(edited));
    QCOMPARE(table.Text(1, kColumnRxFreq), QString("146.50000"));
}

// A settings and band edit, then a write's password check, which puts the
// radio's band, its band words and the new password into the record: undo
// and redo move the edited setting and leave what the write put in.
void TestGuiChannelTable::undoLeavesWhatAWriteChanged()
{
    Table table;
    // Keeps the stored level so the expected record after undo can put it back.
    const quint8 level = table.data.Blocks[kSettingsBlock].data[kLevelByte];
    table.document.Edit("settings", [](RadioData &data) {
        data.Blocks[kSettingsBlock].data[kLevelByte] = 7;
        data.BandLow = 140;
    });
    RadioFound found;
    found.band = {400, 480};
    found.passwordCopy.fill(0xFF);
    // A result of 1 means the check accepted the password, which lets the write's changes go into
    // the record.
    QCOMPARE(table.document
                 .AnswerPassword(TransferMode::Write, found, {true, "52064913", "4321"}, nullptr)
                 .result,
             1);
    const RadioData written = table.data;
    // The radio's answered band replaces the 140 that the edit set.
    QCOMPARE(written.BandLow, 400);

    table.undo.undo();
    RadioData expected = written;
    expected.Blocks[kSettingsBlock].data[kLevelByte] = level;
    // Undo restores only the level. Everything else the write changed stays as the write left it.
    QVERIFY(table.data.Blocks == expected.Blocks);
    QCOMPARE(table.data.BandLow, 400);
    table.undo.redo();
    QVERIFY(table.data.Blocks == written.Blocks);
    QCOMPARE(table.data.BandLow, 400);
}

// The band box follows the band a write's radio answered with: the
// document announces it when it differs, and only then.
void TestGuiChannelTable::writeCheckAnnouncesAnotherBand()
{
    Table table;
    QSignalSpy announced(&table.document, &RadioDocument::BandChanged);
    RadioFound found;
    found.passwordCopy.fill(0xFF);
    const PasswordEntry entry{true, "52064913", {}};
    // The answered band equals the session's 136–174 band, so no signal is expected.
    found.band = {136, 174};
    QCOMPARE(table.document.AnswerPassword(TransferMode::Write, found, entry, nullptr).result, 1);
    QCOMPARE(announced.count(), 0);
    found.band = {400, 480};
    // Only a band that differs from the current one emits BandChanged, once per change.
    QCOMPARE(table.document.AnswerPassword(TransferMode::Write, found, entry, nullptr).result, 1);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(table.data.BandLow, 400);
}

void TestGuiChannelTable::pasteKeepsGoodCellsAndNamesBadOnes()
{
    Table table;
    // Two rows with tab-separated fields. The third field of the first row is not a tone.
    QApplication::clipboard()->setText("145.00000\t145.60000\tnot a tone\n146.00000\t146.60000\n");
    table.View().setCurrentIndex(table.Cell(0, kColumnRxFreq));
    QString refused;
    // The error box is modal, so it is answered from a queued callback. Its informativeText is
    // kept for the check after Paste returns.
    QTimer::singleShot(0, [&refused] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        refused = box->informativeText();
        box->accept();
    });
    table.View().Paste();
    QVERIFY(refused.contains("not a tone"));
    QCOMPARE(table.Text(0, kColumnTxFreq), QString("145.60000"));
    // The refused tone cell shows tone off, while the other cells of the same row are still
    // pasted.
    QCOMPARE(table.Text(0, kColumnRxTone), table.texts[kTextToneOff]);
    QCOMPARE(table.Text(1, kColumnTxFreq), QString("146.60000"));
    // The whole paste, refused cell included, is one undo step.
    QCOMPARE(table.undo.count(), 1);
}

void TestGuiChannelTable::deleteClearsAndCopyGivesTabs()
{
    Table table;
    table.EnterReceive(0, "145.5");
    table.View().setCurrentIndex(table.Cell(0, kColumnRxFreq));
    table.View().Copy();
    // A single copied cell ends with a newline.
    QCOMPARE(QApplication::clipboard()->text(), QString("145.50000\n"));
    table.View().selectRow(0);
    table.View().Copy();
    // A selected row is copied from its first column, the channel number, onwards.
    QVERIFY(QApplication::clipboard()->text().startsWith("1\t145.50000\t145.50000\t"));
    table.View().setCurrentIndex(table.Cell(0, kColumnRxFreq));
    QTest::keyClick(&table.View(), Qt::Key_Delete);
    QVERIFY(!ChannelInUse(table.data, 1));
    // A copied whole row lands as the channel again.
    table.View().setCurrentIndex(table.Cell(2, kColumnTxTone));
    // The current cell is the tone column, yet the check below finds the pasted row starting in
    // the receive column.
    table.View().Paste();
    QCOMPARE(table.Text(2, kColumnRxFreq), QString("145.50000"));
}

void TestGuiChannelTable::lockedTableOpensNothing()
{
    Table table;
    // A locked table neither opens an editor on a click nor takes a paste.
    table.View().SetLocked(true);
    table.Click(0, kColumnRxFreq, false);
    QVERIFY(!table.Editor());
    QApplication::clipboard()->setText("145.00000\n");
    table.View().Paste();
    QVERIFY(!ChannelInUse(table.data, 1));
}

// What leaving a frequency editor does to the channel, by what was typed:
// only an emptied editor clears; a stray key, a lone point or Esc change
// nothing; a text that is no frequency is refused with a message.
void TestGuiChannelTable::keysOnAFrequencyCell_data()
{
    QTest::addColumn<bool>("programmed");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed"); // onto the cell, then into its editor; \b: Backspace
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QString>("expected"); // same, cleared, no transmit, new
    QTest::addColumn<bool>("refused");

    const int rx = kColumnRxFreq, tx = kColumnTxFreq;
    QTest::newRow("letter, Enter") << true << rx << "a" << int(Qt::Key_Return) << "same" << false;
    QTest::newRow("space, Tab") << true << rx << " " << int(Qt::Key_Tab) << "same" << false;
    QTest::newRow("letter on transmit")
        << true << tx << "x" << int(Qt::Key_Return) << "same" << false;
    QTest::newRow("lone point") << true << rx << "." << int(Qt::Key_Return) << "same" << false;
    // A lone digit is refused with a message that must quote the typed text; a lone point changes
    // nothing.
    QTest::newRow("lone 4") << true << rx << "4" << int(Qt::Key_Return) << "same" << true;
    QTest::newRow("two digits") << true << tx << "45" << int(Qt::Key_Tab) << "same" << true;
    QTest::newRow("digits, Esc") << true << rx << "146" << int(Qt::Key_Escape) << "same" << false;
    QTest::newRow("emptied receive")
        << true << rx << "1\b" << int(Qt::Key_Return) << "cleared" << false;
    QTest::newRow("emptied transmit")
        << true << tx << "1\b" << int(Qt::Key_Return) << "no transmit" << false;
    QTest::newRow("letter on empty row")
        << false << rx << "a" << int(Qt::Key_Return) << "same" << false;
    QTest::newRow("4 on empty row") << false << rx << "4" << int(Qt::Key_Return) << "same" << true;
    QTest::newRow("frequency on empty row")
        << false << rx << "146.5" << int(Qt::Key_Return) << "new" << false;
}

void TestGuiChannelTable::keysOnAFrequencyCell()
{
    QFETCH(bool, programmed);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(QString, expected);
    QFETCH(bool, refused);

    Table table;
    if (programmed)
        table.EnterReceive(0, "145.5");
    const QByteArray before = table.Channel(1);
    const int steps = table.undo.count();
    table.View().setCurrentIndex(table.Cell(0, column));
    // ModalAnswers handles the expected message box. Any other modal window is recorded in
    // unexpected.
    ModalAnswers answers;
    QString message;
    if (refused)
        answers.Expect<QMessageBox>([&message](QMessageBox *box) { message = box->text(); });
    // The first character goes to the view and opens the editor, as in typedKeyStartsTheEditor.
    QTest::keyClick(&table.View(), typed.at(0).toLatin1());
    QWidget *editor = table.Editor();
    QVERIFY(editor);
    // The remaining characters go straight to the open editor, with \b sent as Backspace.
    for (QChar c : typed.mid(1)) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClick(editor, c.toLatin1());
    }
    QTest::keyClick(editor, Qt::Key(endKey));
    // Waits until every expected box has been answered before checking the channel.
    QTRY_VERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    if (refused)
        QVERIFY2(message.contains(typed), qPrintable(message));

    if (expected == "same") {
        // For "same", both the bytes and the undo count must be unchanged, so not even an
        // identical write is stored.
        QCOMPARE(table.Channel(1), before);
        QCOMPARE(table.undo.count(), steps);
    } else if (expected == "cleared") {
        QVERIFY(!ChannelInUse(table.data, 1));
    } else if (expected == "no transmit") {
        QVERIFY(table.Text(0, kColumnTxFreq).isEmpty());
        QCOMPARE(table.Text(0, kColumnRxFreq), QString("145.50000"));
    } else {
        QCOMPARE(table.Text(0, kColumnRxFreq), QString("146.50000"));
    }
}

// Delete on a tone cell and a pasted empty tone field turn the tone off
// (no tone), not into 0.0 Hz.
void TestGuiChannelTable::emptyToneIsNoTone()
{
    Table table;
    table.EnterReceive(0, "145.5");
    table.document.Edit({}, [&table](RadioData &data) {
        // The locals exist because StoreChannelField takes its text by non-const reference.
        QString rx = "88.5", tx = "DN023";
        StoreChannelField(data, table.texts, 1, kColumnRxTone, rx, true);
        StoreChannelField(data, table.texts, 1, kColumnTxTone, tx, true);
    });
    table.View().setCurrentIndex(table.Cell(0, kColumnRxTone));
    QTest::keyClick(&table.View(), Qt::Key_Delete);
    // A single newline pastes one empty field onto the transmit tone.
    QApplication::clipboard()->setText("\n");
    table.View().setCurrentIndex(table.Cell(0, kColumnTxTone));
    table.View().Paste();
    const QByteArray channel = table.Channel(1);
    // These four channel bytes must be all 0xFF after both the Delete and the paste.
    QCOMPARE(channel.mid(8, 4), QByteArray("\xFF\xFF\xFF\xFF"));
    QCOMPARE(table.Text(0, kColumnRxTone), table.texts[kTextToneOff]);
}

// A tone another program wrote (69.4 Hz is not in the list) is shown as it
// is when its cell is opened, and leaving the cell keeps it.
void TestGuiChannelTable::unlistedToneSurvivesAVisit()
{
    Table table;
    table.EnterReceive(0, "145.5");
    table.document.Edit({}, [&table](RadioData &data) {
        // 69.4 is not an entry of the tone list, which is what this test exercises.
        QString tone = "69.4";
        StoreChannelField(data, table.texts, 1, kColumnRxTone, tone, true);
    });
    const QByteArray before = table.Channel(1);
    table.Click(0, kColumnRxTone, false);
    QComboBox *list = table.List();
    QVERIFY(list);
    QCOMPARE(list->currentText(), QString("69.4"));
    // Tab leaves the list without a new choice, so the bytes must be unchanged.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(table.Channel(1), before);
    QCOMPARE(table.Text(0, kColumnRxTone), QString("69.4"));
}

// The slot defined after this macro is still declared in the class, so moc registers it and it
// runs like the others.
QTEST_MAIN(TestGuiChannelTable)
#include "test_gui_channeltable.moc"

// A cell says only its value ("blank" when empty); the column and the
// channel come from the headers, and an editor names both.
void TestGuiChannelTable::screenReaderHearsValuesUnderTheirHeaders()
{
    Table table;
    table.EnterReceive(0, "145.5");
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&table.View());
    QAccessibleTableInterface *cells = view->tableInterface();
    QVERIFY(cells);
    // The cell's name is its value only, with no column or channel added.
    QAccessibleInterface *filled = cells->cellAt(0, kColumnRxFreq);
    QCOMPARE(filled->text(QAccessible::Name), QString("145.50000"));
    QCOMPARE(cells->cellAt(1, kColumnTxTone)->text(QAccessible::Name), table.texts[kTextBlankCell]);
    const QList<QAccessibleInterface *> columnHeaders =
        filled->tableCellInterface()->columnHeaderCells();
    const QList<QAccessibleInterface *> rowHeaders = filled->tableCellInterface()->rowHeaderCells();
    QCOMPARE(columnHeaders.size(), 1);
    QCOMPARE(columnHeaders[0]->text(QAccessible::Name),
             ChannelColumnTitle(kColumnRxFreq, table.texts));
    QCOMPARE(rowHeaders.size(), 1);
    // Row headers count channels from 1, so row 0 is "Channel 1".
    QCOMPARE(rowHeaders[0]->text(QAccessible::Name), QString("Channel 1"));
    // Qt makes the header cells anew for each call and leaves them to the
    // caller, who hands them back to be deleted.
    for (QAccessibleInterface *header : columnHeaders + rowHeaders)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));

    // The editor's name joins the trimmed column title with the channel, and row 2 gives "Channel
    // 3".
    table.Click(2, kColumnRxFreq, false);
    QCOMPARE(table.Editor()->accessibleName(),
             ChannelColumnTitle(kColumnRxFreq, table.texts).trimmed() + ", Channel 3");
    // The editor is closed before the next click, so only one editor is open at a time.
    table.View().FinishEdit();
    // A list's name on Linux is its item: its label names it.
    table.Click(0, kColumnTxTone, false);
    QVERIFY(table.List());
    const auto labels =
        QAccessible::queryAccessibleInterface(table.List())->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->text(QAccessible::Name),
             ChannelColumnTitle(kColumnTxTone, table.texts).trimmed() + ", Channel 1");
    table.View().FinishEdit();
}
