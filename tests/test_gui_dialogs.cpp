// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "app/OriginalTexts.h"
#include "app/ProgramInfo.h"
#include "app/SettingsFile.h"
#include "channels/UserRangeFile.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/CompareDlg.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/DlgMima.h"
#include "gui/dialogs/DlgRange.h"
#include "gui/dialogs/DlgSetMima.h"
#include "gui/dialogs/FunSetDlg.h"
#include "gui/dialogs/LangDlg.h"
#include "gui/dialogs/LoginPasswordEdit.h"
#include "gui/dialogs/LotChnDlg.h"
#include "gui/dialogs/MsgDlg.h"
#include "gui/dialogs/PortChoiceDlg.h"
#include "gui/dialogs/ReadPass.h"
#include "gui/dialogs/WritePass.h"
#include "tests/AccessibleNames.h"
#include "tests/ModalAnswers.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

using namespace talvex;
using namespace talvex::gui;
using namespace talvex::test;

Q_DECLARE_METATYPE(talvex::PortStatus)

namespace {

// InkLines is only asked about rows above this, so the caption of the button below the text is
// never counted as a text line.
constexpr int kAboveButton = 68; // rows of the message box that hold text

// Types as a user would, over whatever the field held; QTest::keyClicks
// cannot type characters outside Latin-1.
void TypeOver(QLineEdit *edit, const QString &text)
{
    // Selecting all and sending one Backspace empties the field whatever it held, including a mask
    // of stars, so the typed characters replace it instead of being added to it.
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (QChar c : text) {
        // Each character goes as the text of a key event with Qt::Key_unknown, so QLineEdit
        // inserts it as text; this lets rows type letters such as "密码" that QTest::keyClicks
        // cannot send.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// A text of `length` letters with spaces at the given places.
QString TextWithSpaces(int length, const QList<int> &spaces)
{
    // Position i holds 'a' + i % 26 unless i is listed, so TextWithSpaces(5, {2}) gives "ab de";
    // listed places at or past `length` have no effect.
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(spaces.contains(i) ? QChar(u' ') : QChar(u'a' + i % 26));
    return text;
}

QByteArray RangeRecords(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += text.toLatin1().leftJustified(UserRangeFile::kRecordSize, '\0');
    return bytes;
}

PortStatus Status(int port, PortStatus::State state, const QString &device, const QString &detail)
{
    PortStatus status;
    status.port = port;
    status.state = state;
    status.device = device;
    status.detail = detail;
    return status;
}

// Ten statuses for ports 1 to 10, all Absent with no device; tests overwrite entries by index,
// where index is port minus one.
QList<PortStatus> AbsentPorts()
{
    QList<PortStatus> statuses;
    for (int port = 1; port <= 10; ++port)
        statuses.append(Status(port, PortStatus::State::Absent, {}, "absent: no device"));
    return statuses;
}

QList<QRadioButton *> PortButtons(QWidget *dialog)
{
    // Tests use index 0 as COM1 and so on, so they rely on findChildren listing the radio buttons
    // in the order the dialog made them.
    return dialog->findChildren<QRadioButton *>();
}

bool IsInk(const QImage &image, int x, int y)
{
    // A pixel counts as ink when its gray level is below 128, the middle of 0 to 255; the message
    // box background (212, 208, 200) is well above that.
    return qGray(image.pixel(x, y)) < 128;
}

// The painted text lines above `bottom`: runs of rows with dark pixels on
// the light background, as [first row, end row).
QList<std::pair<int, int>> InkLines(const QImage &image, int bottom)
{
    QList<std::pair<int, int>> lines;
    bool inLine = false;
    // `inLine` remembers whether the row above had ink; a new pair starts on the first inked row
    // after a blank one and its end moves down with each further inked row. For example, ink on
    // rows 20 to 27 and none on 28 gives {20, 28}.
    for (int y = 0; y < bottom; ++y) {
        bool ink = false;
        // The scan of a row stops at its first ink pixel, since one is enough to count the row.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = IsInk(image, x, y);
        if (ink && !inLine)
            lines.append({y, y + 1});
        if (ink)
            lines.last().second = y + 1;
        inLine = ink;
    }
    return lines;
}

// The first and last column with ink within a line's rows.
std::pair<int, int> InkColumns(const QImage &image, std::pair<int, int> rows)
{
    // Starting at width and -1 means a line with no ink gives {width, -1}.
    int first = image.width();
    int last = -1;
    for (int y = rows.first; y < rows.second; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image, x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

// Qt Test runs each private slot as one test; a slot with a _data twin runs once per row that the
// twin adds, reading the row with QFETCH. m_texts and m_dir are set up once in initTestCase and
// shared by all tests.
class TestGuiDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void messageSplitPosition_data();
    void messageSplitPosition();
    void messageLineCount_data();
    void messageLineCount();
    void messagePointSize_data();
    void messagePointSize();
    void messageFontFamily_data();
    void messageFontFamily();
    void messagePainting();

    void systemPasswordChangeRefused_data();
    void systemPasswordChangeRefused();
    void systemPasswordChangeRewritesOnlyThePassword();

    void rangesAddDeleteAndChoose();
    void rangeChangesThatDoNothing_data();
    void rangeChangesThatDoNothing();
    void rangeFileErrorsAreShown();

    void loginStartsMasked_data();
    void loginStartsMasked();
    void passwordChecksOnOk_data();
    void passwordChecksOnOk();

    void portButtonsFollowTheMask_data();
    void portButtonsFollowTheMask();
    void portNotesAndToolTips_data();
    void portNotesAndToolTips();
    void systemPortsAboveTenCanBeChosen();

    void languageSelection_data();
    void languageSelection();
    void languageHelp_data();
    void languageHelp();

    void everyDialogIsNamedAndKeyboardUsable_data();
    void everyDialogIsNamedAndKeyboardUsable();
    void dialogsOpenOnTheirFirstFieldAndSayWhatTheyAreFor_data();
    void dialogsOpenOnTheirFirstFieldAndSayWhatTheyAreFor();
    void boxTextsAndDetailsAreReachableByKeyboard();
    void aboutBoxSaysVersionLicenceAndFolders();

private:
    std::unique_ptr<QDialog> NewPasswordDialog(const QString &kind, RadioData &data);
    std::unique_ptr<QDialog> NewDialog(const QString &name);
    // Every file a test writes goes into the temporary folder, which is removed with the test
    // object.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // No range check here; an index past the table fails inside QList.
    QString Text(int index) const { return m_texts[index]; }

    // A default RadioData; tests that change its flags copy it first, so one test's flags never
    // reach another.
    RadioData m_data;
    LanguageTexts m_texts;
    QTemporaryDir m_dir;
};

void TestGuiDialogs::initTestCase()
{
    // Every other test reads texts through Text() and writes files through Path(), so the run
    // stops here if the folder cannot be made or the table cannot be loaded.
    QVERIFY(m_dir.isValid());
    QVERIFY(LoadLanguageTexts(TALVEX_SOURCE_DIR "/assets/lang.csv", 2, m_texts));
}

std::unique_ptr<QDialog> TestGuiDialogs::NewPasswordDialog(const QString &kind, RadioData &data)
{
    // "read" makes a CReadPass and any other kind a CWritePass; the bool tells the dialog whether
    // that password is known, which is when its flag equals 1.
    if (kind == "read")
        return std::make_unique<CReadPass>(m_texts, data.ReadPassKnown == 1);
    return std::make_unique<CWritePass>(m_texts, data.WritePassKnown == 1);
}

void TestGuiDialogs::messageSplitPosition_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("split");

    // The rows state the split rule: with no space at 22 to 24 the split is at 23; a space at 22
    // starts line two; a space at 23 or 24 stays at the end of line one, so the split comes after
    // it. For example, a space at 23 gives 24, so line one holds characters 0 to 23. A space at 22
    // beats 23, and 23 beats 24. Spaces elsewhere are ignored.
    QTest::newRow("no space") << TextWithSpaces(30, {}) << 23;
    QTest::newRow("space at 22 starts line two") << TextWithSpaces(30, {22}) << 22;
    QTest::newRow("space at 23 ends line one") << TextWithSpaces(30, {23}) << 24;
    QTest::newRow("space at 24 ends line one") << TextWithSpaces(30, {24}) << 25;
    QTest::newRow("22 wins over 23 and 24") << TextWithSpaces(30, {22, 23, 24}) << 22;
    QTest::newRow("23 wins over 24") << TextWithSpaces(30, {23, 24}) << 24;
    QTest::newRow("spaces elsewhere") << TextWithSpaces(30, {5, 21, 25}) << 23;
    QTest::newRow("24 characters, last one a space") << TextWithSpaces(24, {23}) << 24;
    QTest::newRow("24 characters, no character 24") << TextWithSpaces(24, {}) << 23;
}

void TestGuiDialogs::messageSplitPosition()
{
    QFETCH(QString, message);
    QFETCH(int, split);
    QCOMPARE(MessageSplitPosition(message), split);
}

void TestGuiDialogs::messageLineCount_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("centredX");
    QTest::addColumn<bool>("oneLine");

    // centredX below zero means the text is wider than the box, which calls for two lines, except
    // that a text of 23 characters or fewer stays whole; 24 characters already split.
    QTest::newRow("fits") << 40 << 0 << true;
    QTest::newRow("too wide") << 40 << -1 << false;
    QTest::newRow("24 characters too wide") << 24 << -30 << false;
    QTest::newRow("23 characters too wide stay whole") << 23 << -30 << true;
    QTest::newRow("empty") << 0 << 150 << true;
}

void TestGuiDialogs::messageLineCount()
{
    QFETCH(int, length);
    QFETCH(int, centredX);
    QFETCH(bool, oneLine);
    QCOMPARE(IsOneLineMessage(TextWithSpaces(length, {}), centredX), oneLine);
}

void TestGuiDialogs::messagePointSize_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<qreal>("points");

    // The rows set three tiers by length: up to 12 characters 19 points, 13 to 25 characters 16
    // points, 26 or more 12 points.
    QTest::newRow("empty") << 0 << 19.0;
    QTest::newRow("12") << 12 << 19.0;
    QTest::newRow("13") << 13 << 16.0;
    QTest::newRow("25") << 25 << 16.0;
    QTest::newRow("26") << 26 << 12.0;
    QTest::newRow("80") << 80 << 12.0;
}

void TestGuiDialogs::messagePointSize()
{
    QFETCH(int, length);
    QFETCH(qreal, points);
    QCOMPARE(MessagePointSize(TextWithSpaces(length, {})), points);
}

void TestGuiDialogs::messageFontFamily_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("family");

