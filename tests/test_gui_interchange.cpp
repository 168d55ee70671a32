// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "channels/ChannelTableEdit.h"
#include "channels/ChirpCsv.h"
#include "data/DataFile.h"
#include "gui/ChannelListCommands.h"
#include "gui/ChildFrame.h"
#include "gui/TalvexApp.h"
#include "gui/dialogs/CompareDlg.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// The English column, as four complete lines.
const QByteArray kEnglishSettings = "Com=COM1\r\nDefaultLanguage=2\r\nMode=1\r\nPASS=uyt}u{}z\r\n";

// The CHIRP column header ends in CRLF. The import tests and LongChirpList put it in front of
// their rows. The export test compares its trimmed form, because FirstLine also trims off the
// "\r".
const QByteArray kChirpHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,"
                                "Power,Comment\r\n";
// The Talvex header has no line ending, so it equals FirstLine of a Talvex export as it stands.
// The import error row starts its data with "\n" to end the header line.
const QByteArray kTalvexHeader = "Channel,RxFrequency,TxFrequency,RxTone,TxTone,Narrow,LowPower,"
                                 "ScanAdd,PttIdOff,BusyLockoutOff,ScanResumeTime";

// A working folder with the shipped language file, made current.
struct Folder
{
    // Members are set up in order, so `previous` is read before the constructor body changes the
    // current directory. The destructor body puts the directory back before the temporary folder
    // is removed.
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    Folder()
    {
        // The files go in before the folder is made current. Program builds its app from
        // QDir::currentPath(), so each test must construct Folder before Program.
        QFile::copy(AssetsDir() + "/lang.csv", Path("lang.csv"));
        WriteFile(Path("sys.ini"), kEnglishSettings);
        QDir::setCurrent(dir.path());
    }
    ~Folder() { QDir::setCurrent(previous); }
    QString Path(const QString &name) const { return dir.filePath(name); }
};

// The program with channel 1 in use and channel 3 on 446.1 MHz with an
// 88.5 Hz receive tone.
struct Program
{
    // The only data folder is the current directory. That is Folder's directory as long as Folder
    // was constructed first.
    CTalvexApp app{DataFolders::Only(QDir::currentPath())};

    Program()
    {
        app.InitInstance();
        // QTRY_VERIFY polls until the channel window exists, because Cell and the tests below
        // dereference ChannelWindow() without a check.
        QTRY_VERIFY(app.MainFrame()->ChannelWindow());
        const LanguageTexts &texts = Texts();
        // Both channels are set in one Edit call, and the undo stack is cleared after it. Tests
        // that count undo steps then start at zero, and Undo can never go back past this starting
        // record.
        Frame().Document().Edit({}, [&texts](RadioData &data) {
            SetChannel(data, texts, 1, "440.00000", {});
            SetChannel(data, texts, 3, "446.10000", "88.5");
        });
        Frame().UndoStack().clear();
    }
    CMainFrame &Frame() { return *app.MainFrame(); }
    const RadioData &Data() { return Frame().Document().Data(); }
    const LanguageTexts &Texts() { return Frame().Document().Texts(); }
    // Channels count from 1 and model rows from 0, so Cell(3, column) reads row 2.
    QString Cell(int channel, int column)
    {
        return Frame().ChannelWindow()->Model().index(channel - 1, column).data().toString();
    }

private:
    // An empty tone leaves the receive tone as NewChannel set it. Channel 1 is made that way, and
    // channel 3 gets "88.5".
    static void SetChannel(RadioData &data, const LanguageTexts &texts, int channel,
                           QString frequency, QString tone)
    {
        NewChannel(data, channel, frequency);
        if (!tone.isEmpty())
            StoreChannelField(data, texts, channel, kColumnRxTone, tone, true);
    }
};

