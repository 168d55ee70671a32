#include "app/DataFolders.h"
#include "channels/UserRangeFile.h"
#include "frame/RadioSession.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void firstFolderHoldingTheFileWins();
    void buildTreeHasTheProgramDataFolder();
    void sessionReadsAndWritesWhereFilesAre();
    void brokenLanguageFileIsSkipped_data();
    void brokenLanguageFileIsSkipped();
};

void TestDataFolders::firstFolderHoldingTheFileWins()
{
    QTemporaryDir current;
    QTemporaryDir shared;
    const DataFolders folders({current.path(), shared.path()});
    WriteFile(shared.filePath("lang.csv"), "A\n");
    QCOMPARE(folders.Find("lang.csv"), shared.filePath("lang.csv"));
    WriteFile(current.filePath("lang.csv"), "B\n");
    QCOMPARE(folders.Find("lang.csv"), current.filePath("lang.csv"));
    QCOMPARE(folders.FindAll("lang.csv"),
             (QStringList{current.filePath("lang.csv"), shared.filePath("lang.csv")}));
    QDir(current.path()).mkdir("sys.ini"); // a folder of that name is no file
    QCOMPARE(folders.Find("sys.ini"), std::nullopt);
    QCOMPARE(folders.PathOf("inf.cfg"), current.filePath("inf.cfg"));
    QCOMPARE(folders.Searched(), QDir::toNativeSeparators(current.path()) + ", " +
                                     QDir::toNativeSeparators(shared.path()));
}

// The programs find lang.csv in the build tree as they do when installed.
void TestDataFolders::buildTreeHasTheProgramDataFolder()
{
    const QByteArray copied = ReadFile(ProgramDataFolder() + "/lang.csv");
    QVERIFY2(!copied.isEmpty(), qPrintable(ProgramDataFolder()));
    QCOMPARE(copied, ReadFile(AssetsDir() + "/lang.csv"));
}

void TestDataFolders::sessionReadsAndWritesWhereFilesAre()
{
    QTemporaryDir current;
    QTemporaryDir shared;
    QFile::copy(AssetsDir() + "/lang.csv", shared.filePath("lang.csv"));
    WriteFile(shared.filePath("inf.cfg"), QByteArray("136-174MHZ").leftJustified(11, '\0'));
    RadioSession session(DataFolders({current.path(), shared.path()}));
    QVERIFY(session.Start({}, nullptr));
    QCOMPARE(session.languageNames.size(), 3);
    // sys.ini was nowhere, so start-up wrote it into the first folder.
    QVERIFY(QFile::exists(current.filePath("sys.ini")));
    QVERIFY(!QFile::exists(shared.filePath("sys.ini")));
    // inf.cfg is changed where it was found.
    QCOMPARE(session.RangeFile(), shared.filePath("inf.cfg"));
    QVERIFY(UserRangeFile(session.RangeFile()).Select("400-480MHZ", nullptr));
    QVERIFY(!QFile::exists(current.filePath("inf.cfg")));
}

void TestDataFolders::brokenLanguageFileIsSkipped_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("shared"); // the data folder has the shipped file
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << QByteArray() << true << "it has no line of language names";
    QTest::newRow("names only") << QByteArray("a,b,c\n") << true
                                << "it has 0 of the 217 text lines";
    QTest::newRow("no good file anywhere")
        << QByteArray("a\nx\n") << false << "it has 1 of the 217 text lines";
}

// A broken copy in the current folder used to hide the good one of the data
// folder, leaving the window without menu texts and without a word.
void TestDataFolders::brokenLanguageFileIsSkipped()
{
    QFETCH(QByteArray, current);
    QFETCH(bool, shared);
    QFETCH(QString, problem);
    QTemporaryDir currentDir;
    QTemporaryDir sharedDir;
    WriteFile(currentDir.filePath("lang.csv"), current);
    if (shared)
        QFile::copy(AssetsDir() + "/lang.csv", sharedDir.filePath("lang.csv"));
    RadioSession session(DataFolders({currentDir.path(), sharedDir.path()}));
    RadioSession::StartupOptions options;
    options.writeSettings = false;
    options.locale = QLocale("en_US");
    QVERIFY(session.Start(options, nullptr));

    QCOMPARE(session.languageFileWarnings,
             QStringList{QDir::toNativeSeparators(currentDir.filePath("lang.csv")) +
                         " does not hold the language table (" + problem + ") and is skipped"});
    QCOMPARE(session.LanguageFile(), shared ? sharedDir.filePath("lang.csv") : QString());
    QCOMPARE(session.languageNames.size(), shared ? 3 : 0);
    QCOMPARE(session.data.Text(1).isEmpty(), !shared);
    QCOMPARE(session.LoadLanguage(0), shared);
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "test_datafolders.moc"