    QTest::newRow("brush font installed")
        << QStringList{"KaiTi", "华文正楷", "Arial"} << "华文正楷";
    QTest::newRow("closest stand-in first")
        << QStringList{"Noto Sans CJK SC", "AR PL UKai TW", "KaiTi", "DejaVu Sans"} << "KaiTi";
    QTest::newRow("sans serif last")
        << QStringList{"Noto Sans CJK SC", "DejaVu Sans"} << "Noto Sans CJK SC";
    QTest::newRow("none of them") << QStringList{"DejaVu Sans", "kaiti"} << QString();
}

void TestGuiDialogs::messageFontFamily()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, family);
    QCOMPARE(MessageFontFamily(installed), family);
}

// A short message is painted centred in one line; a long one starts its
// first line at the left edge and goes on in a second line below it.
void TestGuiDialogs::messagePainting()
{
    const QString shortMessage = "Complete";
    CMsgDlg one("Title", Text(kTextOk), shortMessage);
    QCOMPARE(one.accessibleName(), QString("Title"));
    QCOMPARE(one.accessibleDescription(), shortMessage);
    // The dialog has a fixed size, and the pixel near the corner is the painted background rather
    // than a window frame.
    QCOMPARE(one.size(), QSize(300, 110));

    const QImage oneImage = one.grab().toImage();
    QCOMPARE(oneImage.pixelColor(2, 2), QColor(212, 208, 200));
    const QList<std::pair<int, int>> oneLines = InkLines(oneImage, kAboveButton);
    QCOMPARE(oneLines.size(), 1);
    // A single line starts at row 28 or below, lower than the first of two lines (row 342).
    QVERIFY(oneLines[0].first >= 28);
    const auto [left, right] = InkColumns(oneImage, oneLines[0]);
    // Left margin is `left` and right margin is width - 1 - right; equal within 3 pixels means the
    // text is centred.
    QVERIFY(qAbs(left - (oneImage.width() - 1 - right)) <= 3);

    const QString longMessage = Text(77); // too wide for one line
    CMsgDlg two("Title", Text(kTextOk), longMessage);
    const QImage twoImage = two.grab().toImage();
    const QList<std::pair<int, int>> twoLines = InkLines(twoImage, kAboveButton);
    QCOMPARE(twoLines.size(), 2);
    // The first of two lines starts higher, between rows 16 and 27, and the second starts at row
    // 40 or lower.
    QVERIFY(twoLines[0].first >= 16 && twoLines[0].first < 28);
    QVERIFY(twoLines[1].first >= 40);
    const auto [firstLeft, firstRight] = InkColumns(twoImage, twoLines[0]);
    // A split message starts at the left edge, not centred.
    QVERIFY(firstLeft <= 3);
    const QFont font = MessageFont(longMessage);
    const QString firstLine = longMessage.left(MessageSplitPosition(longMessage));
    // The first line's last ink column must match, within 4 pixels, the width of the text before
    // the split in the dialog's own font, which ties the painting to MessageSplitPosition.
    QVERIFY(qAbs(firstRight - QFontMetrics(font).horizontalAdvance(firstLine)) <= 4);
}