// Types the path as a user would: selectFile() leaves the name edit alone
// once it has the focus.
std::function<void(QFileDialog *)> ChooseFile(const QString &path, const QString &filter = {})
{
    // The lambda keeps copies of path and filter, so it still holds them when ModalAnswers calls
    // it later, once the file dialog is modal.
    return [path, filter](QFileDialog *dialog) {
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        // The name edit is found by its object name. If it is missing, QVERIFY records the failure
        // and returns from the lambda before anything is typed or accepted.
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

// A message box answer that keeps the box's text and informative text.
std::function<void(QMessageBox *)> ReadInformative(QString &text, QString &detail)
{
    // The strings are captured by reference. The caller's variables must outlive the answer, which
    // holds here because the box is answered inside trigger() in the same test.
    return [&text, &detail](QMessageBox *box) {
        text = box->text();
        detail = box->informativeText();
        box->accept();
    };
}

// CHIRP rows at Locations 1 to `count`; the first 16 in modes the radio
// lacks, each another.
QByteArray LongChirpList(int count)
{
    // One header, then one row per Location, all on 446.1 MHz with an 88.5 tone. For example,
    // Location 3 gets mode "M3", Location 16 gets "M16", and Location 17 onward gets "FM".
    QByteArray list = kChirpHeader;
    for (int location = 1; location <= count; ++location) {
        const QByteArray mode = location <= 16 ? "M" + QByteArray::number(location) : "FM";
        list += QByteArray::number(location) +
                ",,446.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone," + mode +
                ",5.00,,5.0W,\r\n";
    }
    return list;
}

QByteArray FirstLine(const QByteArray &file)
{
    // The line is cut at the first '\n' and trimmed, which drops a "\r". When there is no '\n',
    // indexOf returns -1 and left(-1) returns the whole file.
    return file.left(file.indexOf('\n')).trimmed();
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the named rows for the
// slot of the same name.
class TestGuiInterchange : public QObject
{
    Q_OBJECT

private slots:
    void compareShowsOldAndNewValues();
    void compareWithoutListShowsMessage_data();
    void compareWithoutListShowsMessage();
    void chirpImportIsOneUndoStep();
    void longListShowsSummaryAndDetails();
    void importErrorLeavesRecord_data();
    void importErrorLeavesRecord();
    void exportWritesChosenFormat_data();
    void exportWritesChosenFormat();
    void channelListsWaitForTransfer();
};

void TestGuiInterchange::compareShowsOldAndNewValues()
{
    Folder folder;
    Program program;
    // Only this copy is changed, at channel 3's receive tone. The saved file therefore differs
    // from the open record in exactly one field.
    RadioData file = program.Data();
    QString tone = "DN023";
    StoreChannelField(file, program.Texts(), 3, kColumnRxTone, tone, true);
    QVERIFY(SaveDataFile(folder.Path("other.tw"), file, nullptr));
    // The snapshot lets the last check prove that comparing never changes the open record.
    const ChannelBytes before = TakeChannelBytes(program.Data());

    QStringList lines;
    QStringList unnamed;
    QString heading;
    ModalAnswers answers;
    // The answers are expected in this order: first the file dialog, then the compare dialog,
    // whose lines, unnamed controls and first label are read.
    answers.Expect<QFileDialog>(ChooseFile(folder.Path("other.tw")));
    answers.Expect<CompareDlg>([&](CompareDlg *dialog) {
        lines = dialog->Lines();
        unnamed = UnnamedControls(dialog);
        heading = dialog->findChild<QLabel *>()->text();
    });
    program.Frame().Command(kCmdCompareWithFile)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    // A single line shows the record's value (88.5) before the arrow and the file's value (DN023)
    // after it.
    QCOMPARE(lines, QStringList{"CH 3, RX Tone: 88.5 -> DN023"});
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    QVERIFY2(heading.contains("other.tw"), qPrintable(heading));
    QVERIFY(TakeChannelBytes(program.Data()) == before);
}

void TestGuiInterchange::compareWithoutListShowsMessage_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<int>("message");
    // A file equal to the record gives the "same" text, and a file that is not radio data gives
    // the "not opened" text. The ids are stored as int to match the column type.
    QTest::newRow("same") << true << int(kTextSameAsFile);
    QTest::newRow("refused") << false << int(kTextFileNotOpened);
}

void TestGuiInterchange::compareWithoutListShowsMessage()
{
    QFETCH(bool, sameFile);
    QFETCH(int, message);
    Folder folder;
    Program program;
    const QString path = folder.Path("file.tw");
    if (sameFile)
        QVERIFY(SaveDataFile(path, program.Data(), nullptr));
    else
        WriteFile(path, "not radio data");

    QString text;
    ModalAnswers answers;
    answers.Expect<QFileDialog>(ChooseFile(path));
    answers.Expect<QMessageBox>(ReadBox(text));
    program.Frame().Command(kCmdCompareWithFile)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    // The expected text comes from the program's own language table at the row's index, so the
    // check holds in whatever language is loaded.
    QCOMPARE(text, program.Texts()[message]);
}

// Two rows replace the channels (channel 3 is cleared); the row in AM mode
// is imported with a warning, shown once the table shows the import.
void TestGuiInterchange::chirpImportIsOneUndoStep()
{
    Folder folder;
    Program program;
    CMainFrame &frame = program.Frame();
    // Location 0 and Location 1 land on channels 1 and 2, as the Cell checks on rows 1 and 2 show.
    WriteFile(folder.Path("chirp.csv"),
              kChirpHeader +
                  "0,,446.200000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,\r\n"
                  "1,,446.300000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,5.0W,\r\n");
    const ChannelBytes before = TakeChannelBytes(program.Data());

    QString text;
    QString detail;
    QString shownFirst;
    ModalAnswers answers;
    answers.Expect<QFileDialog>(ChooseFile(folder.Path("chirp.csv")));
    // The first cell is read while the box is open. This proves the table shows the imported rows
    // before the warning appears.
    answers.Expect<QMessageBox>([&](QMessageBox *box) {
        shownFirst = program.Cell(1, kColumnRxFreq);
        ReadInformative(text, detail)(box);
    });
    frame.Command(kCmdImportChannels)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QCOMPARE(text, program.Texts()[kTextImportWarnings]);
    QVERIFY2(detail.contains("AM"), qPrintable(detail));
    // Zero newlines means one warning line, for the single AM row.
    QCOMPARE(detail.count('\n'), 0);
    QCOMPARE(shownFirst, QString("446.20000"));
    QCOMPARE(program.Cell(2, kColumnRxFreq), QString("446.30000"));
    QVERIFY(!ChannelInUse(program.Data(), 3));
    // The whole import, including clearing channel 3, is a single undo step.
    QCOMPARE(frame.UndoStack().count(), 1);
    QVERIFY(frame.isWindowModified());
    const ChannelBytes after = TakeChannelBytes(program.Data());

    // One Undo restores the channel bytes taken before the import, including channel 3's tone. It
    // also clears the modified mark, because the stack is back where Program left it.
    frame.Command(kCmdUndo)->trigger();
    QVERIFY(TakeChannelBytes(program.Data()) == before);
    QCOMPARE(program.Cell(1, kColumnRxFreq), QString("440.00000"));
    QCOMPARE(program.Cell(3, kColumnRxTone), QString("88.5"));
    QVERIFY(!frame.isWindowModified());
    frame.Command(kCmdRedo)->trigger();
    QVERIFY(TakeChannelBytes(program.Data()) == after);
    QCOMPARE(program.Cell(1, kColumnRxFreq), QString("446.20000"));
}

// The box holds the summary, cut to ten lines; its details every warning.
void TestGuiInterchange::longListShowsSummaryAndDetails()
{
    Folder folder;
    Program program;
    // With 10000 rows there are 16 mode warnings (Locations 1 to 16) plus one "left out" line for
    // each of Locations 17 to 10000, which is 9984 lines. That gives the 16 + 9984 detail lines
    // checked below.
    WriteFile(folder.Path("long.csv"), LongChirpList(10000));
    QString text;
    QStringList summary;
    QStringList details;
    ModalAnswers answers;
    answers.Expect<QFileDialog>(ChooseFile(folder.Path("long.csv")));
    answers.Expect<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        summary = box->informativeText().split('\n');
        details = box->detailedText().split('\n');
        box->accept();
    });
    program.Frame().Command(kCmdImportChannels)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QCOMPARE(text, program.Texts()[kTextImportWarnings]);
    // The summary holds ten warning lines and then one closing line counting the rest.
    QCOMPARE(summary.size(), 11);
    QCOMPARE(summary[0], QString("Location 1: the radio has no mode \"M1\"; stored as wide FM"));
    QCOMPARE(summary[10], QString("7 more in the details."));
    QCOMPARE(details.size(), 16 + 9984);
    QCOMPARE(details[16], QString("Location 17: left out: the radio holds 16 channels"));
    // Channel 16 is filled from Location 16, whose unknown mode "M16" is stored as wide FM rather
    // than left out.
    QCOMPARE(program.Cell(16, kColumnRxFreq), QString("446.10000"));
}

