// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "app/SettingsFile.h"
#include "channels/ChannelRecord.h"
#include "channels/ChannelTableEdit.h"
#include "data/DataFile.h"
#include "gui/ChildFrame.h"
#include "gui/FileCommands.h"
#include "gui/TalvexApp.h"
#include "gui/TransferPrompts.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/MsgDlg.h"
#include "gui/dialogs/PortChoiceDlg.h"
#include "session/ImageDiff.h"
#include "session/SpokenProgress.h"
#include "settings/FunSettings.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// Answers the modal windows the program opens, in order: each step gets the
// active modal widget and does what a user would. Unexpected boxes fail.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    // The timer polls every 20 ms. A modal window's exec() blocks the code that opened it, but its
    // local event loop still runs this timer.
    explicit ModalScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::Poll);
        m_timer.start(20);
    }
    bool Done() const { return m_steps.empty(); }
    QStringList seen;

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // m_last stops a window from being answered twice on later polls. Being a QPointer, it
        // clears when that window is deleted, so a new window at the same address still counts as
        // new.
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        // Every modal window is recorded, expected or not, so tests can count them. For example,
        // two windows appear in otherBandWriteAsksFirst.
        seen.append(QString::fromLatin1(modal->metaObject()->className()));
        if (m_steps.empty()) {
            // An unexpected window is closed with Cancel or reject so the test does not hang.
            // qWarning alone does not fail the test, so tests check `seen` or Done().
            qWarning("unexpected modal window %s", modal->metaObject()->className());
            Close(modal, false);
            return;
        }
        // The step is taken off the queue before it runs. If it opens another modal window, whose
        // exec() runs inside the step, the next poll finds the following step ready.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

public:
    // QMessageBox derives from QDialog, so it is checked first and closed through done() with a
    // button code.
    static void Close(QWidget *modal, bool accept)
    {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->done(accept ? box->defaultButton() ? QMessageBox::Ok : QMessageBox::Ok
                             : QMessageBox::Cancel);
            return;
        }
        // Other dialogs are accepted or rejected. A modal widget that is not a dialog is left
        // open.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            accept ? dialog->accept() : dialog->reject();
    }

private:
    std::deque<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

ModalScript::Step Press(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        box->button(button)->click();
    };
}

// Presses the button with the language's text.
ModalScript::Step Choose(const QString &text)
{
    return [text](QWidget *modal) {
        // The button is looked up by its visible text, so the answer follows whichever language is
        // loaded.
        QPushButton *button = ButtonWithText(modal, text);
        QVERIFY2(button, qPrintable(text));
        button->click();
    };
}

// Types a file name into the file dialog and accepts it, after this step
// has returned (accepting may open a question the script must answer); a
// dialog still reading its folder may not take the name at once, so it is
// typed again until the dialog holds it.
ModalScript::Step ChooseFile(const QString &path)
{
    // The step returns at once and the retry timer does the typing. Poll is then free again and
    // can answer a window that accepting opens, such as the replace question.
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // The timer's parent is the dialog, so it is deleted with the dialog.
        auto *retry = new QTimer(dialog);
        QObject::connect(retry, &QTimer::timeout, dialog, [dialog, retry, path] {
            // The timer stops once the dialog is no longer the active modal window, for example
            // after it has been accepted.
            if (QApplication::activeModalWidget() != dialog) {
                retry->stop();
                return;
            }
            dialog->setDirectory(QFileInfo(path).absolutePath());
            if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"))
                name->setText(QFileInfo(path).fileName());
            // The dialog is accepted only after its first selected file begins with the full path.
            // A prefix is enough because the dialog may add an extension, as "radio" becomes
            // "radio.tw" in saveAsAsksBeforeReplacing.
            if (!dialog->selectedFiles().value(0).startsWith(path))
                return;
            retry->stop();
            static_cast<QDialog *>(dialog)->accept();
        });
        retry->start(50);
    };
}

// Types the password into the first line edit and presses OK.
ModalScript::Step TypePassword(const QString &password)
{
    return [password](QWidget *modal) {
        // The first line edit found is cleared, so a prefilled value is replaced rather than added
        // to.
        auto *edit = modal->findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, password);
        qobject_cast<QDialog *>(modal)->accept();
    };
}

// A working folder with the shipped language file and, optionally, others.
struct Folder
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    // Passing false lets a test start with no language file, or write its own into the folder.
    explicit Folder(bool withLanguage = true)
    {
        if (withLanguage)
            QFile::copy(AssetsDir() + "/lang.csv", Path("lang.csv"));
        QDir::setCurrent(dir.path());
    }
    ~Folder() { QDir::setCurrent(previous); }
    QString Path(const QString &name) const { return dir.filePath(name); }
};

struct Program
{
    // The app uses the current directory as its only data folder, so Folder must come first.
    CTalvexApp app{DataFolders::Only(QDir::currentPath())};
    Program()
    {
        app.InitInstance();
        QTRY_VERIFY(app.MainFrame()->ChannelWindow());
    }
    CMainFrame &Frame() { return *app.MainFrame(); }
    const RadioData &Data() { return Frame().Document().Data(); }
    const LanguageTexts &Texts() { return Frame().Document().Texts(); }
};

