#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "gui/dialogs/FleetDlg.h"
#include "tests/AccessibleNames.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QLineEdit>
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
};

// A radio that never answers fails on its own row; the other is written and
// its backup kept.
void TestGuiFleetDlg::eachRadioGetsItsRow()
{
    QTemporaryDir dir;
    RadioSimProcess good({"--memory", dir.filePath("good.bin")});
    RadioSimProcess silent({"--silent"});
    QVERIFY(good.IsReady() && silent.IsReady());
    RadioSession session(dir.path());
    LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, session.data.Texts);
    session.data.Blocks[1].data[0] = 0x42;
    CFleetDlg dialog(session, dir.filePath("backups"), true);
    const QStringList unnamed = UnnamedControls(&dialog);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    dialog.findChild<QLineEdit *>()->setText(good.DevicePath() + "," + silent.DevicePath());
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (edit->echoMode() == QLineEdit::Password)
            edit->setText("52064913");
    }
    QSignalSpy finished(&dialog, &CFleetDlg::Finished);
    dialog.Start();
    QVERIFY(dialog.IsRunning());
    dialog.reject(); // refused while the radios are being written
    QVERIFY(finished.wait(60000));
    auto *table = dialog.findChild<QTableWidget *>();
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(table->item(0, 2)->text().startsWith(session.data.Text(kTextFleetPassed)));
    QVERIFY(table->item(1, 2)->text().startsWith(session.data.Text(kTextFleetFailed)));
    QCOMPARE(QDir(dir.filePath("backups")).entryList({"*.tw"}).size(), 1);
    good.Stop();
    QCOMPARE(quint8(ReadFile(dir.filePath("good.bin")).at(0x0010)), quint8(0x42));
}

QTEST_MAIN(TestGuiFleetDlg)
#include "test_gui_fleetdlg.moc"
