// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "channels/ChannelRecord.h"
#include "print/ReportFonts.h"
#include "print/ReportPages.h"
#include "print/ReportPdf.h"
#include "print/SettingsPage.h"
#include "settings/FunSettings.h"
#include "tests/TestSupport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace talvex;
using namespace talvex::test;

namespace {

// Channels 1 and 16 of SampleRecord as the report prints them, with five decimals: 145.125 becomes
// 145.12500 and 150 becomes 150.00000.
const QString kFirstChannel = QStringLiteral("145.12500");
const QString kLastChannel = QStringLiteral("150.00000");

// A column of the shipped language table.
LanguageTexts Language(int languageColumn)
{
    LanguageTexts texts;
    // A load failure is not reported; the texts come back with whatever was loaded.
    LoadLanguageTexts(AssetsDir() + "/lang.csv", languageColumn, texts);
    return texts;
}

RadioData SampleRecord(int languageColumn)
{
    RadioData data;
    // The band 136 to 520 holds every frequency stored below.
    data.BandLow = 136;
    data.BandHigh = 520;
    const LanguageTexts language = Language(languageColumn);
    // Every field goes through StoreChannelField as the user would type it, so the report shows
    // the record's formatted values.
    const auto store = [&data, &language](int channel, int column, QString text) {
        StoreChannelField(data, language, channel, column, text, true);
    };
    store(1, kColumnRxFreq, "145.125");
    store(1, kColumnRxTone, "67.0");
    store(1, kColumnTxTone, "DN023");
    store(3, kColumnRxFreq, "433.0125");
    store(3, kColumnTxFreq, "438.0125");
    store(3, kColumnRxTone, "DI754");
    store(16, kColumnRxFreq, "150");
    return data;
}

// The page header in the language of a column of lang.csv.
QString PageHeader(int languageColumn, int page)
{
    // Column 2 of lang.csv is English; the other columns get the Chinese header, and the report
    // always has 3 pages.
    const QString header =
        languageColumn == 2 ? QStringLiteral("Page %1 of 3") : QStringLiteral("第 %1 页 / 共 3 页");
    return header.arg(page);
}

struct PdfWord
{
    QString text;
    QRectF box; // in points
};

// The words of a PDF page with their boxes, as pdftotext -bbox gives them.
QList<PdfWord> PdfWords(const QString &path, int page)
{
    // Needs pdftotext on the PATH; a failure only warns, and the empty word list then fails the
    // checks that use it.
    QProcess pdftotext;
    pdftotext.start("pdftotext",
                    {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        qWarning("pdftotext (poppler-utils) failed on %s", qPrintable(path));
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match :
         word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput()))) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The words on the line of `first`, left to right.
QList<PdfWord> LineOf(const QList<PdfWord> &words, const PdfWord &first)
{
    QList<PdfWord> line;
    for (const PdfWord &word : words) {
        // A word counts as on the line if its vertical centre lies within half of first's height
        // from first's centre: for a box from y 100 to 110, centres between 100 and 110.
        if (qAbs(word.box.center().y() - first.box.center().y()) < first.box.height() / 2)
            line.append(word);
    }
    std::sort(line.begin(), line.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    return line;
}

// Paints the report on sheets of the given size without margins; the
// metrics come back for the checks.
ReportMetrics PaintOnSheets(const RadioData &data, const LanguageTexts &language,
                            const QString &path, QSizeF sheetMm)
{
    // Zero margins make the sheet size the page size; MeasureReport runs before painting and
    // returns the metrics the checks use.
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(sheetMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    const ReportMetrics metrics = MeasureReport(language, &writer);
    if (!PaintReport(data, language, writer))
        qWarning("the report was not painted");
    return metrics;
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test cases for the printed report: header text cutting, PDF text read back through
    // pdftotext, column title placement, header fitting, pagination on small sheets, failure to
    // write, and the settings page entries.
    void headerText_data();
    void headerText();
    void pdfTextReadsBackAsPrinted_data();
    void pdfTextReadsBackAsPrinted();
    void columnTitlesStayInTheirColumns_data();
    void columnTitlesStayInTheirColumns();
    void fitHeader_data();
    void fitHeader();
    void shortSheetsSplitTheChannels();
    void tinySheetsStillGetThreePages();
    void unwritablePdfLeavesNoFile();
    void settingsPage_data();
    void settingsPage();
};

void TestReport::headerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("empty") << ""
                           << "";
    // Up to 15 characters a title stays whole; 16 or more are cut to 13.
    QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO"
                                   << "ABCDEFGHIJKLMNO";
    QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP"
                                   << "ABCDEFGHIJKLM";
    QTest::newRow("20 characters") << "ABCDEFGHIJKLMNOPQRST"
                                   << "ABCDEFGHIJKLM";
    // The count is in characters, so Chinese text is cut at the same length.
    QTest::newRow("16 Chinese characters")
        << QString(16, QChar(0x4FE1)) << QString(13, QChar(0x4FE1));
}

void TestReport::headerText()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QCOMPARE(ReportHeaderText(text), printed);
}

void TestReport::pdfTextReadsBackAsPrinted_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("Simplified Chinese") << 0;
    QTest::newRow("Traditional Chinese") << 1;
    QTest::newRow("English") << 2;
}