// Polls for up to 60000 ms until the link is idle. It returns false on a timeout, which callers
// pass to QVERIFY.
bool WaitForJob(CMainFrame &frame)
{
    return QTest::qWaitFor([&] { return !frame.Link().IsBusy(); }, 60000);
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name.
class TestGuiMainFrame : public QObject
{
    Q_OBJECT

private slots:
    void startsWithLanguageAndWritesMissingSettings();
    void startsWithoutLanguageFile();
    void brokenLanguageFileIsSkippedWithWarning();
    void leavingWritesSettingsOnlyOnYes();
    void writeSafetyChoiceIsRemembered();
    void toolTipsAreCutBeforeTheMark();
    void commandsWithoutHandlerAreDisabled();
    void systemPasswordPaths_data();
    void systemPasswordPaths();
    void readAndWriteThroughTheFrame();
    void otherBandWriteAsksFirst();
    void writeAgainAfterNewPassword();
    void comPortIsRefusedDuringTransfer();
    void checkCableFromMenuAndPortDialog();
    void refusedFileAndFailedSaveAreShown();
    void saveOnAFullDiskKeepsFileAndChanges();
    void batchApplyIsOneUndoStep();
    void historyNamesTheStepInTheChosenLanguage();
    void portDialogShowsWhatTheProbeFound();
    void mainWindowControlsAreNamed();
    void saveAsAsksBeforeReplacing();
    void otherPortIsAskedAboutBeforeWriting();
    void transfersAreHeardWhereverTheFocusIs();
    void modifiedMarkFollowsEveryChange();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
};

void TestGuiMainFrame::startsWithLanguageAndWritesMissingSettings()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    // Qt replaces "[*]" in a window title with the modified mark while windowModified is set, and
    // hides it otherwise.
    QCOMPARE(frame.windowTitle(), program.Texts()[180] + "[*]"); // model variant 1
    QVERIFY(!frame.isWindowModified());
    QVERIFY(!frame.Command(kCmdRead)->text().isEmpty());
    // The shortcut is held as the action's shortcut, not written into its text after a tab.
    QVERIFY(!frame.Command(kCmdRead)->text().contains('\t'));
    QCOMPARE(frame.Command(kCmdRead)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Folder wrote no settings file, so starting up must have written the missing one.
    QVERIFY(QFile::exists(folder.Path("sys.ini")));
    QCOMPARE(frame.BandBox().count(), 1);
    // The channel window's title is language text 11 followed by "- 1".
    QCOMPARE(frame.ChannelWindow()->windowTitle(), program.Texts()[11] + "- 1");
    // The channel window ignores close requests.
    QVERIFY(!frame.ChannelWindow()->close());
    QVERIFY(frame.ChannelWindow()->isVisible());
}

void TestGuiMainFrame::startsWithoutLanguageFile()
{
    Folder folder(false);
    // Com=COM3 gives ComPort 3 even with no language file. The menu texts are then empty, but the
    // added texts fall back to built-in words.
    WriteFile(folder.Path("sys.ini"),
              "Com=COM3\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=uyt}u{}z\r\n");
    Program program;
    QCOMPARE(program.Data().ComPort, 3);
    QVERIFY(program.Frame().Command(kCmdRead)->text().isEmpty());
    // The program's own texts still have words.
    QCOMPARE(program.Texts()[kTextTransferRunning], AddedTextFallback(kTextTransferRunning));
}

// The data folder's file is used, and the window says once why the current
// folder's was not.
void TestGuiMainFrame::brokenLanguageFileIsSkippedWithWarning()
{
    Folder folder(false);
    WriteFile(folder.Path("sys.ini"),
              "Com=COM1\r\nDefaultLanguage=2\r\nMode=1\r\nPASS=uyt}u{}z\r\n");
    // The empty language file in the current folder is skipped. The shared folder, listed after
    // it, holds the shipped file.
    WriteFile(folder.Path("lang.csv"), "");
    QTemporaryDir shared;
    QFile::copy(AssetsDir() + "/lang.csv", shared.filePath("lang.csv"));
    QString text;
    QString detail;
    ModalScript script({[&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        detail = box->informativeText();
        box->accept();
    }});
    CTalvexApp app(DataFolders(folder.dir.path(), {folder.dir.path(), shared.path()}));
    app.InitInstance();
    QTRY_VERIFY(script.Done());
    // Exactly one modal window, the warning, appeared during startup.
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(text, app.Session().texts[kTextLanguageFileSkipped]);
    // The path in the warning uses the platform's native separators.
    QVERIFY2(detail.contains(QDir::toNativeSeparators(folder.Path("lang.csv"))),
             qPrintable(detail));
    QVERIFY(!app.MainFrame()->Command(kCmdRead)->text().isEmpty());
}

void TestGuiMainFrame::leavingWritesSettingsOnlyOnYes()
{
    Folder folder;
    Program program;
    // The settings file is removed, so its reappearance shows that closing wrote it.
    QFile::remove(folder.Path("sys.ini"));
    program.Frame().Document().SetComPort(7);
    {
        // After No, close() returns false and no settings file is written. The scope ends this
        // script, with its timer, before the next one starts.
        ModalScript script({Press(QMessageBox::No)});
        QVERIFY(!program.Frame().close());
        QVERIFY(script.Done());
    }
    QVERIFY(!QFile::exists(folder.Path("sys.ini")));
    ModalScript script({Press(QMessageBox::Yes)});
    QVERIFY(program.Frame().close());
    RadioData read;
    // The file holds four recognised lines, with the port set before closing.
    QCOMPARE(ReadSettingsFile(folder.Path("sys.ini"), read).recognisedLines, 4);
    QCOMPARE(read.ComPort, 7);
}

// The check items start as the settings file says and are written back on
// leaving; the next start shows them so.
void TestGuiMainFrame::writeSafetyChoiceIsRemembered()
{
    Folder folder;
    // Backup=0 turns backup off. Verify is not named in the file and starts checked.
    WriteFile(folder.Path("sys.ini"), "Com=COM3\r\nDefaultLanguage=2\r\nMode=0\r\nBackup=0\r\n"
                                      "PASS=uyt}u{}z\r\n");
    {
        // The first program is destroyed at the end of this scope, before the second start reads
        // the file back.
        Program program;
        CMainFrame &frame = program.Frame();
        QVERIFY(!frame.Command(kCmdBackupBeforeWrite)->isChecked());
        QVERIFY(frame.Command(kCmdVerifyAfterWrite)->isChecked());
        // Triggering a checkable action flips it: backup goes on and verify goes off, which is the
        // {true, false} read back below.
        frame.Command(kCmdBackupBeforeWrite)->trigger();
        frame.Command(kCmdVerifyAfterWrite)->trigger();
        ModalScript script({Press(QMessageBox::Yes)});
        QVERIFY(frame.close());
    }
    RadioData read;
    QVERIFY(ReadSettingsFile(folder.Path("sys.ini"), read).safety ==
            (WriteSafetyChoice{true, false}));
    Program program;
    QVERIFY(program.Frame().Command(kCmdBackupBeforeWrite)->isChecked());
    QVERIFY(!program.Frame().Command(kCmdVerifyAfterWrite)->isChecked());
}

void TestGuiMainFrame::toolTipsAreCutBeforeTheMark()
{
    Folder folder;
    Program program;
    const LanguageTexts &texts = program.Texts();
    // Each tooltip must equal ToolTipText of its language text and contain no '('.
    for (const CommandText &tip : kToolTipTexts) {
        const QString tooltip = program.Frame().Command(tip.command)->toolTip();
        QCOMPARE(tooltip, ToolTipText(texts[tip.text]));
        QVERIFY(!tooltip.contains('('));
    }
}

void TestGuiMainFrame::commandsWithoutHandlerAreDisabled()
{
    Folder folder;
    Program program;
    // These four commands must be disabled. Read is checked as a command that stays enabled.
    for (int id : {kCmdClearAllChannels, kCmdScanSettings, kCmdKeySettings, kCmdToolBarSpare})
        QVERIFY(!program.Frame().Command(id)->isEnabled());
    QVERIFY(program.Frame().Command(kCmdRead)->isEnabled());
}

void TestGuiMainFrame::systemPasswordPaths_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("opensRanges");
    // Both the stored password and "47190562" open the range dialog. "nope" leads to a message
    // dialog instead.
    QTest::newRow("stored") << "secret" << true;
    QTest::newRow("master") << "47190562" << true;
    QTest::newRow("wrong") << "nope" << false;
}

