// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuTexts.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/ChildFrame.h"
#include "gui/DigitEdit.h"
#include "gui/TalvexApp.h"
#include "gui/dialogs/DialogParts.h"
#include "tests/ModalAnswers.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// The program in a folder of its own, its window active and the keyboard
// focus where it starts: in the channel table.
struct Program
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    std::unique_ptr<CTalvexApp> app;

    Program()
    {
        QFile::copy(AssetsDir() + "/lang.csv", dir.filePath("lang.csv"));
        QDir::setCurrent(dir.path());
        app = std::make_unique<CTalvexApp>(DataFolders::Only(dir.path()));
        app->InitInstance();
        QTRY_VERIFY(Frame().ChannelWindow());
        Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        QTRY_COMPARE(QApplication::focusWidget(), &Table());
    }
    ~Program()
    {
        app.reset();
        QDir::setCurrent(previous);
    }
    CMainFrame &Frame() { return *app->MainFrame(); }
    CChnMsgFormView &Table() { return Frame().ChannelWindow()->Table(); }
    QModelIndex Cell(int row, int column) { return Table().model()->index(row, column); }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // Typed key by key, as the first key opens the cell editor.
    static void Type(const QString &text)
    {
        for (const QChar character : text)
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
    }
};

} // namespace

class TestGuiKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void commandKeysWorkInTheTable_data();
    void commandKeysWorkInTheTable();
    void ctrlTabLeavesTheTableAndComesBack();
    void f2OpensTheCellOnItsValue();
    void messageBoxDetailsTakeTab();
};

void TestGuiKeyboard::commandKeysWorkInTheTable_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("read") << kCmdRead << int(Qt::Key_R)
                          << Qt::KeyboardModifiers(Qt::ControlModifier);
    // The channel window's own close keys include Ctrl+W on Linux desktops.
    QTest::newRow("write") << kCmdWrite << int(Qt::Key_W)
                           << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("save") << kCmdSave << int(Qt::Key_S)
                          << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("print") << kCmdPrint << int(Qt::Key_P)
                           << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("batch") << kCmdBatchChannels << int(Qt::Key_F10) << Qt::KeyboardModifiers();
}

// Each command's key, pressed where the keyboard user works, reaches the
// command (its work is cut off: only the key is under test).
void TestGuiKeyboard::commandKeysWorkInTheTable()
{
    QFETCH(int, command);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Program program;
    QAction *action = program.Frame().Command(command);
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);
    Program::Press(key, modifiers);
    QCOMPARE(triggered.count(), 1);
}

// Tab moves among the cells, so Ctrl+Tab and Ctrl+Shift+Tab (Backtab, as
// the desktop sends it) move between the table and the band box; from an
// open cell editor too, which stores its cell.
void TestGuiKeyboard::ctrlTabLeavesTheTableAndComesBack()
{
    Program program;
    QComboBox &band = program.Frame().BandBox();
    Program::Press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &band);
    Program::Press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &program.Table());
    Program::Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &band);
    Program::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &program.Table());

    Program::Type("446.5");
    QVERIFY(qobject_cast<CDigitEdit *>(QApplication::focusWidget()));
    Program::Press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &band);
    QCOMPARE(program.Cell(0, kColumnRxFreq).data().toString(), QString("446.50000"));
}

// F2 opens the current cell as a click does, its value selected; a list
// cell opens its list editor, which the arrows change.
void TestGuiKeyboard::f2OpensTheCellOnItsValue()
{
    Program program;
    CChnMsgFormView &table = program.Table();
    Program::Type("446.125");
    Program::Press(Qt::Key_Return);
    table.setCurrentIndex(program.Cell(0, kColumnRxFreq));

    Program::Press(Qt::Key_F2);
    auto *edit = qobject_cast<CDigitEdit *>(QApplication::focusWidget());
    QVERIFY(edit);
    QCOMPARE(edit->selectedText(), QString("446.12500"));
    Program::Press(Qt::Key_Escape);

    table.setCurrentIndex(program.Cell(0, kColumnRxTone));
    Program::Press(Qt::Key_F2);
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(list);
    Program::Press(Qt::Key_Down);
    const QString chosen = list->currentText();
    Program::Press(Qt::Key_Return);
    QCOMPARE(program.Cell(0, kColumnRxTone).data().toString(), chosen);
}

void TestGuiKeyboard::messageBoxDetailsTakeTab()
{
    LanguageTexts texts;
    bool reachable = false;
    ModalAnswers answers;
    answers.Expect<QMessageBox>([&reachable](QMessageBox *box) {
        const QTextEdit *details = box->findChild<QTextEdit *>();
        reachable = details && (details->focusPolicy() & Qt::TabFocus) &&
                    (details->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    });
    ShowMessageBox(nullptr, QMessageBox::Warning, texts, "Talvex", "Not written", "why: because");
    QVERIFY(answers.Done());
    QVERIFY(reachable);
}

QTEST_MAIN(TestGuiKeyboard)
#include "test_gui_keyboard.moc"