void TestGuiDialogs::systemPasswordChangeRefused_data()
{
    QTest::addColumn<QString>("oldEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("repeatEntry");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("message"); // -1: none

    // Wrong or empty old passwords expect one text; differing, non-ASCII or empty new passwords
    // expect another; a missing settings file expects its own text, and cancelling expects no box.
    QTest::newRow("wrong old password") << "wrong"
                                        << "fresh1"
                                        << "fresh1" << true << false << 211;
    QTest::newRow("empty old password") << ""
                                        << "fresh1"
                                        << "fresh1" << true << false << 211;
    QTest::newRow("entries differ") << "abc123"
                                    << "fresh1"
                                    << "fresh2" << true << false << 212;
    QTest::newRow("new password not ASCII") << "abc123"
                                            << "fräsh"
                                            << "fräsh" << true << false << 212;
    QTest::newRow("new password empty") << "abc123"
                                        << ""
                                        << "" << true << false << 212;
    QTest::newRow("settings file missing")
        << "abc123"
        << "fresh1"
        << "fresh1" << false << false << int(kTextSettingsNotWritten);
    QTest::newRow("cancelled") << "abc123"
                               << "fresh1"
                               << "fresh1" << true << true << -1;
}

void TestGuiDialogs::systemPasswordChangeRefused()
{
    QFETCH(QString, oldEntry);
    QFETCH(QString, newEntry);
    QFETCH(QString, repeatEntry);
    QFETCH(bool, fileExists);
    QFETCH(bool, cancel);
    QFETCH(int, message);

    const QString path = Path("refused-sys.ini");
    // Every row uses the same path, so a file left by an earlier row is removed before the row
    // decides whether one should exist.
    QFile::remove(path);
    if (fileExists)
        QVERIFY(WriteSettings(path, 3, 2, 1, "abc123", nullptr));
    const QByteArray before = ReadFile(path);

    // The dialog gets "abc123" as the system password in use; each row checks that it still holds
    // that at the end.
    CDlgSetMima dialog(m_texts, "abc123", path);
    ModalAnswers answers;
    // The change dialog's fields are filled with setText instead of typed, so rows can give text
    // that typing would not send; it is then accepted or cancelled as the row says.
    answers.Expect<CDlgMima>([&](CDlgMima *change) {
        change->findChild<QLineEdit *>("oldPassword")->setText(oldEntry);
        change->findChild<QLineEdit *>("newPassword")->setText(newEntry);
        change->findChild<QLineEdit *>("repeatPassword")->setText(repeatEntry);
        cancel ? change->reject() : change->accept();
    });
    QString shown;
    // A message box is queued only when the row names a text, so any box in the other rows shows
    // up in `unexpected`.
    if (message >= 0) {
        answers.Expect<CMsgDlg>([&](CMsgDlg *box) {
            shown = box->accessibleDescription();
            box->accept();
        });
    }
    // The click opens the change dialog modally; the queued handlers answer it and any box that
    // follows before click() returns.
    ButtonWithText(&dialog, Text(kTextChangePassword))->click();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    if (message >= 0)
        QCOMPARE(shown, Text(message));
    QCOMPARE(dialog.SystemPassword(), QByteArray("abc123"));
    // A refused change must leave the file byte for byte as it was, and must not create one when
    // it was missing.
    QCOMPARE(ReadFile(path), before);
    QCOMPARE(QFile::exists(path), fileExists);
}

void TestGuiDialogs::systemPasswordChangeRewritesOnlyThePassword()
{
    const QString path = Path("sys.ini");
    const QString expected = Path("expected-sys.ini");
    QVERIFY(WriteSettings(path, 7, 1, 0, "abc123", nullptr));
    // The expected file is written with the same values and only the new password, so comparing
    // bytes proves nothing else in the file changed.
    QVERIFY(WriteSettings(expected, 7, 1, 0, "new pw!", nullptr));

    CDlgSetMima dialog(m_texts, "abc123", path);
    // The dialog names the folder that holds the settings.
    const QString shownFolder = dialog.findChild<QLabel *>("settingsFolder")->text();
    // The label must end with the absolute folder of the settings file, written with the
    // platform's separators.
    QVERIFY2(shownFolder.endsWith(QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
             qPrintable(shownFolder));
    ModalAnswers answers;
    answers.Expect<CDlgMima>([](CDlgMima *change) {
        // keyClicks is enough here because every character of these passwords, the space and "!"
        // included, is in Latin-1.
        QTest::keyClicks(change->findChild<QLineEdit *>("oldPassword"), "abc123");
        QTest::keyClicks(change->findChild<QLineEdit *>("newPassword"), "new pw!");
        QTest::keyClicks(change->findChild<QLineEdit *>("repeatPassword"), "new pw!");
        change->accept();
    });
    ButtonWithText(&dialog, Text(kTextChangePassword))->click();

    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());
    QCOMPARE(dialog.SystemPassword(), QByteArray("new pw!"));
    QCOMPARE(ReadFile(path), ReadFile(expected));
}

void TestGuiDialogs::rangesAddDeleteAndChoose()
{
    const QString path = Path("inf.cfg");
    // The first record holds the chosen range and the rest fill the list, duplicates included: the
    // list shows 136-174, 400-480 and 440-480, and the chosen 440-480 is at index 2.
    WriteFile(path, RangeRecords({"440-480MHZ", "136-174MHZ", "400-480MHZ", "440-480MHZ"}));
    CDlgRange dialog(m_texts, path);
    auto *list = dialog.findChild<QComboBox *>();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(list->currentText(), QString("440-480MHZ"));
    ModalAnswers answers;

    // Adding keeps the range the user is looking at.
    list->setCurrentIndex(0);
    // Adding appends "420-430MHZ" as a fifth record and leaves the first record alone, even though
    // the list's current item was moved to index 0.
    dialog.findChild<QSpinBox *>("lowerLimit")->setValue(420);
    dialog.findChild<QSpinBox *>("upperLimit")->setValue(430);
    ButtonWithText(&dialog, Text(kTextAdd))->click();
    QCOMPARE(ReadFile(path),
             RangeRecords({"440-480MHZ", "136-174MHZ", "400-480MHZ", "440-480MHZ", "420-430MHZ"}));
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), QString("136-174MHZ"));

    // Deleting an item past the second selects the one before it.
    list->setCurrentIndex(2);
    // Before the delete the list is 136-174, 400-480, 440-480, 420-430; deleting index 2 (440-480)
    // selects index 1 (400-480), and the file's first record is rewritten to that choice.
    ButtonWithText(&dialog, Text(kTextDelete))->click();
    QCOMPARE(ReadFile(path),
             RangeRecords({"400-480MHZ", "136-174MHZ", "400-480MHZ", "420-430MHZ"}));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QString("400-480MHZ"));

    list->setCurrentIndex(2);
    // OK writes the item now selected, 420-430, as the first record and accepts the dialog.
    ButtonWithText(&dialog, Text(kTextOk))->click();
    QCOMPARE(ReadFile(path),
             RangeRecords({"420-430MHZ", "136-174MHZ", "400-480MHZ", "420-430MHZ"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answers.unexpected, QStringList());
}

void TestGuiDialogs::rangeChangesThatDoNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    // The file below lists two ranges after its chosen record. A delete that would leave one is
    // refused, and an add is refused when the lower limit is not below the upper one.
    QTest::newRow("delete with two ranges") << int(kTextDelete) << 400 << 480;
    QTest::newRow("add equal limits") << int(kTextAdd) << 400 << 400;
    QTest::newRow("add reversed limits") << int(kTextAdd) << 480 << 400;
}

