// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/FleetDlg.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

class TestGuiFleetDlg : public QObject
{
    Q_OBJECT

private slots:
    void eachRadioGetsItsRow();
    void fullLogStartsNoRadio();
    void refusedNamingTheField_data();
    void refusedNamingTheField();
};

// Each radio gets its code of the sequence, shown in its row; a radio that
// never answers fails on its own row; the other is written with its code
// and its backup kept; the log beside sys.ini gets a row for each.
void TestGuiFleetDlg::eachRadioGetsItsRow()
{
    QTemporaryDir dir;
    RadioSimProcess good({"--memory", dir.filePath("good.bin")});
    RadioSimProcess silent({"--silent"});
    QVERIFY(good.IsReady() && silent.IsReady());
    RadioSession session(dir.path());
    // Column 2 of the shipped language table fills the texts used below to find the sequence
    // choice and to check the result prefixes.
    LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, session.texts);
    // A marker byte in the session data, looked for later in the good radio's memory file to show
    // the write reached it.
    session.data.Blocks[1].data[0] = 0x42;
    // Backups go to a folder of their own so that they can be counted at the end.
    FleetDlg dialog(session, dir.filePath("backups"), true);
    const QStringList unnamed = UnnamedControls(&dialog);
    // On failure, the message lists every control that lacks an accessible name.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    // The first line edit found is taken as the port list; both simulated devices are entered,
    // separated by a comma.
    dialog.findChild<QLineEdit *>()->setText(good.DevicePath() + "," + silent.DevicePath());
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        // The password field is found by its echo mode and the sequence start by its accessible
        // name.
        if (edit->echoMode() == QLineEdit::Password)
            edit->setText("52064913");
        if (edit->accessibleName() == "Sequence from")
            edit->setText("0099");
    }
    for (QRadioButton *choice : dialog.findChildren<QRadioButton *>()) {
        // Sequence mode is picked by pressing Space on the radio button whose text matches the
        // loaded language text.
        if (choice->text() == session.texts[kTextFleetIdSequence])
            QTest::keyClick(choice, Qt::Key_Space);
    }
    // The spy is made before Start so that an early Finished is still caught.
    QSignalSpy finished(&dialog, &FleetDlg::Finished);
    dialog.Start();
    QVERIFY(dialog.IsRunning());
    // Both rows and the good radio's memory are still checked below, so this close request must
    // not cut the run short.
    dialog.reject(); // refused while the radios are being written
    // The long wait leaves room for the silent radio to time out.
    QVERIFY(finished.wait(60000));
    auto *table = dialog.findChild<QTableWidget *>();
    // One row for each port, in the order they were typed.
    QCOMPARE(table->rowCount(), 2);
    // The sequence counts up from 0099 to 0100 and keeps its four-digit width.
    QCOMPARE(table->item(0, 1)->text(), QString("0099"));
    QCOMPARE(table->item(1, 1)->text(), QString("0100"));
    // Column 3 holds the result; only its start is fixed, since a reason may follow, as the log's
    // "radio not found" does.
    QVERIFY(table->item(0, 3)->text().startsWith(session.texts[kTextFleetPassed]));
    QVERIFY(table->item(1, 3)->text().startsWith(session.texts[kTextFleetFailed]));
    // Only the good radio left a backup; the silent one left none.
    QCOMPARE(QDir(dir.filePath("backups")).entryList({"*.tw"}).size(), 1);
    // The log is read from the session folder, beside sys.ini.
    const QStringList log = QString::fromUtf8(ReadFile(dir.filePath("fleet-log.csv"))).split('\n');
    // A header, then a started row and a result row for each of the two radios, then the empty
    // piece that split leaves after the closing newline: 1 + 4 + 1 = 6.
    QCOMPARE(log.size(), 1 + 2 * 2 + 1);
    // For the radio coded 0100, the first matching line is its start and the second is its
    // failure.
    QVERIFY(log.filter(",0100,").value(0).contains(",started,"));
    QVERIFY(log.filter(",0100,").value(1).contains(",failed,radio not found"));
    // The simulator is stopped before its memory file is read back.
    good.Stop();
    const QByteArray memory = ReadFile(dir.filePath("good.bin"));
    // The marker byte set in block 1 is found at offset 0x0010 of the written memory.
    QCOMPARE(quint8(memory.at(0x0010)), quint8(0x42));
    QCOMPARE(memory.mid(0x0720, 5), QByteArray::fromHex("00000909FF"));
}