void TestGuiInterchange::importErrorLeavesRecord_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("place");
    QTest::newRow("CHIRP, open quote")
        << kChirpHeader + "0,,446.200000,,0.000000\r\n1,\"x,446.3\r\n"
        << "line 3";
    QTest::newRow("CHIRP, no frequency column")
        << QByteArray("Location,Name\r\n0,a\r\n") << "line 1";
    QTest::newRow("Talvex, unknown channel") << kTalvexHeader + "\n17,446.1,446.1,,,0,0,0,0,0,0\n"
                                             << "line 2";
    QTest::newRow("CHIRP, 10,001 rows")
        << LongChirpList(10001) << "line 10002: more than 10,000 rows";
    QTest::newRow("empty") << QByteArray() << "the file is empty";
}

void TestGuiInterchange::importErrorLeavesRecord()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, place);
    Folder folder;
    Program program;
    WriteFile(folder.Path("broken.csv"), file);
    // A full copy of the record, so the encoded bytes can be compared after the failed import.
    const RadioData before = program.Data();

    QString text;
    QString detail;
    ModalAnswers answers;
    answers.Expect<QFileDialog>(ChooseFile(folder.Path("broken.csv")));
    answers.Expect<QMessageBox>(ReadInformative(text, detail));
    program.Frame().Command(kCmdImportChannels)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QCOMPARE(text, program.Texts()[kTextChannelsNotImported]);
    QVERIFY2(detail.contains(place), qPrintable(detail));
    // The record is unchanged byte for byte and no undo step was added. Channel 3's tone is still
    // shown in the table.
    QCOMPARE(EncodeDataFile(program.Data()), EncodeDataFile(before));
    QCOMPARE(program.Frame().UndoStack().count(), 0);
    QCOMPARE(program.Cell(3, kColumnRxTone), QString("88.5"));
}