void TestGuiDialogs::rangeChangesThatDoNothing()
{
    QFETCH(int, button);
    QFETCH(int, low);
    QFETCH(int, high);

    const QString path = Path("two-inf.cfg");
    const QByteArray before = RangeRecords({"136-174MHZ", "136-174MHZ", "400-480MHZ"});
    WriteFile(path, before);
    CDlgRange dialog(m_texts, path);
    dialog.findChild<QSpinBox *>("lowerLimit")->setValue(low);
    dialog.findChild<QSpinBox *>("upperLimit")->setValue(high);
    // Nothing is queued, so any dialog the click opens lands in `unexpected`; processEvents lets a
    // box that was only queued show before that check.
    ModalAnswers answers;
    ButtonWithText(&dialog, Text(button))->click();

    QCOMPARE(ReadFile(path), before);
    QCOMPARE(dialog.findChild<QComboBox *>()->count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(answers.unexpected, QStringList());
}

// A range file that cannot be written: every failure is told, with the
// reason as detail, and OK keeps the dialog open.
void TestGuiDialogs::rangeFileErrorsAreShown()
{
    // The file sits in a folder that does not exist, so it can neither be read nor written.
    CDlgRange dialog(m_texts, Path("missing/inf.cfg"));
    auto *list = dialog.findChild<QComboBox *>();
    const int listed = list->count();
    QString loadText, loadDetail, addText, addDetail, okText, okDetail;
    ModalAnswers answers;
    // The first box comes once the dialog is shown, not while it is built, so it is queued before
    // show() and waited for with QTRY_VERIFY.
    answers.Expect<QMessageBox>(ReadBox(loadText, &loadDetail));
    dialog.show();
    QTRY_VERIFY(answers.Done());

    answers.Expect<QMessageBox>(ReadBox(addText, &addDetail));
    ButtonWithText(&dialog, Text(kTextAdd))->click();
    // A failed add must not leave the new range in the list.
    QCOMPARE(list->count(), listed);

    answers.Expect<QMessageBox>(ReadBox(okText, &okDetail));
    ButtonWithText(&dialog, Text(kTextOk))->click();
    QVERIFY(answers.Done());
    // Because saving failed, OK must leave the dialog open and not accepted.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);

    for (const QString &text : {loadText, addText, okText})
        QCOMPARE(text, Text(kTextFileNotSaved));
    for (const QString &detail : {loadDetail, addDetail, okDetail})
        QVERIFY2(detail.contains("inf.cfg"), qPrintable(detail));
    QCOMPARE(answers.unexpected, QStringList());
}

void TestGuiDialogs::loginStartsMasked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("known");

    QTest::newRow("read, known") << "read" << true;
    QTest::newRow("read, not known") << "read" << false;
    QTest::newRow("write, known") << "write" << true;
    QTest::newRow("write, not known") << "write" << false;
}

