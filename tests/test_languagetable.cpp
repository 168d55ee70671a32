// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "app/LanguageTable.h"
#include "tests/TestSupport.h"

#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace talvex;
using namespace talvex::test;

namespace {

// Every language text some part of the program shows.
const QList<int> kUsedTexts = {
    0,   1,   2,   3,   4,   5,   6,   7,   10,  11,  12,  16,  17,  19,  20,  21,  25,  26,
    27,  28,  30,  31,  38,  40,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,
    54,  55,  59,  60,  61,  63,  64,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,
    81,  82,  83,  84,  85,  87,  88,  89,  90,  91,  94,  99,  100, 101, 102, 113, 114, 179,
    180, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199,
    200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216};

// A channel option text is read back as 1 when it equals any of these, so
// no text shown for a 0 bit may equal one of them.
const QList<int> kOptionOneTexts = {50, 52, 55, 60, 196, 63};
// Each of these five texts is compared with each of the six above, 30 pairs for every language
// column.
const QList<int> kOptionZeroTexts = {49, 53, 197, 61, 47};

QString ShippedFile()
{
    return AssetsDir() + "/lang.csv";
}

// Every slot starts with the same text, so a case can tell which texts a load replaced and which
// it kept.
LanguageTexts Filled(const QString &text)
{
    LanguageTexts texts;
    texts.fill(text);
    return texts;
}

} // namespace

class TestLanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void parseField_data();
    void parseField();
    void readsLanguageNames_data();
    void readsLanguageNames();
    void loadsOneColumn();
    void shortFileKeepsMissingRows();
    void overlongLinesAndFields();
    void missingFileOrColumnChangesNothing();
    void holdsTheTable_data();
    void holdsTheTable();
    void utf16FileReadsAsText();
    void chooseColumn_data();
    void chooseColumn();
    void shippedFileHasEveryUsedText();
    void shippedFileFormat();
    void shippedOptionTextsStayApart();

private:
    QTemporaryDir m_dir;
    // Each call overwrites the same lang.csv, so a returned path holds only the bytes of the
    // latest Write.
    QString Write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath("lang.csv");
        WriteFile(path, bytes);
        return path;
    }
};

void TestLanguageTable::parseField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("endOfLine");

    // 68 characters is the longest field kept whole.
    const QString a68(68, 'a');
    // next is the position just after the comma, 3 for "ab,".
    QTest::newRow("up to comma") << "ab,cd" << 0 << "ab" << 3 << false;
    // At the end of the line next is one past the length: 5 + 1 = 6.
    QTest::newRow("up to end") << "ab,cd" << 3 << "cd" << 6 << true;
    QTest::newRow("empty field") << ",x" << 0 << "" << 1 << false;
    // A start beyond the line gives an empty end-of-line field with next = position + 1.
    QTest::newRow("past the end") << "ab" << 3 << "" << 4 << true;
    QTest::newRow("68 then comma") << a68 + ",b" << 0 << a68 << 69 << false;
    QTest::newRow("68 then end") << a68 << 0 << a68 << 69 << true;
    // Characters 0-67 are kept, X at 68 is dropped and next is 69; reading from 69 gives "YZ" up
    // to the comma at 71, and next is 72.
    QTest::newRow("70: 69th dropped") << a68 + "XYZ,b" << 0 << a68 << 69 << false;
    QTest::newRow("70: reading on") << a68 + "XYZ,b" << 69 << "YZ" << 72 << false;
}

void TestLanguageTable::parseField()
{
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, next);
    QFETCH(bool, endOfLine);
    const ParsedField field = ParseField(line, position);
    QCOMPARE(field.text, text);
    QCOMPARE(field.next, next);
    QCOMPARE(field.endOfLine, endOfLine);
}