void TestGuiInterchange::exportWritesChosenFormat_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("chirp");
    QTest::newRow("Talvex") << QString(ChannelListCommands::kTalvexFilter) << kTalvexHeader
                            << false;
    // The header is trimmed because it ends in CRLF, while FirstLine returns the line without it.
    QTest::newRow("CHIRP") << QString(ChannelListCommands::kChirpFilter) << kChirpHeader.trimmed()
                           << true;
}

// The name is given without ".csv"; the dialog adds it.
void TestGuiInterchange::exportWritesChosenFormat()
{
    QFETCH(QString, filter);
    QFETCH(QByteArray, header);
    QFETCH(bool, chirp);
    Folder folder;
    Program program;
    ModalAnswers answers;
    // The filter picks the format. The typed name has no extension.
    answers.Expect<QFileDialog>(ChooseFile(folder.Path("channels"), filter));
    program.Frame().Command(kCmdExportChannels)->trigger();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    const QByteArray written = ReadFile(folder.Path("channels.csv"));
    QCOMPARE(FirstLine(written), header);
    const RadioData &data = program.Data();
    // The whole file must equal the library export of the same record in UTF-8, so the menu
    // command writes nothing extra.
    QCOMPARE(written, (chirp ? ExportChirpCsv(data) : ExportChannelsCsv(data)).toUtf8());
    // "446.1" is channel 3's frequency, so the export holds channel data and not only a header.
    QVERIFY(written.contains("446.1"));
}

// Import is disabled while a read runs; export, still enabled, says why it
// waits. Neither opens a file dialog.
void TestGuiInterchange::channelListsWaitForTransfer()
{
    Folder folder;
    RadioSimProcess radio({"--silent"});
    QVERIFY(radio.IsReady());
    // ports.cfg maps COM1 to the simulator's device, so the read talks to the simulated radio,
    // which never answers.
    WriteFile(folder.Path("ports.cfg"), ("COM1=" + radio.DevicePath() + "\n").toUtf8());
    Program program;
    CMainFrame &frame = program.Frame();
    QString refusal;
    ModalAnswers answers;
    // The first box to appear is the export refusal, which opens while the read still runs. The
    // second comes when the read gives up, and it is rejected.
    answers.Expect<QMessageBox>(ReadBox(refusal));
    answers.Expect<QMessageBox>([](QMessageBox *retry) { retry->reject(); });
    frame.Command(kCmdRead)->trigger();
    // The link is busy at once after trigger(), so the enabled states below are checked during the
    // transfer.
    QVERIFY(frame.Link().IsBusy());
    QVERIFY(!frame.Command(kCmdImportChannels)->isEnabled());
    QVERIFY(frame.Command(kCmdCompareWithFile)->isEnabled());
    frame.Command(kCmdExportChannels)->trigger();
    QCOMPARE(refusal, program.Texts()[kTextTransferRunning]);
    // The test waits up to 60 seconds for the silent read to give up.
    QVERIFY(QTest::qWaitFor([&] { return !frame.Link().IsBusy(); }, 60000));
    QTRY_VERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    // Import is enabled again once the link is idle.
    QVERIFY(frame.Command(kCmdImportChannels)->isEnabled());
}

QTEST_MAIN(TestGuiInterchange)
#include "test_gui_interchange.moc"