// A4 holds all sixteen channels on page 1, so page 2 is an empty table.
void TestReport::pdfTextReadsBackAsPrinted()
{
    QFETCH(int, column);
    const RadioData data = SampleRecord(column);
    const LanguageTexts language = Language(column);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    TalvexError error;
    QVERIFY2(WriteReportPdf(data, language, path, &error), qPrintable(error.message));

    const QString all = PdfText(path);
    // pdftotext ends each page with a form feed, so the count equals the number of pages.
    QCOMPARE(all.count(u'\f'), kReportPageCount);
    const QString first = PdfText(path, 1);
    // 433.0125 and 438.0125 are printed with five decimals.
    for (const QString &cell :
         {kFirstChannel, QString("67.0"), QString("DN023"), QString("433.01250"),
          QString("438.01250"), QString("DI754"), kLastChannel, PageHeader(column, 1)})
        QVERIFY2(first.contains(cell), qPrintable(cell + " in\n" + first));
    // A title that wraps reads back as its words.
    for (int text : {42, 43, 44, 48, 51, 195, 59, 54}) {
        for (const QString &part : ReportHeaderText(language[text]).split(' '))
            QVERIFY2(first.contains(part), qPrintable(language[text]));
    }

    QString second = PdfText(path, 2);
    QVERIFY(second.contains(PageHeader(column, 2)));
    // With the page header removed, no digit may remain: no channel number or value reaches page
    // 2.
    second.remove(PageHeader(column, 2));
    QVERIFY2(!second.contains(QRegularExpression("[0-9]")), qPrintable(second));

    const QString third = PdfText(path, 3);
    // Page 3 holds the settings, in the chosen language where the value is a text.
    for (const QString &value :
         {PageHeader(column, 3), QString("DTMF Code"), QString("123456"), QString("150s"),
          QString("100ms"), language[kTextNoiseSwitchLabel], language[kPttModeTexts[0]]})
        QVERIFY2(third.contains(value), qPrintable(value + " in\n" + third));
}

void TestReport::columnTitlesStayInTheirColumns_data()
{
    // Same three language columns as the read-back test.
    pdfTextReadsBackAsPrinted_data();
}