// The mask stands for a password given earlier; only the user's edit of the
// login (not the mask put in at the start, not the new password) forgets it.
void TestGuiDialogs::loginStartsMasked()
{
    QFETCH(QString, kind);
    QFETCH(bool, known);

    RadioData data = m_data;
    // `flag` and `otherFlag` refer into the local copy, so the checks at the end can tell whether
    // either was changed.
    quint8 &flag = kind == "read" ? data.ReadPassKnown : data.WritePassKnown;
    quint8 &otherFlag = kind == "read" ? data.WritePassKnown : data.ReadPassKnown;
    flag = known;
    // The other password's flag is set, so the test can show that the dialog leaves it alone.
    otherFlag = 1;
    const std::unique_ptr<QDialog> dialog = NewPasswordDialog(kind, data);
    auto *login = dialog->findChild<LoginPasswordEdit *>();

    // Both dialog classes have Entry(), so the lambda casts to the concrete class that
    // NewPasswordDialog built for this kind.
    const auto edited = [&] {
        return kind == "read" ? static_cast<CReadPass *>(dialog.get())->Entry().loginEdited
                              : static_cast<CWritePass *>(dialog.get())->Entry().loginEdited;
    };
    // A known password shows as eight stars in password echo, which is also the login's maximum
    // length.
    QCOMPARE(login->text(), known ? QString("********") : QString());
    QCOMPARE(login->echoMode(), QLineEdit::Password);
    QCOMPARE(login->maxLength(), 8);
    QVERIFY(!edited());
    // Only a dialog with a field named "newPassword" takes part in this step; typing there must
    // not count as editing the login.
    if (auto *newPassword = dialog->findChild<QLineEdit *>("newPassword")) {
        QTest::keyClicks(newPassword, "1234");
        QVERIFY(!edited());
    }
    // Selecting all and typing replaces the mask, which is the edit that marks the login as
    // changed.
    login->selectAll();
    QTest::keyClicks(login, "abc");
    QCOMPARE(login->text(), QString("abc"));
    QVERIFY(edited());
    QCOMPARE(flag, quint8(known));
    QCOMPARE(otherFlag, quint8(1));
}

void TestGuiDialogs::passwordChecksOnOk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("typedLogin"); // null: left as it started
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("login");

    // A null typedLogin leaves the login as it started, and an empty one erases it. The rows show
    // that eight typed stars are taken as a login, that letters outside ASCII are refused in the
    // login and in the new password, and that an empty login is refused.
    QTest::newRow("read: untouched mask")
        << "read" << true << QString() << "" << true << QByteArray("********");
    QTest::newRow("read: typed") << "read" << false << "pass 12!"
                                 << "" << true << QByteArray("pass 12!");
    QTest::newRow("read: typed stars") << "read" << true << "********"
                                       << "" << true << QByteArray("********");
    QTest::newRow("read: empty") << "read" << false << QString() << "" << false << QByteArray();
    QTest::newRow("read: mask erased") << "read" << true << ""
                                       << "" << false << QByteArray();
    QTest::newRow("read: Latin-1 letter") << "read" << false << "pä"
                                          << "" << false << QByteArray();
    QTest::newRow("read: beyond Latin-1") << "read" << false << "密码"
                                          << "" << false << QByteArray();
    QTest::newRow("write: mask, keep password")
        << "write" << true << QString() << "" << true << QByteArray("********");
    QTest::newRow("write: new password") << "write" << false << "1234"
                                         << "new pass" << true << QByteArray("1234");
    QTest::newRow("write: new password not ASCII")
        << "write" << true << QString() << "neü" << false << QByteArray();
    QTest::newRow("write: new password beyond Latin-1") << "write" << false << "1234"
                                                        << "密码" << false << QByteArray();
    QTest::newRow("write: empty login") << "write" << false << ""
                                        << "abc" << false << QByteArray();
}

void TestGuiDialogs::passwordChecksOnOk()
{
    QFETCH(QString, kind);
    QFETCH(bool, known);
    QFETCH(QString, typedLogin);
    QFETCH(QString, newPassword);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, login);

    RadioData data = m_data;
    // Both flags are set, so a dialog of either kind starts masked exactly when the row says the
    // password is known.
    data.ReadPassKnown = data.WritePassKnown = known;
    const std::unique_ptr<QDialog> dialog = NewPasswordDialog(kind, data);
    // The dialog is shown so that the check on isVisible below can tell an accepted dialog
    // (hidden) from a refused one (still open).
    dialog->show();
    if (!typedLogin.isNull())
        TypeOver(dialog->findChild<LoginPasswordEdit *>(), typedLogin);
    if (auto *field = dialog->findChild<QLineEdit *>("newPassword"))
        TypeOver(field, newPassword);

    ModalAnswers answers;
    QString warning;
    // A warning is queued only for refused rows; in accepted rows any box counts as unexpected.
    if (!accepted)
        answers.Expect<QMessageBox>(ReadBox(warning));
    ButtonWithText(dialog.get(), Text(kTextOk))->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());

    QCOMPARE(dialog->isVisible(), !accepted);
    if (!accepted) {
        QCOMPARE(warning, Text(kTextInvalidRadioPassword));
        return;
    }
    const PasswordEntry entry = kind == "read" ? static_cast<CReadPass *>(dialog.get())->Entry()
                                               : static_cast<CWritePass *>(dialog.get())->Entry();
    QVERIFY(entry.confirmed);
    QCOMPARE(entry.login, login);
    // The new password is compared as Latin-1 bytes; for the read dialog, which has no such field,
    // the row's "" gives empty bytes.
    QCOMPARE(entry.newPassword, newPassword.toLatin1());
}

void TestGuiDialogs::portButtonsFollowTheMask_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<int>("checked");

    // Bit n of the mask enables COMn for n from 1 to 10, and the selection is a zero-based index.
    // For example, 0b1010 sets bits 1 and 3, enabling COM1 and COM3: selection 2 (COM3) is
    // checked, while selection 1 (COM2) is disabled and leaves nothing checked, with Selection()
    // equal to -1.
    QTest::newRow("stored port can be opened") << 2 << quint32(0b1010) << 2;
    QTest::newRow("stored port cannot be opened") << 1 << quint32(0b1010) << -1;
    QTest::newRow("COM10, bit 0 and bit 11 mean nothing")
        << 9 << quint32(1u | 1u << 10 | 1u << 11) << 9;
    QTest::newRow("no port can be opened") << 0 << quint32(0) << -1;
    QTest::newRow("stored port out of range") << 10 << quint32(0xFFFF) << -1;
    QTest::newRow("no stored port") << -1 << quint32(0xFFFF) << -1;
}

