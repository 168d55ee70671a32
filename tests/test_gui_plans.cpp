// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/ChildFrame.h"
#include "gui/TalvexApp.h"
#include "gui/dialogs/NewFromPlanDlg.h"
#include "gui/dialogs/PlanCheckDlg.h"
#include "gui/dialogs/TransmitPlanDlg.h"
#include "plan/PlanLibrary.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/TestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// These bytes are written as sys.ini, and the transmit-plan case compares sys.ini with them byte
// for byte afterwards, so any rewrite of that file by the program fails it.
const QByteArray kEnglishSettings = "Com=COM1\r\nDefaultLanguage=2\r\nMode=1\r\nPASS=uyt}u{}z\r\n";

// A working folder with the shipped language file and plans, made current.
struct Folder
{
    // The destructor body restores the previous current folder before the members are destroyed,
    // so this folder is no longer current when QTemporaryDir removes it.
    QTemporaryDir dir;
    // This is read when the member is initialised, before the constructor body changes the current
    // folder.
    QString previous = QDir::currentPath();

    Folder()
    {
        QFile::copy(AssetsDir() + "/lang.csv", Path("lang.csv"));
        WriteFile(Path("sys.ini"), kEnglishSettings);
        QDir(dir.path()).mkdir("plans");
        // QDir::Files limits the copy to plain files, so any subfolder of the shipped plans folder
        // is not copied.
        for (const QString &name : QDir(AssetsDir() + "/plans").entryList(QDir::Files))
            QFile::copy(AssetsDir() + "/plans/" + name, Path("plans/" + name));
        // The folder is made current last, after every copy; Program reads the current path when
        // it is built, so each case constructs its Folder before its Program.
        QDir::setCurrent(dir.path());
    }
    ~Folder() { QDir::setCurrent(previous); }
    QString Path(const QString &name) const { return dir.filePath(name); }
};

// The program on the 440-480 MHz band with UHF CB channels: 1 through its
// repeater, 2 on a data-only channel, 3 on a repeater input as simplex.
struct Program
{
    // DataFolders::Only takes the current path at construction, which is why a Folder must already
    // be current.
    CTalvexApp app{DataFolders::Only(QDir::currentPath())};

    explicit Program(int bandLow = 440, int bandHigh = 480)
    {
        app.InitInstance();
        // QTRY_VERIFY processes events and retries until the main frame has its channel window,
        // failing only after its timeout.
        QTRY_VERIFY(app.MainFrame()->ChannelWindow());
        // All three channels are set up in one Edit call, and the undo stack is cleared
        // afterwards, so each case counts only the undo steps its own commands make.
        Document().Edit({}, [=](RadioData &data) {
            data.BandLow = bandLow;
            data.BandHigh = bandHigh;
            const QList<QPair<QString, QString>> channels = {
                {"476.42500", "477.17500"}, {"476.95000", "476.95000"}, {"477.17500", "477.17500"}};
            for (int i = 0; i < channels.size(); ++i) {
                QString rx = channels[i].first;
                QString tx = channels[i].second;
                // Channels are numbered from 1 while the list index starts at 0, hence i + 1.
                NewChannel(data, i + 1, rx);
                // The transmit frequency is stored after NewChannel has made the channel; for
                // channel 1 this gives 477.17500, the value the first case expects back after its
                // undo.
                StoreFrequencyField(data, i + 1, kColumnTxFreq, tx, true);
                SetOptionBit(data, i + 1, kColumnNarrow, 1);
            }
        });
        Frame().UndoStack().clear();
    }
    CMainFrame &Frame() { return *app.MainFrame(); }
    RadioDocument &Document() { return Frame().Document(); }
    // The comparisons are against the text the channel table shows, formatted with the document's
    // language texts, for example "476.42500".
    QString Cell(int channel, int column)
    {
        return ChannelCellText(Document().Data(), Document().Texts(), channel, column);
    }
};

} // namespace

class TestGuiPlans : public QObject
{
    Q_OBJECT

private slots:
    void newFromPlanByKeyboardIsOneUndoStep();
    void newFromPlanOutsideBandIsRefused();
    void checkReadsAsTableAndMakesReceiveOnly();
    void writeAsksWithNoAsDefault();
    void transmitPlanIsRememberedApartFromSysIni();
};