// Each column title stands whole in its own column (the receive tone's
// over the receive tone column, as in the channel table), each of its words
// ending before the next column's cells begin (the last before the table's
// right edge, where the page header ends), so that no title is cut by its
// column ("Bandwidth", not "Bandwid") and none runs into the next.
void TestReport::columnTitlesStayInTheirColumns()
{
    QFETCH(int, column);
    RadioData data = SampleRecord(column);
    const LanguageTexts language = Language(column);
    // A value in every column of channel 1 marks where each column starts.
    QString transmit = QStringLiteral("146.125");
    StoreFrequencyField(data, 1, kColumnTxFreq, transmit, true);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    TalvexError error;
    QVERIFY2(WriteReportPdf(data, language, path, &error), qPrintable(error.message));

    const QList<PdfWord> words = PdfWords(path, 1);
    const auto find = [&words](const QString &text) {
        return std::find_if(words.begin(), words.end(),
                            [&text](const PdfWord &word) { return word.text == text; });
    };
    const auto channel = find(kFirstChannel);
    // Only the header's first word is searched; the whole header line is collected from it below.
    const auto header = find(PageHeader(column, 1).split(' ').constFirst());
    QVERIFY(channel != words.end() && header != words.end());
    const QList<PdfWord> row = LineOf(words, *channel);
    QStringList cells;
    for (const PdfWord &word : row)
        cells.append(word.text);
    // Every cell of channel 1 must read as a single word, or the column starts below would be
    // wrong.
    QVERIFY2(row.size() == kColumnCount, qPrintable(cells.join(' ')));
    // The right edge of the page header's last word stands for the table's right edge.
    const qreal right = LineOf(words, *header).constLast().box.right();

    // The words between the page header and channel 1, by column, in
    // reading order (pdftotext gives a column's lines one after the other).
    QList<QStringList> titles(kColumnCount);
    for (const PdfWord &word : words) {
        // Only words strictly below the header and above channel 1's row are column titles.
        if (word.box.top() <= header->box.bottom() || word.box.bottom() >= row[0].box.top())
            continue;
        int at = 0;
        // A word belongs to the last column whose first cell starts at or left of the word.
        while (at + 1 < kColumnCount && row[at + 1].box.left() <= word.box.left())
            ++at;
        // A word must end 1 point before the next column starts; the last column may reach 0.5
        // points past the table's right edge.
        const qreal end = at + 1 < kColumnCount ? row[at + 1].box.left() - 1 : right + 0.5;
        QVERIFY2(word.box.right() <= end, qPrintable(QString("%1 ends at %2, its column at %3")
                                                         .arg(word.text)
                                                         .arg(word.box.right())
                                                         .arg(end)));
        titles[at].append(word.text);
    }
    // Text ids of the column titles, in column order.
    const int texts[kColumnCount] = {42, 43, 44, 45, 46, 48, 51, 195, 59, 54, 64};
    for (int at = 0; at < kColumnCount; ++at)
        QCOMPARE(titles[at].join(""), QString(language[texts[at]]).remove(' '));
}

void TestReport::fitHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthPoints");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("fits as it is") << "CH" << 60 << QStringList{"CH"} << false;
    QTest::newRow("shrinks on one line") << "Bandwidth" << 36 << QStringList{"Bandwidth"} << true;
    QTest::newRow("wraps at the space")
        << "Busy Lockout" << 22 << QStringList{"Busy", "Lockout"} << true;
    QTest::newRow("wraps between Chinese characters")
        << "遇忙禁发" << 14 << QStringList{"遇忙", "禁发"} << true;
    QTest::newRow("no place to wrap") << "PTT-ID" << 12 << QStringList{"PTT-ID"} << true;
}

// A title is shrunk to fit, and wrapped onto two lines where one line
// would be too small to read; the lines fit the box.
void TestReport::fitHeader()
{
    QFETCH(QString, text);
    QFETCH(int, widthPoints);
    QFETCH(QStringList, lines);
    QFETCH(bool, shrunk);
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("fit.pdf"));
    // Device units per point: at a resolution of 1200, 36 points become 600 units.
    const qreal scale = writer.resolution() / 72.0;
    const QFont font = ReportSongFont(10);
    const int width = qRound(widthPoints * scale);
    const int height = qRound(16 * scale);
    const FittedHeader fitted = FitReportHeader(text, font, width, height, &writer);
    QCOMPARE(fitted.lines, lines);
    QCOMPARE(fitted.font.pointSizeF() < font.pointSizeF(), shrunk);
    const QFontMetricsF metrics(fitted.font, &writer);
    for (const QString &line : fitted.lines)
        QVERIFY(metrics.horizontalAdvance(line) <= width);
    // A single line is exempt from the height check; two lines must fit within 16 points together.
    QVERIFY(fitted.lines.size() == 1 || metrics.height() * fitted.lines.size() <= height);
}