void TestGuiDialogs::portButtonsFollowTheMask()
{
    QFETCH(int, selection);
    QFETCH(quint32, mask);
    QFETCH(int, checked);

    CPortChoiceDlg dialog(m_texts, selection, mask, {});
    const QList<QRadioButton *> buttons = PortButtons(&dialog);
    QCOMPARE(buttons.size(), 10);
    for (int index = 0; index < buttons.size(); ++index) {
        QCOMPARE(buttons[index]->text(), QString("COM%1").arg(index + 1));
        // `<<` binds tighter than `&`, so this tests bit index + 1 of the mask; bits 0 and 11
        // therefore never enable a button.
        QCOMPARE(buttons[index]->isEnabled(), bool(mask & 1u << (index + 1)));
        QCOMPARE(buttons[index]->isChecked(), index == checked);
        // No statuses are given, so no button gets a tool tip.
        QVERIFY(buttons[index]->toolTip().isEmpty());
    }
    QCOMPARE(dialog.Selection(), checked);
}

void TestGuiDialogs::portNotesAndToolTips_data()
{
    QTest::addColumn<QList<PortStatus>>("statuses");
    QTest::addColumn<QStringList>("note");

    // These texts take the device path in their %1 place.
    const QString noPermission = m_texts[kTextPortNoPermission];
    const QString busy = m_texts[kTextPortBusy];
    const QString fix = m_texts[kTextPortFixPermission];
    using State = PortStatus::State;

    // The rows expect one note line per denied or busy port, in port order, followed by the
    // permission hint once if any port was denied; absent, available and failed ports add no line.
    QTest::newRow("not probed") << QList<PortStatus>() << QStringList();
    QList<PortStatus> available = AbsentPorts();
    available[0] = Status(1, State::Available, "/dev/ttyUSB0", "available");
    QTest::newRow("nothing to say") << available << QStringList();

    QList<PortStatus> deniedAndBusy = AbsentPorts();
    deniedAndBusy[0] = Status(1, State::PermissionDenied, "/dev/ttyUSB0",
                              "permission denied: add yourself to the group 'dialout'");
    deniedAndBusy[1] = Status(2, State::Busy, "/dev/ttyUSB1", "busy: in use by another program");
    deniedAndBusy[2] = Status(3, State::Failed, "/dev/ttyS0", "cannot open: odd");
    QTest::newRow("denied and busy")
        << deniedAndBusy
        << QStringList{noPermission.arg("/dev/ttyUSB0"), busy.arg("/dev/ttyUSB1"), fix};

    QList<PortStatus> twoDenied = AbsentPorts();
    twoDenied[0] = Status(1, State::PermissionDenied, "/dev/ttyUSB0", "permission denied");
    twoDenied[9] = Status(10, State::PermissionDenied, "/dev/ttyS3", "permission denied");
    QTest::newRow("fix told once")
        << twoDenied
        << QStringList{noPermission.arg("/dev/ttyUSB0"), noPermission.arg("/dev/ttyS3"), fix};
}

void TestGuiDialogs::portNotesAndToolTips()
{
    QFETCH(QList<PortStatus>, statuses);
    QFETCH(QStringList, note);

    CPortChoiceDlg dialog(m_texts, 0, 0xFFFF, statuses);
    auto *label = dialog.findChild<QLabel *>("portNote");
    // isVisibleTo is used because the dialog is never shown, so isVisible would be false either
    // way.
    QCOMPARE(label->isVisibleTo(&dialog), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(label->text().split('\n'), note);

    const QList<QRadioButton *> buttons = PortButtons(&dialog);
    for (int index = 0; index < statuses.size(); ++index) {
        const PortStatus &status = statuses[index];
        const QString tip = buttons[index]->toolTip();
        // A port with no device starts its tip with the no-device text, and any other port with
        // its device path; every tip ends with the raw detail and is repeated as the button's
        // accessible description.
        const QString device = status.device.isEmpty()
                                   ? m_texts[kTextPortNoDevice]
                                   : m_texts[kTextPortDevice].arg(status.device);
        QVERIFY2(tip.startsWith(device) && tip.endsWith(status.detail), qPrintable(tip));
        QCOMPARE(buttons[index]->accessibleDescription(), tip);
    }
}

// Windows may have ports above COM10: they follow COM1 to COM10, and only
// those that open can be chosen.
void TestGuiDialogs::systemPortsAboveTenCanBeChosen()
{
    QList<PortStatus> statuses = AbsentPorts();
    statuses.append(Status(12, PortStatus::State::Available, "COM12", "available"));
    statuses.append(
        Status(15, PortStatus::State::Busy, "COM15", "busy: in use by another program"));
    // Ports 12 and 15 follow the ten fixed buttons as buttons 10 and 11. Selection 11 is COM12,
    // port minus one, even though its button is at index 10. The mask 0b10 enables only COM1 among
    // the first ten; COM12 is enabled because it is available, COM15 is not because it is busy.
    CPortChoiceDlg dialog(m_texts, 11, 0b10, statuses);
    const QList<QRadioButton *> buttons = PortButtons(&dialog);
    QCOMPARE(buttons.size(), 12);
    QCOMPARE(buttons[10]->text(), QStringLiteral("COM12"));
    QVERIFY(buttons[10]->isEnabled());
    QVERIFY(buttons[10]->isChecked());
    QVERIFY(buttons[10]->toolTip().endsWith("available"));
    QCOMPARE(buttons[11]->text(), QStringLiteral("COM15"));
    QVERIFY(!buttons[11]->isEnabled());
    QCOMPARE(dialog.Selection(), 11);
    buttons[0]->click();
    QCOMPARE(dialog.Selection(), 0);
}

void TestGuiDialogs::languageSelection_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("listed");

    // The list stops before the first empty name, and a current index past the listed names gives
    // Selection() 0.
    QTest::newRow("all three") << QStringList{"简体中文", "繁體中文", "English"} << 2
                               << QStringList{"简体中文", "繁體中文", "English"};
    QTest::newRow("names end at the first empty one")
        << QStringList{"A", "B", "", "D"} << 1 << QStringList{"A", "B"};
    QTest::newRow("current beyond the names")
        << QStringList{"A", "B", "", "D"} << 3 << QStringList{"A", "B"};
}