// A log on a full disk: no radio is started, each row says why, and a box
// at the end names the reason and the radios not started.
void TestGuiFleetDlg::fullLogStartsNoRadio()
{
    // A file system too small for the log to grow; without root it cannot be mounted, and the test
    // is skipped.
    TinyTmpfs disk(4);
    if (!disk.Mounted())
        QSKIP("mounting a small file system needs root");
    const QString log = disk.Path("fleet-log.csv");
    const QByteArray header = QByteArray(kFleetLogHeader) + "\n";
    // Fills the log to exactly 4096 bytes, starting with the right header so that the columns are
    // not refused; with a 50-byte header line, 4045 '#' plus one newline gives 50 + 4045 + 1.
    WriteFile(log, header + QByteArray(4096 - header.size() - 1, '#') + "\n");
    QTemporaryDir dir;
    RadioSession session(dir.path());
    LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, session.texts);
    // No backup folder is given here.
    FleetDlg dialog(session, QString(), false);
    // A path that is never created; the box must still list it as not started.
    const QString cable = dir.filePath("cable");
    dialog.findChild<QLineEdit *>()->setText(cable);
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (edit->echoMode() == QLineEdit::Password)
            edit->setText("52064913");
        // The log field is found by its default value and pointed at the file on the full disk.
        if (edit->text() == DefaultFleetLogPath(session))
            edit->setText(log);
    }
    QString told;
    ModalAnswers answers;
    // A message box is expected, and its detailed text is kept for the comparison below.
    answers.Expect<QMessageBox>([&told](QMessageBox *box) { told = box->detailedText(); });
    QSignalSpy finished(&dialog, &FleetDlg::Finished);
    dialog.Start();
    QVERIFY(finished.wait(20000));
    // Confirms that the expected box did appear.
    QVERIFY(answers.Done());
    // The detail joins the system error for the log with the ports that were not started.
    QCOMPARE(told,
             "cannot write the log " + log + ": No space left on device; not started: " + cable);
    // The single port's row carries the same reason in its result column.
    const QString row = dialog.findChild<QTableWidget *>()->item(0, 3)->text();
    QVERIFY2(row.contains("not started, nothing written: cannot write the log"), qPrintable(row));
}

void TestGuiFleetDlg::refusedNamingTheField_data()
{
    // Each row breaks one rule; the test replaces {cable} and {dir} with paths inside its
    // temporary folder.
    QTest::addColumn<QString>("ports");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sequence"); // empty: no ID codes
    QTest::addColumn<QString>("log");      // empty: the one beside sys.ini
    QTest::addColumn<int>("field");        // the text the box names
    QTest::addColumn<QString>("detail");
    const QString password = "52064913";
    // With no password, the box title is the password text itself rather than a command title.
    QTest::newRow("no password") << "COM1"
                                 << ""
                                 << ""
                                 << "" << int(kTextInvalidRadioPassword) << "";
    // COM9 has no line in ports.cfg, so it maps to no device.
    QTest::newRow("port without a device") << "COM1,COM9" << password << ""
                                           << "" << int(kTextFleetPorts) << "COM9 has no device";
    // ports.cfg maps COM1 to the cable file, so naming both lists one device twice.
    QTest::newRow("a COM name and its device")
        << "COM1,{cable}" << password << ""
        << "" << int(kTextFleetPorts) << "are the same device";
    QTest::newRow("sequence that is no number")
        << "COM1" << password << "A1"
        << "" << int(kTextFleetIdCode) << "not START or START:STEP";
    // old.csv is given a header with other columns before the dialog is made.
    QTest::newRow("log of other columns")
        << "COM1" << password << ""
        << "{dir}/old.csv" << int(kTextFleetLog) << "starts with other columns";
}

// A request the plan refuses opens a box that names the field at fault and
// why; no row is shown and nothing is begun.
void TestGuiFleetDlg::refusedNamingTheField()
{
    QFETCH(QString, ports);
    QFETCH(QString, password);
    QFETCH(QString, sequence);
    QFETCH(QString, log);
    QFETCH(int, field);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    const QString cable = dir.filePath("cable");
    // The cable file must exist for COM1 to count as a port with a device.
    WriteFile(cable, "");
    // ports.cfg in the session folder maps COM1 to the cable file.
    WriteFile(dir.filePath("ports.cfg"), ("COM1=" + cable + "\n").toUtf8());
    WriteFile(dir.filePath("old.csv"), "Time,Port,Identification,Result,Seconds,Backup\n");
    RadioSession session(dir.path());
    LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, session.texts);
    FleetDlg dialog(session, QString(), false);
    dialog.findChild<QLineEdit *>()->setText(ports.replace("{cable}", cable));
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (edit->echoMode() == QLineEdit::Password)
            edit->setText(password);
        if (edit->accessibleName() == "Sequence from")
            edit->setText(sequence);
        // The log field is changed only when the row gives a path; otherwise it keeps the one
        // beside sys.ini.
        if (!log.isEmpty() && edit->text() == DefaultFleetLogPath(session))
            edit->setText(log.replace("{dir}", dir.path()));
    }
    for (QRadioButton *choice : dialog.findChildren<QRadioButton *>()) {
        // Sequence mode is picked only when a start is given; an empty sequence leaves ID codes
        // off.
        if (!sequence.isEmpty() && choice->text() == session.texts[kTextFleetIdSequence])
            QTest::keyClick(choice, Qt::Key_Space);
    }
    QString text;
    QString told;
    ModalAnswers answers;
    // ReadBox fills text and told from the box that opens.
    answers.Expect<QMessageBox>(ReadBox(text, &told));
    dialog.Start();
    // QTRY_VERIFY keeps the event loop running until the box has been answered.
    QTRY_VERIFY(answers.Done());
    const QString named = session.texts[field];
    // Every field except the password is named through CommandTitle.
    QCOMPARE(text, field == kTextInvalidRadioPassword ? named : CommandTitle(named));
    QVERIFY2(told.contains(detail), qPrintable(told));
    QVERIFY(!dialog.IsRunning());
    QCOMPARE(dialog.findChild<QTableWidget *>()->rowCount(), 0);
    // A refusal writes nothing, not even the default log.
    QVERIFY(!QFile::exists(DefaultFleetLogPath(session)));
}

QTEST_MAIN(TestGuiFleetDlg)
#include "test_gui_fleetdlg.moc"