void TestReport::shortSheetsSplitTheChannels()
{
    const RadioData data = SampleRecord(2);
    const LanguageTexts language = Language(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("short.pdf");
    // An 80 mm sheet: too short for all sixteen channels on one page.
    const ReportMetrics metrics = PaintOnSheets(data, language, path, QSizeF(210, 80));
    // rowsPerPage less one is the number of channels page 1 takes.
    const int rowsOnPage = metrics.rowsPerPage - 1;
    QVERIFY2(rowsOnPage >= 8 && rowsOnPage < 16, qPrintable(QString::number(rowsOnPage)));
    // Page 2 starts at the channel that follows the last one on page 1.
    QCOMPARE(FirstChannelIndex(metrics, 2), rowsOnPage);

    const QString first = PdfText(path, 1);
    const QString second = PdfText(path, 2);
    QVERIFY(first.contains(kFirstChannel) && !first.contains(kLastChannel));
    QVERIFY(second.contains(kLastChannel) && !second.contains(kFirstChannel));
    const QRegularExpression numberLine("^([0-9]+)$", QRegularExpression::MultilineOption);
    // Example: with 10 channels on page 1, the first line of page 2 that is only a number is 11,
    // and page 1 has no such line.
    QCOMPARE(numberLine.match(second).captured(1), QString::number(rowsOnPage + 1));
    QVERIFY(!first.contains(QRegularExpression(QStringLiteral("^%1$").arg(rowsOnPage + 1),
                                               QRegularExpression::MultilineOption)));
}

// Too short for a single row: the report keeps its three pages.
void TestReport::tinySheetsStillGetThreePages()
{
    const RadioData data = SampleRecord(2);
    const LanguageTexts language = Language(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("tiny.pdf");
    // 15 mm is too short for one row, so rowsPerPage is 0.
    const ReportMetrics metrics = PaintOnSheets(data, language, path, QSizeF(210, 15));
    QCOMPARE(metrics.rowsPerPage, 0);
    const QString all = PdfText(path);
    QCOMPARE(all.count(u'\f'), kReportPageCount);
    // No channel is printed on any page, yet the three pages remain.
    QVERIFY(!all.contains(kFirstChannel));
}

void TestReport::unwritablePdfLeavesNoFile()
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the PDF cannot be created.
    const QString path = dir.filePath("missing/report.pdf");
    TalvexError error;
    QVERIFY(!WriteReportPdf(SampleRecord(2), Language(2), path, &error));
    // The error message names the path it could not write.
    QVERIFY(error.message.contains("missing/report.pdf"));
    QVERIFY(!QFile::exists(path));
}

// The page shows the stored bytes as they are, without the dialog's load
// rules.
void TestReport::settingsPage_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("value");
    const LanguageTexts language = Language(2);
    QTest::newRow("level") << kLevelByte << QList<int>{7} << 0 << 0 << "7";
    // Stored values above the list are still shown, as a derived value or a text of their own.
    QTest::newRow("timer past the list") << kTimerByte << QList<int>{41} << 0 << 1 << "615s";
    QTest::newRow("three-way past the list")
        << kThreeWayByte << QList<int>{7} << 0 << 2 << language[102];
    QTest::newRow("three-way 0") << kThreeWayByte << QList<int>{0} << 0 << 2 << language[60];
    QTest::newRow("pre-carrier 0") << kPreCarrierByte << QList<int>{0} << 0 << 4 << "0ms";
    QTest::newRow("noise repeal 3") << kNoiseRepealByte << QList<int>{3} << 1 << 0 << "300ms";
    QTest::newRow("noise detect 0") << kNoiseDetectByte << QList<int>{0} << 1 << 1 << "0ms";
    QTest::newRow("noise switch 2") << kNoiseSwitchByte << QList<int>{2} << 1 << 2 << language[61];
    QTest::newRow("ptt past the list") << kPttModeByte << QList<int>{9} << 1 << 3 << language[200];
    QTest::newRow("1750 0") << kTone1750Byte << QList<int>{0} << 1 << 4 << language[60];
    // This row writes two consecutive bytes, which is why stored is a list.
    QTest::newRow("dtmf with hidden hash")
        << kDtmfFirstByte + 2 << QList<int>{15, 0xFF} << 0 << 3 << "12";
}

void TestReport::settingsPage()
{
    QFETCH(int, byte);
    QFETCH(QList<int>, stored);
    QFETCH(int, column);
    QFETCH(int, line);
    QFETCH(QString, value);
    RadioData data = SampleRecord(2);
    const LanguageTexts language = Language(2);
    for (int i = 0; i < stored.size(); ++i)
        data.Blocks[kSettingsBlock].data[byte + i] = quint8(stored[i]);
    const auto columns = SettingsPageEntries(data, language);
    QCOMPARE(columns[column][line].value, value);
    // The labels are fixed whatever the stored bytes, so every row checks them.
    QCOMPARE(columns[0][3].label, QString("DTMF Code"));
    QCOMPARE(columns[1][3].label, QString("PTT= "));
    QCOMPARE(columns[1][4].label, QString("1750= "));
}

// Fonts and the PDF writer need a GUI application object, hence QTEST_MAIN rather than the
// GUI-less variant.
QTEST_MAIN(TestReport)
#include "test_report.moc"