void TestGuiDialogs::languageSelection()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(QStringList, listed);

    // The help locator always answers empty; this test never asks for help.
    CLangDlg dialog(m_texts, names, current, [](const QString &) { return QString(); });
    auto *list = dialog.findChild<QComboBox *>();
    QVERIFY(!list->isEditable());
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    QCOMPARE(shown, listed);
    QCOMPARE(dialog.Selection(), current < listed.size() ? current : 0);

    list->setCurrentIndex(1);
    QCOMPARE(dialog.Selection(), 1);
}

void TestGuiDialogs::languageHelp_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("viewerOpens");
    QTest::addColumn<QString>("opened"); // empty: the missing-help box

    // The help file number is the language in use when the dialog was made (1), not the one picked
    // later. A .chm is preferred over a .html, other languages' files are never taken, and a
    // viewer that fails leads to the missing-help box.
    QTest::newRow("compiled help first")
        << QStringList{"helptopics1.chm", "helptopics1.html"} << true << "helptopics1.chm";
    QTest::newRow("page without compiled help")
        << QStringList{"helptopics1.html"} << true << "helptopics1.html";
    QTest::newRow("other languages' help only")
        << QStringList{"helptopics0.html", "helptopics2.chm"} << true << QString();
    QTest::newRow("viewer fails") << QStringList{"helptopics1.html"} << false << QString();
}

// The help of the language in use (column 1) even after another one was
// chosen in the list.
void TestGuiDialogs::languageHelp()
{
    QFETCH(QStringList, present);
    QFETCH(bool, viewerOpens);
    QFETCH(QString, opened);

    // The locator gives "/help/" + name for files the row lists and an empty string for any other,
    // which stands for a missing file.
    const auto locate = [present](const QString &name) {
        return present.contains(name) ? "/help/" + name : QString();
    };
    CLangDlg dialog(m_texts, {"A", "B", "C"}, 1, locate);
    QList<QUrl> urls;
    // The recorder replaces real opening: it logs each URL and reports success or failure as the
    // row says.
    dialog.SetUrlOpener([&](const QUrl &url) {
        urls.append(url);
        return viewerOpens;
    });
    dialog.findChild<QComboBox *>()->setCurrentIndex(2);

    ModalAnswers answers;
    QString missing;
    if (opened.isEmpty())
        answers.Expect<QMessageBox>(ReadBox(missing));
    ButtonWithText(&dialog, Text(kTextHelp))->click();
    QVERIFY(answers.Done());
    QCOMPARE(answers.unexpected, QStringList());

    if (!opened.isEmpty())
        QCOMPARE(urls, QList<QUrl>{QUrl::fromLocalFile("/help/" + opened)});
    else
        QCOMPARE(missing, Text(kTextHelpMissing));
}

std::unique_ptr<QDialog> TestGuiDialogs::NewDialog(const QString &name)
{
    // Each name gets a small fixed set of arguments; any name not listed falls through to a
    // CPortChoiceDlg with COM1 busy and mask 0b110 enabling COM1 and COM2.
    if (name == "CMsgDlg")
        return std::make_unique<CMsgDlg>(Text(0), Text(kTextOk), Text(74));
    if (name == "AboutDlg")
        return std::make_unique<AboutDlg>(m_texts, DataFolders::Only(Path("folder")));
    if (name == "CDlgMima")
        return std::make_unique<CDlgMima>(m_texts);
    if (name == "CDlgSetMima")
        return std::make_unique<CDlgSetMima>(m_texts, "abc", Path("named-sys.ini"));
    if (name == "CDlgRange")
        return std::make_unique<CDlgRange>(m_texts, Path("named-inf.cfg"));
    if (name == "CLangDlg")
        return std::make_unique<CLangDlg>(m_texts, QStringList{"A", "B"}, 0,
                                          [](const QString &) { return QString(); });
    if (name == "CReadPass")
        return std::make_unique<CReadPass>(m_texts, false, "COM2 (/dev/ttyUSB0)");
    if (name == "CWritePass")
        return std::make_unique<CWritePass>(m_texts, false, "COM2 (/dev/ttyUSB0)");
    if (name == "CLotChnDlg")
        return std::make_unique<CLotChnDlg>(m_texts);
    if (name == "CFunSetDlg")
        return std::make_unique<CFunSetDlg>(m_data, m_texts);
    if (name == "CompareDlg")
        return std::make_unique<CompareDlg>(m_texts, "other.tw", QStringList{"a", "b"});
    if (name == "CableDoctorDlg")
        return std::make_unique<CableDoctorDlg>(m_texts, [] { return CableReport(); });
    QList<PortStatus> statuses = AbsentPorts();
    statuses[0] = Status(1, PortStatus::State::Busy, "/dev/ttyUSB0", "busy");
    return std::make_unique<CPortChoiceDlg>(m_texts, 0, 0b110, statuses);
}

void TestGuiDialogs::everyDialogIsNamedAndKeyboardUsable_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"CMsgDlg", "AboutDlg", "CDlgMima", "CDlgSetMima", "CDlgRange",
                             "CLangDlg", "CReadPass", "CWritePass", "CPortChoiceDlg"})
        QTest::newRow(name) << QString(name);
}