void TestGuiPlans::newFromPlanByKeyboardIsOneUndoStep()
{
    Folder folder;
    Program program;
    // Results are copied out of the answer and checked after trigger() returns, once the modal
    // dialog has closed.
    QStringList unnamed;
    ModalAnswers answers;
    // The answer runs while NewFromPlanDlg is open modally, and it works the dialog by keyboard
    // only.
    answers.Expect<NewFromPlanDlg>([&](NewFromPlanDlg *dialog) {
        unnamed = UnnamedControls(dialog);
        QTRY_COMPARE(QApplication::focusWidget(), &dialog->PlanList());
        // End moves to the last plan in the list, which the next line requires to be UHF CB.
        QTest::keyClick(&dialog->PlanList(), Qt::Key_End);
        QCOMPARE(dialog->Plan()->name, QString("UHF CB"));
        // Tab leaves the plan list for the plan's details; their accessible name is what a screen
        // reader announces there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The plan's region, source and notes are read on the way.
        QVERIFY(QApplication::focusWidget()->accessibleName().startsWith("Region: Australia."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &dialog->ChannelList());
        // Space ticks row 1, four Down presses reach row 5, and a second Space ticks it, giving
        // Picked() == {1, 5}.
        QTest::keyClick(&dialog->ChannelList(), Qt::Key_Space);
        for (int row = 0; row < 4; ++row)
            QTest::keyClick(&dialog->ChannelList(), Qt::Key_Down);
        QTest::keyClick(&dialog->ChannelList(), Qt::Key_Space);
        QCOMPARE(dialog->Picked(), QList<int>({1, 5}));
        QTest::keyClick(&dialog->ChannelList(), Qt::Key_Return);
    });
    program.Frame().Command(kCmdNewFromPlan)->trigger();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));

    // The plan's channels 1 and 5 become program channels 1 and 2: channel 1 now transmits on its
    // receive frequency, channel 2 receives 476.52500, and channel 3 is no longer in use.
    QCOMPARE(program.Cell(1, kColumnTxFreq), QString("476.42500"));
    QCOMPARE(program.Cell(2, kColumnRxFreq), QString("476.52500"));
    QVERIFY(!ChannelInUse(program.Document().Data(), 3));
    // All of those changes form a single undo step; one undo brings back channel 1's repeater
    // transmit 477.17500 and channel 3.
    QCOMPARE(program.Frame().UndoStack().count(), 1);
    program.Frame().UndoStack().undo();
    QCOMPARE(program.Cell(1, kColumnTxFreq), QString("477.17500"));
    QCOMPARE(program.Cell(3, kColumnRxFreq), QString("477.17500"));
}