void TestLanguageTable::readsLanguageNames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");

    QStringList forty;
    QByteArray fortyLine;
    for (int i = 0; i < 40; ++i) {
        forty << QString::number(i);
        fortyLine += QByteArray::number(i) + ",";
    }
    const QByteArray name63(63, 'n');
    // The UTF-8 byte order mark is skipped and CR LF ends the first line; the "x" line is not a
    // name.
    QTest::newRow("three, CR LF, BOM")
        << QByteArray("\xEF\xBB\xBF"
                      "简体中文,繁體中文,English\r\nx\r\n")
        << QStringList{QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文"), "English"};
    // The empty second field ends the list, so "b" is never read.
    QTest::newRow("empty name ends list") << QByteArray("a,,b\n") << QStringList{"a"};
    QTest::newRow("trailing comma") << QByteArray("a,b,\n") << QStringList{"a", "b"};
    // Forty names are written, but only the first kMaxLanguageNames are returned.
    QTest::newRow("at most 32") << fortyLine << forty.mid(0, kMaxLanguageNames);
    // Four 63-character names and their commas fill positions 0-255, so "late" would start at 256
    // and is not returned.
    QTest::newRow("none starts at 256 or later")
        << name63 + "," + name63 + "," + name63 + "," + name63 + ",late\n"
        << QStringList(4, QString(name63));
}

void TestLanguageTable::readsLanguageNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    bool ok = false;
    QCOMPARE(ReadLanguageNames(Write(file), &ok), names);
    QVERIFY(ok);
}

void TestLanguageTable::loadsOneColumn()
{
    // More text lines than texts: the texts come from lines 2 onwards, the
    // lines after the last text are ignored. Text 1 has four fields, text 2
    // only two.
    constexpr int kExtraLines = 2;
    // The first line holds the names, so text n is read from line n + 2, and the two extra lines
    // at the end are never used.
    QByteArray file = "a,b,c\n";
    for (int n = 0; n < kLanguageTextCount + kExtraLines; ++n)
        file += "x,y,t" + QByteArray::number(n) + ",w\n";
    // Text 2's line keeps only two fields, so column 2 loads it as an empty text.
    file.replace("x,y,t2,w\n", "x,y\n");
    file.replace("x,y,t3,w\n", QByteArray("x,y,中文\n"));

    LanguageTexts texts = Filled("old");
    QVERIFY(LoadLanguageTexts(Write(file), 2, texts));
    QCOMPARE(texts[1], "t1");
    QCOMPARE(texts[2], "");
    QCOMPARE(texts[3], QString::fromUtf8("中文"));
    QCOMPARE(texts[216], "t216");
    QCOMPARE(texts[kLanguageTextCount - 1], QString("t%1").arg(kLanguageTextCount - 1));

    // Column 0 reads "x" for every text, here text 100.
    QVERIFY(LoadLanguageTexts(Write(file), 0, texts));
    QCOMPARE(texts[100], "x");
}

void TestLanguageTable::shortFileKeepsMissingRows()
{
    LanguageTexts texts = Filled("old");
    // Only texts 0 and 1 are present; later texts keep "old", apart from the program's added texts
    // checked below.
    QVERIFY(LoadLanguageTexts(Write("a,b\r\nzero,ZERO\r\none,ONE\r\n"), 1, texts));
    QCOMPARE(texts[0], "ZERO");
    QCOMPARE(texts[1], "ONE");
    QCOMPARE(texts[2], "old");
    QCOMPARE(texts[216], "old");
    // The program's own texts fall back to English rather than keeping
    // another language's words.
    QCOMPARE(texts[kTextFileNotSaved], AddedTextFallback(kTextFileNotSaved));
}

void TestLanguageTable::overlongLinesAndFields()
{
    // The rest of a line beyond 269 characters is dropped, not read as the
    // next text; a field beyond 68 characters goes on as a further field.
    const QByteArray field70 = QByteArray(68, 'a') + "XY";
    // "x," plus 1200 z's runs past 269 characters: column 1 keeps the first 68 z's and "after" is
    // never read.
    const QByteArray longLine = "x," + QByteArray(1200, 'z') + ",after\n";
    // In field70, character 68 (X) is dropped, so column 1 reads "Y" from position 69 up to the
    // comma at 70.
    const QByteArray file = "a,b\n" + longLine + field70 + ",next\nlast,LAST\n";

    LanguageTexts texts = Filled("old");
    QVERIFY(LoadLanguageTexts(Write(file), 1, texts));
    QCOMPARE(texts[0], QString(QByteArray(68, 'z')));
    QCOMPARE(texts[1], "Y"); // 69th character dropped, reading on from the 70th
    QCOMPARE(texts[2], "LAST");
    QCOMPARE(texts[3], "old");

    // The limit counts characters, not bytes: fields of 68, 68, 68 and 53
    // wide characters, then a field cut after 8 characters.
    const QByteArray wide = QString(260, QChar(0x4E2D)).toUtf8() + ",abcdefghijklmnop\n";
    QVERIFY(LoadLanguageTexts(Write("a\n" + wide), 4, texts));
    QCOMPARE(texts[0], "abcdefgh");
}

