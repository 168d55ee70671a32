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

QTEST_GUILESS_MAIN(TestDataFolders)
#include "test_datafolders.moc"
