// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "app/MenuTexts.h"
#include "tests/TestSupport.h"

#include <QSet>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

// Qt Test fixture that checks how tooltips are cut from command texts and checks the menu and
// tooltip tables against every shipped language column.
class TestMenuTexts : public QObject
{
    Q_OBJECT

private slots:
    void toolTipText_data();
    void toolTipText();
    void tablesNameEachEntryOnce();
    void shippedTextsFitMenusTitlesAndTooltips();
};

// ToolTipText keeps only what comes before the first '(' and drops the tab and shortcut with it,
// so "Read (a) (b)" gives "Read " with its space kept and "(&N)" gives an empty tip. Text with no
// parenthesis is capped at 79 characters, so 100 'w' become 79.
void TestMenuTexts::toolTipText_data()
{
    QTest::addColumn<QString>("commandText");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("accelerator mark") << "Open(&O)\tCtrl+O"
                                      << "Open";
    QTest::newRow("no parenthesis") << "Print"
                                    << "Print";
    QTest::newRow("first parenthesis") << "Read (a) (b)"
                                       << "Read ";
    QTest::newRow("starts with one") << "(&N)"
                                     << "";
    QTest::newRow("wide characters")
        << QString::fromUtf8("新建(&N)\tCtrl+N") << QString::fromUtf8("新建");
    QTest::newRow("cut to 79") << QString(100, 'w') << QString(79, 'w');
}

void TestMenuTexts::toolTipText()
{
    QFETCH(QString, commandText);
    QFETCH(QString, toolTip);
    QCOMPARE(ToolTipText(commandText), toolTip);
}

// Counts the distinct command ids in a table; the count equals the table size only when no command
// appears twice.
template <typename Table> qsizetype DistinctCommands(const Table &table)
{
    QSet<int> commands;
    for (const CommandText &entry : table)
        commands.insert(entry.command);
    return commands.size();
}

void TestMenuTexts::tablesNameEachEntryOnce()
{
    QSet<int> positions;
    for (const MenuTitleText &title : kMenuTitleTexts)
        positions.insert(title.position);
    // The set of title positions must be exactly 0 to 5, so no menu position is missing and none
    // lies outside that range.
    QCOMPARE(positions, (QSet<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(DistinctCommands(kMenuItemTexts), qsizetype(kMenuItemTexts.size()));
    QCOMPARE(DistinctCommands(kToolTipTexts), qsizetype(kToolTipTexts.size()));
}

void TestMenuTexts::shippedTextsFitMenusTitlesAndTooltips()
{
    // Only menu texts carry an accelerator mark or a shortcut hint; where a
    // menu text is a window title too, the dialog leaves them out.
    QSet<int> menuTexts;
    for (const MenuTitleText &title : kMenuTitleTexts)
        menuTexts.insert(title.text);
    for (const CommandText &item : kMenuItemTexts)
        menuTexts.insert(item.text);

    // Loads columns 0, 1 and 2 of lang.csv in turn; each load must succeed before its texts are
    // checked.
    for (int column = 0; column < 3; ++column) {
        LanguageTexts texts;
        QVERIFY(LoadLanguageTexts(AssetsDir() + "/lang.csv", column, texts));
        for (int n = 0; n < kLanguageTextCount; ++n) {
            // An '&' or a tab marks an accelerator or a shortcut hint, and only indices used by a
            // menu title or a menu item may carry one.
            const bool marked = texts[n].contains('&') || texts[n].contains('\t');
            QVERIFY2(!marked || menuTexts.contains(n),
                     qPrintable(QStringLiteral("column %1 text %2").arg(column).arg(n)));
        }
        for (const CommandText &item : kToolTipTexts) {
            // Each tooltip must still be non-blank after cutting and must hold no mark, whatever
            // the language puts into the menu text it is cut from.
            const QString tip = ToolTipText(texts[item.text]);
            QVERIFY2(!tip.trimmed().isEmpty() && !tip.contains('&') && !tip.contains('\t'),
                     qPrintable(tip));
        }
    }
}

QTEST_GUILESS_MAIN(TestMenuTexts)
#include "test_menutexts.moc"