void TestLanguageTable::missingFileOrColumnChangesNothing()
{
    LanguageTexts texts = Filled("old");
    // A missing file, an empty file and a negative column all return false and leave every text as
    // it was.
    QVERIFY(!LoadLanguageTexts(m_dir.filePath("absent.csv"), 0, texts));
    QVERIFY(!LoadLanguageTexts(Write(""), 0, texts));
    QVERIFY(!LoadLanguageTexts(Write("a\nnew\n"), -1, texts));
    QVERIFY(texts == Filled("old"));

    bool ok = true;
    QVERIFY(ReadLanguageNames(m_dir.filePath("absent.csv"), &ok).isEmpty());
    QVERIFY(!ok);

    // A column far beyond the line's fields gives empty texts, quickly.
    QVERIFY(LoadLanguageTexts(Write("a\nnew\n"), std::numeric_limits<int>::max(), texts));
    QCOMPARE(texts[0], "");
}

void TestLanguageTable::holdsTheTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem"); // empty: the file holds the table

    // kOriginalTextCount lines of "t", the 217 text lines the messages below count against.
    const QByteArray textLines = QByteArray("t\n").repeated(kOriginalTextCount);
    QTest::newRow("original table") << "a,b\n" + textLines << "";
    // Blank CR LF lines still count as text lines.
    QTest::newRow("blank text lines count") << "a\r\n" + QByteArray("\r\n").repeated(217) << "";
    QTest::newRow("empty") << QByteArray() << "it has no line of language names";
    // An empty first name means the file has no names line.
    QTest::newRow("no names") << ",b\n" + textLines << "it has no line of language names";
    QTest::newRow("names only") << QByteArray("a,b\n") << "it has 0 of the 217 text lines";
    // mid(2) removes one "t\n", leaving 216 text lines.
    QTest::newRow("one text line short")
        << "a,b\n" + textLines.mid(2) << "it has 216 of the 217 text lines";
}

void TestLanguageTable::holdsTheTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    QString found;
    QCOMPARE(HoldsLanguageTable(Write(file), &found), problem.isEmpty());
    QCOMPARE(found, problem);
    // The shipped file must pass the same check on every row.
    QVERIFY(HoldsLanguageTable(ShippedFile(), &found));
}

// The shipped table saved as UTF-16 by a Windows editor reads as the
// original does; without its byte order mark it is skipped, naming UTF-16.
void TestLanguageTable::utf16FileReadsAsText()
{
    const QString text = QString::fromUtf8(ReadFile(ShippedFile()));
    // The encoder writes a byte order mark before the UTF-16 little-endian text.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16 = encoder.encode(text);
    LanguageTexts expected = Filled("");
    QVERIFY(LoadLanguageTexts(ShippedFile(), 2, expected));

    const QString path = Write(utf16);
    QString problem;
    QVERIFY2(HoldsLanguageTable(path, &problem), qPrintable(problem));
    QCOMPARE(ReadLanguageNames(path), ReadLanguageNames(ShippedFile()));
    LanguageTexts texts = Filled("");
    QVERIFY(LoadLanguageTexts(path, 2, texts));
    QVERIFY(texts == expected);

    // mid(2) strips the two-byte byte order mark.
    QVERIFY(!HoldsLanguageTable(Write(utf16.mid(2)), &problem));
    QVERIFY2(problem.contains("UTF-16 without a byte order mark"), qPrintable(problem));
}

