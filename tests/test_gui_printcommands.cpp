// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "channels/ChannelRecord.h"
#include "gui/PrintCommands.h"
#include "tests/ModalAnswers.h"
#include "tests/TestSupport.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

namespace {

// NewChannel turns "145.125" into this five-decimal form, which the exported PDF text must
// contain.
const QString kFirstChannel = QStringLiteral("145.12500");

// The English column of the shipped language table.
LanguageTexts English()
{
    LanguageTexts texts;
    // Column 2 is the English column of the shipped table; unlike test_imagediff, a failed load is
    // not checked here.
    LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, texts);
    return texts;
}

// A single channel on a 136-520 MHz band; every case prints or exports this one record.
RadioData SampleRecord()
{
    RadioData data;
    data.BandLow = 136;
    data.BandHigh = 520;
    QString text = "145.125";
    NewChannel(data, 1, text);
    return data;
}

} // namespace

class TestGuiPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void exportAsksForTheFileName();
    void exportFailureIsShown();
    void previewShowsThreePages();
    void cancelledPrintDialogPrintsNothing();
};

void TestGuiPrintCommands::exportAsksForTheFileName()
{
    const RadioData data = SampleRecord();
    const LanguageTexts texts = English();
    QWidget parent;
    PrintCommands commands(data, texts, &parent);
    QTemporaryDir dir;
    ModalAnswers answers;
    answers.Expect<QFileDialog>([&dir](QFileDialog *dialog) {
        // The chosen name has no extension; the file read afterwards is report.pdf, so the export
        // adds ".pdf".
        dialog->selectFile(dir.filePath("report"));
        // QFileDialog's accept is not public, so it is reached through QDialog's public virtual
        // accept, which still runs the file dialog's override.
        static_cast<QDialog *>(dialog)->accept();
    });
    commands.ExportPdf();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    const QString text = PdfText(dir.filePath("report.pdf"));
    // Three form feeds are counted as three pages, the same count the preview and print cases
    // expect.
    QCOMPARE(text.count(u'\f'), 3);
    QVERIFY(text.contains(kFirstChannel));

    // The second export is cancelled, and the folder must still hold only the first file.
    answers.Expect<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    commands.ExportPdf();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

void TestGuiPrintCommands::exportFailureIsShown()
{
    const RadioData data = SampleRecord();
    const LanguageTexts texts = English();
    QWidget parent;
    PrintCommands commands(data, texts, &parent);
    QTemporaryDir dir;
    // The "missing" subfolder is never created, so saving there cannot succeed.
    const QString path = dir.filePath("missing/report.pdf");
    QString message;
    QString detail;
    ModalAnswers answers;
    // ReadBox copies the box's text and detail into message and detail and closes the box.
    answers.Expect<QMessageBox>(ReadBox(message, &detail));
    QVERIFY(!commands.ExportPdfTo(path));
    QVERIFY(answers.Done());
    QCOMPARE(message, texts[kTextPdfNotWritten]);
    // The detail names the path with native separators, followed by the reason the save failed.
    QVERIFY2(detail.startsWith("Cannot save " + QDir::toNativeSeparators(path) + ": "),
             qPrintable(detail));
    QVERIFY(!QFile::exists(path));
}

void TestGuiPrintCommands::previewShowsThreePages()
{
    const RadioData data = SampleRecord();
    const LanguageTexts texts = English();
    QWidget parent;
    PrintCommands commands(data, texts, &parent);
    int pages = 0;
    QString title;
    ModalAnswers answers;
    answers.Expect<QPrintPreviewDialog>([&pages, &title](QPrintPreviewDialog *dialog) {
        pages = dialog->findChild<QPrintPreviewWidget *>()->pageCount();
        title = dialog->windowTitle();
    });
    commands.Preview();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QCOMPARE(pages, 3);
    QCOMPARE(title, QString("Print Preview"));
}

void TestGuiPrintCommands::cancelledPrintDialogPrintsNothing()
{
    const RadioData data = SampleRecord();
    const LanguageTexts texts = English();
    QWidget parent;
    PrintCommands commands(data, texts, &parent);
    int lastPage = 0;
    ModalAnswers answers;
    answers.Expect<QPrintDialog>([&lastPage](QPrintDialog *dialog) {
        // maxPage is read before rejecting, so the dialog was offered pages up to 3 even though
        // nothing prints.
        lastPage = dialog->maxPage();
        dialog->reject();
    });
    commands.Print();
    QVERIFY(answers.Done());
    QCOMPARE(lastPage, 3);
    QCOMPARE(answers.unexpected, QStringList());
}

QTEST_MAIN(TestGuiPrintCommands)
#include "test_gui_printcommands.moc"