// The box names the refusal; the dialog stays open with the user's choice.
void TestGuiPlans::newFromPlanOutsideBandIsRefused()
{
    Folder folder;
    // A 136-174 MHz band leaves out PMR446's 446 MHz channels.
    Program program(136, 174);
    const QString before = program.Cell(1, kColumnTxFreq);
    QString message;
    bool stillOpen = false;
    ModalAnswers answers;
    answers.Expect<NewFromPlanDlg>([&](NewFromPlanDlg *dialog) {
        // Row 4 of the shipped list is expected to be PMR446, as the next line checks.
        dialog->PlanList().setCurrentRow(4);
        QCOMPARE(dialog->Plan()->name, QString("PMR446"));
        // The box opens inside accept(), while this answer still runs.
        QTimer boxWatch;
        QObject::connect(&boxWatch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        boxWatch.start(ModalAnswers::kPollMs);
        // The refusal keeps the dialog open, and this line is reached only after boxWatch has
        // closed the box.
        dialog->accept();
        stillOpen = dialog->isVisible() && dialog->Plan()->name == "PMR446";
    });
    program.Frame().Command(kCmdNewFromPlan)->trigger();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QVERIFY(stillOpen);
    QVERIFY2(message.contains("Channel 1 of the plan (446.00625 MHz) lies outside the radio's "
                              "band 136-174MHZ."),
             qPrintable(message));
    // No undo step and an unchanged channel 1 show that the refused plan changed nothing in the
    // document.
    QCOMPARE(program.Frame().UndoStack().count(), 0);
    QCOMPARE(program.Cell(1, kColumnTxFreq), before);
}

// A cell says its value, the headers its column and channel; Make
// Receive-Only is one undo step and the table follows it.
void TestGuiPlans::checkReadsAsTableAndMakesReceiveOnly()
{
    Folder folder;
    // plan.ini chooses UHF CB before the program starts, so the check dialog opens on that plan.
    WriteFile(folder.Path("plan.ini"), "Plan=UHF CB\n");
    Program program;
    QStringList unnamed, verdicts, after;
    QString blank, header, row;
    bool enabledAfter = true;
    ModalAnswers answers;
    answers.Expect<PlanCheckDlg>([&](PlanCheckDlg *dialog) {
        unnamed = UnnamedControls(dialog);
        QCOMPARE(dialog->PlanBox().currentText(), QString("UHF CB"));
        // The table interface presents the rows, cells and headers in the form a screen reader
        // reads them.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&dialog->Table());
        QAccessibleTableInterface *cells = view->tableInterface();
        QVERIFY(cells);
        // There is one row for each of the three channels in use.
        QCOMPARE(cells->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            verdicts.append(cells->cellAt(r, PlanCheckModel::kVerdict)->text(QAccessible::Name));
        // Row 2 is channel 3; the headers of its reason cell are expected to be "Why" and "Channel
        // 3".
        QAccessibleTableCellInterface *cell =
            cells->cellAt(2, PlanCheckModel::kReason)->tableCellInterface();
        const QList<QAccessibleInterface *> columns = cell->columnHeaderCells();
        const QList<QAccessibleInterface *> rows = cell->rowHeaderCells();
        header = columns.value(0)->text(QAccessible::Name);
        row = rows.value(0)->text(QAccessible::Name);
        for (QAccessibleInterface *made : columns + rows)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));

        dialog->ReceiveOnlyButton().setFocus();
        // Space on the focused button runs Make Receive-Only; row 1, channel 2, should then show
        // the blank-cell text for its transmit column.
        QTest::keyClick(&dialog->ReceiveOnlyButton(), Qt::Key_Space);
        blank = cells->cellAt(1, PlanCheckModel::kTransmit)->text(QAccessible::Name);
        // Channels 2 and 3 become Receive only while channel 1 keeps its verdict; the button is
        // then disabled.
        for (const ChannelCheck &check : dialog->Model().Checks())
            after.append(VerdictText(check.verdict, program.Document().Texts()));
        enabledAfter = dialog->ReceiveOnlyButton().isEnabled();
        // Rejecting the dialog does not undo the change: the checks below find channel 2's
        // transmit cleared in one undo step.
        dialog->reject();
    });
    program.Frame().Command(kCmdCheckAgainstPlan)->trigger();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    QCOMPARE(verdicts,
             QStringList({"Permitted with a condition", "Not permitted", "Not permitted"}));
    QCOMPARE(blank, program.Document().Texts()[kTextBlankCell]);
    QCOMPARE(header, QString("Why"));
    QCOMPARE(row, QString("Channel 3"));
    QCOMPARE(after, QStringList({"Permitted with a condition", "Receive only", "Receive only"}));
    QVERIFY(!enabledAfter);
    QCOMPARE(program.Cell(1, kColumnTxFreq), QString("477.17500"));
    QCOMPARE(program.Cell(2, kColumnTxFreq), QString());
    QCOMPARE(program.Frame().UndoStack().count(), 1);
    program.Frame().UndoStack().undo();
    QCOMPARE(program.Cell(2, kColumnTxFreq), QString("476.95000"));
}

// Enter takes the default, No: nothing starts.
void TestGuiPlans::writeAsksWithNoAsDefault()
{
    Folder folder;
    // With a plan chosen, Write checks the channels against it before anything is sent.
    WriteFile(folder.Path("plan.ini"), "Plan=UHF CB\n");
    Program program;
    QString text;
    bool noIsDefault = false;
    ModalAnswers answers;
    answers.Expect<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the box's default button, which is expected to be No.
        QTest::keyClick(box, Qt::Key_Return);
    });
    program.Frame().Command(kCmdWrite)->trigger();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QVERIFY(noIsDefault);
    QVERIFY2(text.contains("Not permitted under the plan UHF CB: 2 (a data-only channel used "
                           "for voice), 3 (a repeater input used as simplex). Write all the "
                           "same?"),
             qPrintable(text));
    // A link that is not busy shows that no write to the radio began after the answer No.
    QVERIFY(!program.Frame().Link().IsBusy());
}

void TestGuiPlans::transmitPlanIsRememberedApartFromSysIni()
{
    // No plan.ini is written here, so the box opens at its None entry.
    Folder folder;
    Program program;
    QStringList unnamed;
    ModalAnswers answers;
    answers.Expect<TransmitPlanDlg>([&](TransmitPlanDlg *dialog) {
        unnamed = UnnamedControls(dialog);
        QCOMPARE(dialog->PlanBox().currentText(), QString("None (writes are not checked)"));
        dialog->PlanBox().setCurrentIndex(dialog->PlanBox().findText("PMR446"));
        dialog->accept();
    });
    program.Frame().Command(kCmdTransmitPlan)->trigger();
    QVERIFY(answers.Done());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    // The choice is read back from plan.ini while sys.ini stays exactly as written.
    QCOMPARE(ReadPlanChoice(folder.Path("plan.ini")), QString("PMR446"));
    QCOMPARE(ReadFile(folder.Path("sys.ini")), kEnglishSettings);
}

QTEST_MAIN(TestGuiPlans)
#include "test_gui_plans.moc"