void TestLanguageTable::chooseColumn_data()
{
    QTest::addColumn<int>("stored"); // -2: no 'D' line
    QTest::addColumn<int>("nameCount");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("column");
    QTest::newRow("stored honoured") << 0 << 3 << "en_US" << 0;
    QTest::newRow("last column") << 2 << 3 << "zh_CN" << 2;
    // When the stored value is out of range or absent, the expected column follows the locale:
    // zh_CN 0, zh_TW and zh_HK 1, de_DE 2.
    QTest::newRow("beyond names") << 3 << 3 << "zh_TW" << 1;
    QTest::newRow("negative") << -1 << 3 << "zh_CN" << 0;
    QTest::newRow("no names") << 0 << 0 << "de_DE" << 2;
    QTest::newRow("not stored") << -2 << 3 << "zh_HK" << 1;
}

void TestLanguageTable::chooseColumn()
{
    QFETCH(int, stored);
    QFETCH(int, nameCount);
    QFETCH(QString, locale);
    QFETCH(int, column);
    const std::optional<int> value = stored == -2 ? std::nullopt : std::optional<int>(stored);
    QCOMPARE(ChooseLanguageColumn(value, nameCount, QLocale(locale)), column);
}

void TestLanguageTable::shippedFileHasEveryUsedText()
{
    bool ok = false;
    const QStringList names = ReadLanguageNames(ShippedFile(), &ok);
    QVERIFY(ok);
    QCOMPARE(names, (QStringList{QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文"),
                                 "English"}));

    QSet<int> used(kUsedTexts.begin(), kUsedTexts.end());
    // Every added text, from kOriginalTextCount up, also counts as used.
    for (int n = kOriginalTextCount; n < kLanguageTextCount; ++n)
        used.insert(n);
    for (int column = 0; column < names.size(); ++column) {
        LanguageTexts texts = Filled("not loaded");
        QVERIFY(LoadLanguageTexts(ShippedFile(), column, texts));
        for (int n = 0; n < kLanguageTextCount; ++n) {
            const QString where = QStringLiteral("column %1 text %2").arg(column).arg(n);
            // In each column a text must be filled exactly when it is used: unused texts blank,
            // used texts not blank.
            QVERIFY2(texts[n].trimmed().isEmpty() != used.contains(n), qPrintable(where));
        }
    }
}

void TestLanguageTable::shippedFileFormat()
{
    const QByteArray bytes = ReadFile(ShippedFile());
    // Lines end with LF only, and the file ends with a newline.
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith('\n'));
    const QString text = QString::fromUtf8(bytes);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // chopped(1) drops the final newline so split gives no empty last line; the count is the names
    // line plus one line per text.
    const QStringList lines = text.chopped(1).split('\n');
    QCOMPARE(lines.size(), 1 + kLanguageTextCount);
    for (const QString &line : lines) {
        // These limits match the loader's 269 characters per line and kFieldLimit per field, so
        // nothing in the shipped file is cut.
        QVERIFY2(line.size() <= 269, qPrintable(line));
        const QStringList fields = line.split(',');
        QVERIFY2(fields.size() == 3, qPrintable(line));
        for (const QString &field : fields)
            QVERIFY2(field.size() <= kFieldLimit, qPrintable(field));
    }
}

void TestLanguageTable::shippedOptionTextsStayApart()
{
    for (int column = 0; column < 3; ++column) {
        LanguageTexts texts;
        QVERIFY(LoadLanguageTexts(ShippedFile(), column, texts));
        for (int zero : kOptionZeroTexts) {
            for (int one : kOptionOneTexts) {
                const QString where =
                    QStringLiteral("column %1: %2 = %3").arg(column).arg(zero).arg(one);
                QVERIFY2(texts[zero] != texts[one], qPrintable(where));
            }
        }
        // The tone lists start with text 47; it must not look like a tone.
        QVERIFY(!texts[47].isEmpty() && !texts[47].front().isDigit());
        QVERIFY(!texts[47].startsWith("DN") && !texts[47].startsWith("DI"));
    }
}

QTEST_GUILESS_MAIN(TestLanguageTable)
#include "test_languagetable.moc"