// Every control has a name for screen readers and takes Tab focus, OK is the
// default button and Escape cancels.
void TestGuiDialogs::everyDialogIsNamedAndKeyboardUsable()
{
    QFETCH(QString, name);
    const std::unique_ptr<QDialog> dialog = NewDialog(name);
    // Comparing the class name catches a name that NewDialog does not know and silently turned
    // into a CPortChoiceDlg.
    QCOMPARE(QString(dialog->metaObject()->className()), "talvex::gui::" + name);
    QCOMPARE(UnnamedControls(dialog.get()), QStringList());

    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        // Only enabled controls a user works with directly are checked; widgets that belong to
        // another control, such as a spin box's editor, take focus through their owner.
        if (accessible_detail::IsInteractive(widget) &&
            !accessible_detail::IsPartOfControl(widget) && widget->isEnabled())
            QVERIFY2(widget->focusPolicy() & Qt::TabFocus,
                     qPrintable(accessible_detail::Describe(widget)));
    }
    QPushButton *ok = ButtonWithText(dialog.get(), Text(kTextOk));
    QVERIFY(ok);
    QVERIFY(ok->isDefault());

    dialog->show();
    // Escape goes to the focused widget, or to the dialog itself if nothing has focus, as a user's
    // key press would.
    QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog.get();
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestGuiDialogs::dialogsOpenOnTheirFirstFieldAndSayWhatTheyAreFor_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"AboutDlg", "CDlgMima", "CDlgSetMima", "CDlgRange", "CLangDlg", "CReadPass", "CWritePass",
          "CPortChoiceDlg", "CLotChnDlg", "CFunSetDlg", "CompareDlg", "CableDoctorDlg"})
        QTest::newRow(name) << QString(name);
}

// A screen reader says a dialog's title and description as it opens, then
// the control with the focus: the first field the user fills in or reads,
// or the default button where there is none.
void TestGuiDialogs::dialogsOpenOnTheirFirstFieldAndSayWhatTheyAreFor()
{
    QFETCH(QString, name);
    const std::unique_ptr<QDialog> dialog = NewDialog(name);
    // The description is what a screen reader says after the title, so it must not be empty.
    QVERIFY(!dialog->accessibleDescription().isEmpty());

    QWidget *first = nullptr;
    QPushButton *defaultButton = nullptr;
    // The focus chain is walked from the dialog back to itself, stopping at the first match. The
    // last default button passed is remembered for dialogs that have no field.
    for (QWidget *widget = dialog->nextInFocusChain(); widget != dialog.get() && !first;
         widget = widget->nextInFocusChain()) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button && button->isDefault())
            defaultButton = button;
        // Radio buttons count as fields and other buttons do not; a plain text edit counts even
        // when IsInteractive does not take it.
        const bool field =
            !qobject_cast<QAbstractButton *>(widget) || qobject_cast<QRadioButton *>(widget);
        const bool text = qobject_cast<QPlainTextEdit *>(widget);
        if (field && (text || accessible_detail::IsInteractive(widget)) &&
            !accessible_detail::IsPartOfControl(widget) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            first = widget;
    }
    if (!first)
        first = defaultButton;
    QVERIFY(first);
    dialog->show();
    // Focus is only given out once the window is active, so the test waits for that before asking
    // which widget has it.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget(), first);
}

// The box opens on its button; Tab reaches its texts, and the details once
// they are shown, each read out by a screen reader as the focus gets there.
void TestGuiDialogs::boxTextsAndDetailsAreReachableByKeyboard()
{
    QMessageBox box(QMessageBox::Critical, "Communication Error", "The link failed.",
                    QMessageBox::Retry | QMessageBox::Cancel);
    box.setInformativeText("COM2 (/dev/ttyUSB0) is in use by another program.");
    box.setDetailedText("Nothing came back on COM1.");
    // KeepTextsReachable is applied before show(), so the box opens already set up for keyboard
    // reading.
    KeepTextsReachable(box, m_texts);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));

    QStringList reached;
    for (int tab = 0; tab < 8; ++tab) {
        // Each Tab goes to whatever has focus now, and the text of every label reached is
        // collected; the order is not checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto *label = qobject_cast<QLabel *>(QApplication::focusWidget()))
            reached.append(label->text());
    }
    QVERIFY(reached.contains("The link failed."));
    QVERIFY(reached.contains("COM2 (/dev/ttyUSB0) is in use by another program."));

    QAbstractButton *showDetails = nullptr;
    // The details button is the one button with ActionRole among the Retry and Cancel buttons.
    for (QAbstractButton *button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            showDetails = button;
    }
    QVERIFY(showDetails);
    showDetails->click();
    // The details show in a QTextEdit once the button is clicked; it must take Tab focus and carry
    // the details text as its accessible name.
    auto *details = box.findChild<QTextEdit *>();
    QVERIFY(details && details->isVisible());
    QVERIFY(details->focusPolicy() & Qt::TabFocus);
    QCOMPARE(details->accessibleName(), Text(kTextDetails));
}

// The About box opens on OK; Tab then reaches each line, which a screen
// reader reads by its accessible name and which can be selected: the
// version, the licence and the folders in use.
void TestGuiDialogs::aboutBoxSaysVersionLicenceAndFolders()
{
    // One settings folder and two data folders, so the last line must join the data folders with
    // ", ".
    const DataFolders folders(Path("settings"), {Path("current"), Path("share")});
    AboutDlg dialog(m_texts, folders);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), ButtonWithText(&dialog, Text(kTextOk)));

    QStringList heard;
    for (int tab = 0; tab < 10; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *label = qobject_cast<QLabel *>(QApplication::focusWidget());
        // Tab wraps around, so labels reached twice are skipped; each new one must be selectable
        // by keyboard and is recorded by its accessible name.
        if (!label || heard.contains(label->text()))
            continue;
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        heard.append(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name));
    }
    const QString version = QString::fromLatin1(kProgramVersion);
    // The version must be three dot-separated numbers, such as 1.2.3.
    QVERIFY(QRegularExpression("^[0-9]+\\.[0-9]+\\.[0-9]+$").match(version).hasMatch());
    for (const QString &line :
         {Text(79), "Version " + version, Text(81),
          QString("Licence: GNU General Public License v3 or later (GPL-3.0-or-later)"),
          "Settings are kept in " + QDir::toNativeSeparators(Path("settings")),
          "Data files are looked for in " + QDir::toNativeSeparators(Path("current")) + ", " +
              QDir::toNativeSeparators(Path("share"))})
        QVERIFY2(heard.contains(line), qPrintable(line + " not in\n" + heard.join('\n')));
}

// QTEST_MAIN makes the QApplication and runs the slots; the .moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestGuiDialogs)
#include "test_gui_dialogs.moc"