void TestGuiMainFrame::systemPasswordPaths()
{
    QFETCH(QString, entry);
    QFETCH(bool, opensRanges);
    Folder folder;
    Program program;
    program.Frame().Document().SetSystemPassword("secret");
    QString second;
    // The second step only records which dialog followed the password and closes it.
    ModalScript script({TypePassword(entry), [&](QWidget *modal) {
                            second = modal->metaObject()->className();
                            ModalScript::Close(modal, false);
                        }});
    program.app.OnSystemSettings();
    QVERIFY(script.Done());
    QCOMPARE(second,
             opensRanges ? QString("talvex::gui::CDlgRange") : QString("talvex::gui::CMsgDlg"));
    // Entering a password, right or wrong, leaves the stored one unchanged.
    QCOMPARE(program.Data().SystemPassword, QByteArray("secret"));
}

// A radio without a password is read (the band box then shows the band a
// radio without a stored band gets), then written; the simulated radio's
// memory holds what the record sent.
void TestGuiMainFrame::readAndWriteThroughTheFrame()
{
    Folder folder;
    RadioSimProcess radio({"--memory", folder.Path("radio.bin")});
    QVERIFY(radio.IsReady());
    WriteFile(folder.Path("ports.cfg"), ("COM1=" + radio.DevicePath() + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    frame.Document().SetComPort(1);
    {
        // The read asks for the password, then shows one completion box, answered OK.
        ModalScript script({TypePassword("52064913"), Press(QMessageBox::Ok)});
        frame.Command(kCmdRead)->trigger();
        QVERIFY(frame.Link().IsBusy());
        // Write stays disabled while the read runs.
        QVERIFY(!frame.Command(kCmdWrite)->isEnabled());
        QVERIFY(WaitForJob(frame));
        QTRY_VERIFY(script.Done());
    }
    // After the read, the band box shows "136-520MHZ".
    QCOMPARE(frame.BandBox().itemText(0), QString("136-520MHZ"));
    QVERIFY(frame.Command(kCmdWrite)->isEnabled());

    // The write keeps a backup, shows what it changes, writes and reads
    // back (both on by default).
    frame.Document().Edit({}, [](RadioData &data) { data.Blocks[1].data[0] = 0x12; });
    {
        // The write shows the password dialog, then the change preview (its informative text is
        // kept), then the completion box.
        QString changes;
        ModalScript script({TypePassword("52064913"),
                            [&changes](QWidget *modal) {
                                auto *box = qobject_cast<QMessageBox *>(modal);
                                QVERIFY(box);
                                changes = box->informativeText();
                                box->button(QMessageBox::Ok)->click();
                            },
                            Press(QMessageBox::Ok)});
        frame.Command(kCmdWrite)->trigger();
        QVERIFY(WaitForJob(frame));
        QTRY_VERIFY(script.Done());
        QVERIFY2(!changes.isEmpty(), qPrintable(changes));
    }
    // Exactly one file matching this name pattern is in the backups folder.
    QCOMPARE(QDir(folder.Path("backups")).entryList({"*_COM1_F354565853494D31.tw"}).size(), 1);
    // The simulator is stopped before its memory file is read.
    QVERIFY(radio.Stop() == 0);
    const QByteArray memory = ReadFile(folder.Path("radio.bin"));
    // The edited first data byte of block 1 ends up at offset 0x0010 of the radio's memory.
    QCOMPARE(quint8(memory.at(0x0010)), quint8(0x12));
}

// The record with blocks 0 to 5 as a read of this radio memory brings them.
RadioData WithMemory(RadioData data, const QByteArray &memory)
{
    // For blocks 0 to kSettingsBlock, kBlockDataSize bytes are copied from each block's Address()
    // in memory. The memory must reach that far, and these tests use 2048 bytes.
    for (int k = 0; k <= kSettingsBlock; ++k) {
        MemBlock &block = data.Blocks[k];
        std::copy_n(memory.constData() + block.Address(), kBlockDataSize, block.data.begin());
    }
    return data;
}

// A channel and a settings edit, then a write that sets the password 4321
// into a radio of other contents: its preview names what a read-back finds changed and no
// more. Undoing the edit puts back only the edited byte, not the band words
// and the password the write put into the record. The next write needs no
// typing: the program knows the new password, and the radio keeps it.
void TestGuiMainFrame::writeAgainAfterNewPassword()
{
    Folder folder;
    // The radio starts with 2048 zero bytes, the password field set as the comment says, and the
    // ident "F9" given to the simulator.
    QByteArray memory(2048, '\0');
    memory.replace(0x07C0, 8, QByteArray(8, char(0xFF))); // no password
    WriteFile(folder.Path("radio.bin"), memory);
    RadioSimProcess radio({"--memory", folder.Path("radio.bin"), "--ident", "F9"});
    QVERIFY(radio.IsReady());
    WriteFile(folder.Path("ports.cfg"), ("COM1=" + radio.DevicePath() + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    frame.Document().SetComPort(1);
    // Channel 1 starts where block 0 goes on past what a write sends.
    frame.Document().Edit("channel", [](RadioData &data) {
        QString frequency = "446.10000";
        QVERIFY(NewChannel(data, 1, frequency));
    });
    // The level is asserted not to be 7 already, so setting it to 7 is a real change that Undo can
    // take back.
    const quint8 level = program.Data().Blocks[kSettingsBlock].data[kLevelByte];
    QVERIFY(level != 7);
    frame.Document().Edit(
        "level", [](RadioData &data) { data.Blocks[kSettingsBlock].data[kLevelByte] = 7; });
    QStringList boxes;
    const auto answer = [&boxes](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        boxes.append(box->informativeText());
        box->button(QMessageBox::Ok)->click();
    };
    {
        // The write dialog has several line edits. The one named newPassword gets 4321, and the
        // others get the current password. Two boxes follow: the preview and the completion box.
        ModalScript script({[](QWidget *modal) {
                                for (QLineEdit *edit : modal->findChildren<QLineEdit *>())
                                    QTest::keyClicks(edit, edit->objectName() == "newPassword"
                                                               ? "4321"
                                                               : "52064913");
                                qobject_cast<QDialog *>(modal)->accept();
                            },
                            answer, answer});
        frame.Command(kCmdWrite)->trigger();
        QVERIFY(WaitForJob(frame));
        QTRY_VERIFY(script.Done());
    }
    const QByteArray written = ReadFile(folder.Path("radio.bin"));
    // The password field now holds "4321" followed by four 0xFF bytes.
    QCOMPARE(written.mid(0x07C0, 8), QByteArray("4321\xFF\xFF\xFF\xFF"));
    // The preview lines equal the differences between the record read from the old memory and the
    // record read from the written memory. So the preview lists exactly what a read-back finds
    // changed.
    QCOMPARE(boxes.value(0).split('\n'),
             DescribeDifferences(WithMemory(program.Data(), memory),
                                 WithMemory(program.Data(), written), program.Texts()));

    const RadioData afterWrite = program.Data();
    frame.Command(kCmdUndo)->trigger();
    RadioData undone = afterWrite;
    // The expected record is the one after the write with only the level byte put back. Every
    // other block byte must stay as the write left it.
    undone.Blocks[kSettingsBlock].data[kLevelByte] = level;
    QVERIFY(program.Data().Blocks == undone.Blocks);

    boxes.clear();
    {
        // The password dialog is accepted without typing, and two boxes follow.
        ModalScript script(
            {[](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); }, answer, answer});
        frame.Command(kCmdWrite)->trigger();
        QVERIFY(WaitForJob(frame));
        QTRY_VERIFY(script.Done());
    }
    QCOMPARE(boxes.size(), 2);
    // Zero newlines means a single preview line.
    QCOMPARE(boxes[0].count('\n'), 0); // the squelch level, nothing else
    QVERIFY2(!boxes[0].contains("other bytes"), qPrintable(boxes[0]));
    QVERIFY(radio.Stop() == 0);
    const QByteArray again = ReadFile(folder.Path("radio.bin"));
    QCOMPARE(again.mid(0x07C0, 8), QByteArray("4321\xFF\xFF\xFF\xFF"));
    // The radio's level byte holds the original level, because Undo restored it before the second
    // write.
    QCOMPARE(quint8(again[0x0710 + kLevelByte]), level);
}

// A record with a channel outside the band of the radio that answered (its
// identification code says 136-174 MHz): the write asks, No being the
// default, and No ends the job with nothing written and no other box.
void TestGuiMainFrame::otherBandWriteAsksFirst()
{
    Folder folder;
    RadioSimProcess radio({"--memory", folder.Path("radio.bin")});
    QVERIFY(radio.IsReady());
    WriteFile(folder.Path("ports.cfg"), ("COM1=" + radio.DevicePath() + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    frame.Document().SetComPort(1);
    // Channel 2 on 446.1 MHz lies outside the radio's 136-174 MHz.
    frame.Document().Edit({}, [](RadioData &data) {
        QString frequency = "446.10000";
        QVERIFY(NewChannel(data, 2, frequency));
    });
    QString question;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    ModalScript script({TypePassword("52064913"), [&](QWidget *modal) {
                            auto *box = qobject_cast<QMessageBox *>(modal);
                            QVERIFY(box);
                            question = box->text();
                            // The default button is read before No is clicked.
                            defaultButton = box->standardButton(box->defaultButton());
                            box->button(QMessageBox::No)->click();
                        }});
    frame.Command(kCmdWrite)->trigger();
    QVERIFY(WaitForJob(frame));
    QTRY_VERIFY(script.Done());
    // The 200 ms wait gives a late third box time to appear. The count of 2 is the password dialog
    // and the question.
    QTest::qWait(200);
    QCOMPARE(script.seen.size(), 2);
    QCOMPARE(defaultButton, QMessageBox::No);
    // The arguments are the radio's band, the channel number, its frequency and the record's band.
    QCOMPARE(question, program.Texts()[kTextOtherBandQuestion].arg("136-174MHZ", "2", "446.10000",
                                                                   "400-480MHZ"));
    QVERIFY(radio.Stop() == 0);
    // The memory file reads as 2048 bytes of 0xFF, and no backups folder exists.
    QCOMPARE(ReadFile(folder.Path("radio.bin")), QByteArray(2048, char(0xFF)));
    QVERIFY(!QDir(folder.Path("backups")).exists());
}

void TestGuiMainFrame::comPortIsRefusedDuringTransfer()
{
    Folder folder;
    RadioSimProcess radio({"--silent"});
    QVERIFY(radio.IsReady());
    WriteFile(folder.Path("ports.cfg"), ("COM1=" + radio.DevicePath() + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    QString detail;
    ModalScript script({[&detail](QWidget *modal) { // the radio never answers
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        detail = box->informativeText();
        box->button(QMessageBox::Cancel)->click();
    }});
    frame.Command(kCmdRead)->trigger();
    QVERIFY(frame.Link().IsBusy());
    // Triggering a disabled action does nothing, so no port dialog opens during the read.
    frame.Command(kCmdComPort)->trigger(); // disabled: nothing opens
    QVERIFY(!frame.Command(kCmdComPort)->isEnabled());
    QVERIFY(WaitForJob(frame));
    QTRY_VERIFY(script.Done());
    // The failure box was the only modal window.
    QCOMPARE(script.seen, QStringList({"QMessageBox"}));
    // The failure box says what the search saw under its headline.
    QCOMPARE(
        detail.split('\n'),
        (QStringList{program.Texts()[kTextSearchSilent].arg("COM1 (" + radio.DevicePath() + ")"),
                     program.Texts()[kTextSearchSilentHint]}));
}

// Settings > Check Cable and the port dialog's button show the cable report,
// which Refresh looks at anew; every control is named.
void TestGuiMainFrame::checkCableFromMenuAndPortDialog()
{
    Folder folder;
    // COM2 is mapped to a path that does not exist.
    WriteFile(folder.Path("ports.cfg"), ("COM2=" + folder.Path("cable-a") + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    const LanguageTexts &texts = program.Texts();
    const auto report = [](QWidget *modal) {
        return modal->findChild<QPlainTextEdit *>("cableReport");
    };
    QStringList shown;
    {
        ModalScript script({[&](QWidget *modal) {
            QVERIFY(qobject_cast<CableDoctorDlg *>(modal));
            // The title is the Check Cable text up to its first '('.
            QCOMPARE(modal->windowTitle(), texts[kTextCheckCable].section('(', 0, 0));
            QVERIFY(report(modal)->isReadOnly());
            QCOMPARE(report(modal)->accessibleName(), texts[kTextCableReport]);
            const QStringList unnamed = UnnamedControls(modal);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
            shown.append(report(modal)->toPlainText());
            // ports.cfg is rewritten while the dialog is open. The report after Refresh then
            // naming cable-b shows that Refresh reads the file anew.
            WriteFile(folder.Path("ports.cfg"), ("COM2=" + folder.Path("cable-b") + "\n").toUtf8());
            modal->findChild<QPushButton *>("refresh")->click();
            shown.append(report(modal)->toPlainText());
            ModalScript::Close(modal, false);
        }});
        frame.Command(kCmdCheckCable)->trigger();
        QVERIFY(script.Done());
    }
    QVERIFY2(shown.value(0).contains(folder.Path("cable-a") + "  COM2"),
             qPrintable(shown.value(0)));
    QVERIFY2(shown.value(1).contains(folder.Path("cable-b") + "  COM2"),
             qPrintable(shown.value(1)));

    // There are three steps: the port dialog, the cable dialog opened from it, and the port dialog
    // again once the cable dialog closes. m_last then holds the cable dialog, so the port dialog
    // counts as new.
    ModalScript script({[&](QWidget *modal) {
                            QVERIFY(qobject_cast<CPortChoiceDlg *>(modal));
                            QPushButton *check = ButtonWithText(modal, texts[kTextCheckCable]);
                            QVERIFY(check);
                            // The click is deferred with a zero-delay timer so this step returns
                            // before the cable dialog's exec() blocks. Otherwise Poll would be
                            // stuck inside this step and could not answer the next window.
                            QTimer::singleShot(0, check, &QPushButton::click);
                        },
                        [&](QWidget *modal) {
                            QVERIFY(qobject_cast<CableDoctorDlg *>(modal));
                            QVERIFY(report(modal)->toPlainText().contains(folder.Path("cable-b")));
                            ModalScript::Close(modal, false);
                        },
                        [](QWidget *modal) {
                            QVERIFY(qobject_cast<CPortChoiceDlg *>(modal));
                            ModalScript::Close(modal, false);
                        }});
    frame.Command(kCmdComPort)->trigger();
    QTRY_VERIFY(script.Done());
}

void TestGuiMainFrame::refusedFileAndFailedSaveAreShown()
{
    Folder folder;
    Program program;
    WriteFile(folder.Path("bad.tw"), "not radio data");
    program.Frame().Document().SetComPort(5);
    const ChannelBytes channels = TakeChannelBytes(program.Data());
    // Two OK boxes are expected: one for the refused file and one for the failed save.
    ModalScript script({Press(QMessageBox::Ok), Press(QMessageBox::Ok)});
    QVERIFY(!program.Frame().OpenFile(folder.Path("bad.tw")));
    // The failed open leaves the port and the channel bytes as they were.
    QCOMPARE(program.Data().ComPort, 5);
    QVERIFY(TakeChannelBytes(program.Data()) == channels);
    // FileCommands is built directly so SaveFile can be called on a path inside a folder that does
    // not exist.
    FileCommands files(program.Frame().Document(), program.Frame(), program.Frame().BandBox());
    QVERIFY(!files.SaveFile(folder.Path("no-such-folder/a.tw")));
    QVERIFY(script.Done());
    // ".tw" is added to "radio", while "radio.twin" is kept as it is.
    QCOMPARE(DataFilePathWithExtension("radio"), QString("radio.tw"));
    QCOMPARE(DataFilePathWithExtension("radio.twin"), QString("radio.twin"));
}

// The box names the file and the system's reason; the file on the disk and
// the unsaved changes both stay.
void TestGuiMainFrame::saveOnAFullDiskKeepsFileAndChanges()
{
    const QByteArray old = EncodeDataFile(RadioData());
    // The full file system starts with radio.tw holding an encoded empty record. The test is
    // skipped when it cannot be mounted.
    const FullDisk disk({{"radio.tw", old}});
    if (!disk.Ready())
        QSKIP("a full file system needs root to mount a tmpfs");
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    frame.Document().Edit("edit", [](RadioData &data) {
        QString text = "446.1";
        NewChannel(data, 4, text);
    });
    QVERIFY(frame.isWindowModified());
    QString detail;
    ModalAnswers answers;
    answers.Expect<QMessageBox>([&](QMessageBox *box) {
        detail = box->informativeText();
        box->accept();
    });
    FileCommands files(frame.Document(), frame, frame.BandBox());
    QVERIFY(!files.SaveFile(disk.Path("radio.tw")));
    QVERIFY(answers.Done());
    // The message must join the file's path and the system's reason, "No space left on device".
    QVERIFY2(detail.contains(disk.Path("radio.tw") + ": No space left on device"),
             qPrintable(detail));
    // The file on the full disk still holds its old bytes.
    QCOMPARE(disk.Files(), (QMap<QString, QByteArray>{{"radio.tw", old}}));
    QVERIFY(frame.isWindowModified());
}

// Each OK of the batch dialog is one step to undo, and the title shows the
// unsaved change until it is undone.
void TestGuiMainFrame::batchApplyIsOneUndoStep()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    // Accepting applies the batch and leaves the dialog open, so reject is needed to close it.
    ModalScript script({[](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        dialog->accept(); // applies and stays open
        dialog->reject();
    }});
    QVERIFY(frame.Command(kCmdBatchChannels)->isEnabled());
    frame.Command(kCmdBatchChannels)->trigger();
    QVERIFY2(script.Done(), qPrintable(script.seen.join(",")));
    QVERIFY(ChannelInUse(program.Data(), 16));
    QVERIFY(frame.isWindowModified());
    QCOMPARE(frame.UndoStack().count(), 1);
    // Row 15 is channel 16, which the batch set to 405.4 MHz.
    QCOMPARE(frame.ChannelWindow()->Model().index(15, kColumnRxFreq).data().toString(),
             QString("405.40000"));
    frame.Command(kCmdUndo)->trigger();
    // After Undo, channel 1 is not in use either.
    QVERIFY(!ChannelInUse(program.Data(), 1));
    QVERIFY(!frame.isWindowModified());
    QVERIFY(frame.ChannelWindow()->Model().index(15, kColumnRxFreq).data().toString().isEmpty());
}

// Undo and Redo name the step they take back or make again after the menu
// text of the chosen language; with a new language they stay in their place
// with their keys.
void TestGuiMainFrame::historyNamesTheStepInTheChosenLanguage()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    // Language 2 gives the English menu text "Undo(&U)".
    QVERIFY(frame.Document().LoadLanguage(2));
    QCOMPARE(frame.Command(kCmdUndo)->text(), QString("Undo(&U)"));
    ModalScript script({[](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        dialog->accept();
        dialog->reject();
    }});
    frame.Command(kCmdBatchChannels)->trigger();
    QVERIFY(script.Done());
    QCOMPARE(frame.Command(kCmdUndo)->text(), QString("Undo(&U) Batch Channel Setup"));

    // After switching to language 0, the step name kept in the stack stays "Batch Channel Setup"
    // while the menu text changes.
    QVERIFY(frame.Document().LoadLanguage(0));
    QAction *undo = frame.Command(kCmdUndo);
    QCOMPARE(undo->text(), QString("撤销(&U) Batch Channel Setup"));
    QCOMPARE(undo->shortcuts(),
             (QList<QKeySequence>{QKeySequence::Undo, QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    // The second menu of the menu bar must begin with the same Undo and Redo action objects, still
    // in place.
    const QList<QAction *> edit = frame.menuBar()->actions().at(1)->menu()->actions();
    QCOMPARE(edit.mid(0, 2), (QList<QAction *>{undo, frame.Command(kCmdRedo)}));
    undo->trigger();
    QVERIFY(!ChannelInUse(program.Data(), 16));
    // Undoing the only step leaves nothing to undo, so Undo is disabled.
    QVERIFY(!frame.Command(kCmdUndo)->isEnabled());
    QCOMPARE(frame.Command(kCmdRedo)->text(), QString("重做(&R) Batch Channel Setup"));
}

// One look at the ports gives both what can be chosen and what each port
// says: a port that opens can be chosen, one whose device is gone cannot.
void TestGuiMainFrame::portDialogShowsWhatTheProbeFound()
{
    Folder folder;
    RadioSimProcess radio({"--silent"});
    QVERIFY(radio.IsReady());
    // COM1 is the simulator and COM2 is a path that does not exist.
    WriteFile(folder.Path("ports.cfg"),
              ("COM1=" + radio.DevicePath() + "\nCOM2=" + folder.Path("gone") + "\n").toUtf8());
    Program program;
    // Port 5 is set first, so choosing the first port shows up as a change to 1.
    program.Frame().Document().SetComPort(5);
    ModalScript script({[](QWidget *modal) {
        const QList<QRadioButton *> ports = modal->findChildren<QRadioButton *>();
        // The dialog offers ten port buttons. The first is enabled and the second, whose device is
        // gone, is disabled.
        QCOMPARE(ports.size(), 10);
        QVERIFY(ports[0]->isEnabled());
        QVERIFY2(ports[0]->toolTip().endsWith("available"), qPrintable(ports[0]->toolTip()));
        QVERIFY(!ports[1]->isEnabled());
        QVERIFY2(ports[1]->toolTip().endsWith("absent: no such file"),
                 qPrintable(ports[1]->toolTip()));
        ports[0]->setChecked(true);
        qobject_cast<QDialog *>(modal)->accept();
    }});
    program.Frame().Command(kCmdComPort)->trigger();
    QVERIFY(script.Done());
    QCOMPARE(program.Data().ComPort, 1);
}

void TestGuiMainFrame::mainWindowControlsAreNamed()
{
    Folder folder;
    Program program;
    const QStringList unnamed = UnnamedControls(&program.Frame());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// A table edit, the settings dialog and a band change each mark the record
// modified; undoing back to where it was saved clears the mark.
void TestGuiMainFrame::modifiedMarkFollowsEveryChange()
{
    Folder folder;
    // The band file holds "350-390MHZ" and its terminating zero byte: 10 characters plus 1 make 11
    // bytes.
    WriteFile(folder.Path("inf.cfg"), QByteArray("350-390MHZ", 11));
    Program program;
    CMainFrame &frame = program.Frame();
    ChannelTableModel &table = frame.ChannelWindow()->Model();
    QVERIFY(!frame.isWindowModified());

    // An edit through the model marks the record modified, and saving clears the mark.
    table.setData(table.index(0, kColumnRxFreq), "360.5", Qt::EditRole);
    QVERIFY(frame.isWindowModified());
    FileCommands files(frame.Document(), frame, frame.BandBox());
    QVERIFY(files.SaveFile(folder.Path("saved.tw")));
    QVERIFY(!frame.isWindowModified());

    {
        ModalScript settings({[](QWidget *modal) {
            auto *level = modal->findChild<QComboBox *>("level");
            QVERIFY2(level, modal->metaObject()->className());
            // Moves to the next level, wrapping at the end. For example, index 9 of 10 becomes (9
            // + 1) % 10 = 0.
            level->setCurrentIndex((level->currentIndex() + 1) % level->count());
            qobject_cast<QDialog *>(modal)->accept();
        }});
        frame.Command(kCmdFunctionSettings)->trigger();
        QVERIFY(settings.Done());
    }
    QVERIFY(frame.isWindowModified());
    // Undo returns to the saved state, so the mark clears.
    frame.Command(kCmdUndo)->trigger();
    QVERIFY(!frame.isWindowModified());

    ModalScript band({Press(QMessageBox::Ok)});
    // Applying the user range shows one OK box, takes the band from the band file, and clears
    // channel 1. Undo brings the channel back.
    frame.ApplyUserRange();
    QVERIFY(band.Done());
    QCOMPARE(frame.BandBox().itemText(0), QString("350-390MHZ"));
    QVERIFY(!ChannelInUse(program.Data(), 1));
    QVERIFY(frame.isWindowModified());
    frame.Command(kCmdUndo)->trigger();
    QVERIFY(ChannelInUse(program.Data(), 1));
    QVERIFY(!frame.isWindowModified());
}

void TestGuiMainFrame::unsavedChangesAreAskedAbout_data()
{
    // Command 0 stands for leaving the program.
    QTest::addColumn<int>("command"); // 0: leaving the program
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced"); // the record was given up

    // There is one Cancel row per command. %d puts the command's id into the row name.
    for (int command : {kCmdNew, kCmdOpen, kCmdRead, 0})
        QTest::addRow("%d, cancel", command) << command << "cancel" << false;
    QTest::newRow("new, discard") << int(kCmdNew) << "discard" << true;
    QTest::newRow("new, save") << int(kCmdNew) << "save" << true;
    QTest::newRow("open, discard") << int(kCmdOpen) << "discard" << false;
    QTest::newRow("leave, discard") << 0 << "discard" << false;
}

// Before New, Open, Read and leaving, unsaved changes are saved or given up
// as the user says; Cancel keeps everything as it was.
void TestGuiMainFrame::unsavedChangesAreAskedAbout()
{
    QFETCH(int, command);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    ChannelTableModel &table = frame.ChannelWindow()->Model();
    // This edit both marks the record modified and puts channel 1 in use, which a replaced record
    // would lose.
    table.setData(table.index(0, kColumnRxFreq), "440.5", Qt::EditRole);
    const QString saved = folder.Path("kept.tw");

    const RadioData &data = program.Data();
    const LanguageTexts &texts = program.Texts();
    // Text 73 is the Cancel button's label.
    const QString button = answer == "cancel"    ? texts[73]
                           : answer == "discard" ? texts[kTextDiscardButton]
                                                 : texts[kTextSaveButton];
    QString question;
    std::deque<ModalScript::Step> steps;
    // The first step keeps the question's text when the window is a message box, then presses the
    // chosen button.
    steps.push_back([&question, button](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            question = box->text();
        Choose(button)(modal);
    });
    // Saving opens a file dialog first.
    if (answer == "save")
        steps.push_back(ChooseFile(saved));
    // What the command asks next: New its own question, Open its file
    // dialog, leaving its question.
    if (answer != "cancel" && command == kCmdNew)
        steps.push_back(Press(QMessageBox::Ok));
    else if (answer != "cancel" && command == kCmdOpen)
        steps.push_back([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    else if (answer != "cancel")
        steps.push_back(Press(QMessageBox::No));
    ModalScript script(std::move(steps));
    // Leaving calls close(), which returns false in every row here. Discard is followed by No to
    // the next question.
    if (command == 0)
        QVERIFY(!frame.close());
    else
        frame.Command(command)->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(question, texts[kTextUnsavedChanges]);
    // No transfer is left running. A cancelled Read never starts one.
    QVERIFY(!frame.Link().IsBusy());
    QCOMPARE(ChannelInUse(data, 1), !replaced);
    // The mark stays unless the record was replaced or saved.
    QCOMPARE(frame.isWindowModified(), !replaced && answer != "save");
    if (answer == "save") {
        RadioData file;
        QVERIFY(OpenDataFile(saved, file, nullptr));
        QVERIFY(ChannelInUse(file, 1));
    }
}

// Save As with a name typed without ".tw" onto an existing file asks before
// replacing it; No leaves the file as it was.
void TestGuiMainFrame::saveAsAsksBeforeReplacing()
{
    Folder folder;
    WriteFile(folder.Path("radio.tw"), "old");
    Program program;
    CMainFrame &frame = program.Frame();
    // The steps are: the file dialog with "radio", No to the replace question, and then the file
    // dialog again, which is rejected. ChooseFile accepts once the selection begins with the path,
    // even with ".tw" added.
    ModalScript script({ChooseFile(folder.Path("radio")),
                        [](QWidget *modal) {
                            auto *box = qobject_cast<QMessageBox *>(modal);
                            QVERIFY(box);
                            box->button(QMessageBox::No)->click();
                        },
                        [](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); }});
    frame.Command(kCmdSaveAs)->trigger();
    QTRY_VERIFY(script.Done());
    QFile file(folder.Path("radio.tw"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After No, the existing file still holds "old".
    QCOMPARE(file.readAll(), QByteArray("old"));
}

// A write whose radio answered on another port than the chosen one is asked
// about first, No being the default; No ends it before the password dialog.
void TestGuiMainFrame::otherPortIsAskedAboutBeforeWriting()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    // TransferPrompts is built directly. JobStarting chooses port 1 for a write, while the radio
    // is reported found on port 2.
    TransferPrompts prompts(frame.Document(), frame, frame.ProgressBar());
    prompts.JobStarting(TransferMode::Write, 1, {folder.dir.path()});
    RadioFound found;
    found.comPort = 2;
    RadioImage image;
    QString question;
    bool noIsDefault = false;
    ModalScript script({[&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        question = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    }});
    // No makes CheckPassword return 0, before any password dialog.
    QCOMPARE(prompts.CheckPassword(TransferMode::Write, found, &image), 0);
    QVERIFY(script.Done());
    QVERIFY2(question.contains("COM2") && question.contains("COM1"), qPrintable(question));
    QVERIFY(noIsDefault);
}

QTEST_MAIN(TestGuiMainFrame)
#include "test_gui_mainframe.moc"

// A screen reader user hears a job wherever the focus is: its start, each
// exchange, a percentage now and then, and an end that no box told. The
// line shows itself to screen readers as a notification, which they speak.
void TestGuiMainFrame::transfersAreHeardWhereverTheFocusIs()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    const LanguageTexts &texts = frame.Document().Texts();
    StatusNotice &notice = frame.ProgressBar().Notice();
    // The notice reports the Notification role to accessibility clients.
    QCOMPARE(QAccessible::queryAccessibleInterface(&notice)->role(), QAccessible::Notification);
    // Every announcement is recorded, in order, for the comparison below.
    QSignalSpy heard(&notice, &StatusNotice::Announced);
    TransferPrompts prompts(frame.Document(), frame, frame.ProgressBar());

    prompts.JobStarting(TransferMode::Write, 1, {folder.dir.path()});
    prompts.PhaseStarted(TransferPhase::BackingUp);
    // Progress 30 is not announced. After a pause longer than kPauseMs, 40 is announced with the
    // phase's name, and 45, sent right after it, is not.
    prompts.Progress(30); // too soon after the phase's own words
    QTest::qWait(SpokenProgress::kPauseMs + 100);
    prompts.Progress(40);
    prompts.Progress(45);
    prompts.PhaseStarted(TransferPhase::Writing);
    prompts.Resending();
    prompts.Resending(); // once a job is enough
    // Of the two Resending calls only one is announced. The refused band ends the job with the
    // nothing-written text.
    prompts.JobEnded(TransferOutcome::BandRefused);
    QStringList said;
    for (const QList<QVariant> &arguments : heard)
        said.append(arguments.at(0).toString());
    const QString backingUp = texts[kTextHeardBackingUp];
    QCOMPARE(said,
             QStringList({texts[kTextHeardSearching], backingUp,
                          texts[kTextHeardPercent].arg(backingUp).arg(40), texts[kTextHeardWriting],
                          texts[kTextResending], texts[kTextHeardNothingWritten]}));

    // The completion box says it: the line only shows it.
    prompts.JobStarting(TransferMode::Read, 1, {folder.dir.path()});
    heard.clear();
    // A read that completes announces nothing. The notice only shows the completion text followed
    // by its caption.
    prompts.JobEnded(TransferOutcome::Completed);
    QCOMPARE(heard.size(), 0);
    QCOMPARE(notice.text(), texts[kTextReadComplete] + texts[kTextCompleteCaption]);
}
