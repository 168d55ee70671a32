// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "channels/UserRangeFile.h"
#include "session/RadioSession.h"
#include "session/WriteBackup.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// Every file below `folder`, as paths relative to it.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are listed too, but folders are not, so a folder that holds no file leaves no
    // trace in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // Sorting keeps the comparisons independent of the order in which the iterator walks the tree.
    files.sort();
    return files;
}

} // namespace

// Most tests build DataFolders from a settings folder and an ordered list of folders to search for
// data files.
class TestDataFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstFolderHoldingTheFileWins();
    void buildTreeHasTheProgramDataFolder();
    void settingsFolderChoice_data();
    void settingsFolderChoice();
    void programSettingsInTheUserFolder();
    void sessionWritesOnlyIntoTheSettingsFolder();
    void brokenLanguageFileIsSkipped_data();
    void brokenLanguageFileIsSkipped();
};

// The user's folders become Qt's test folders, which nothing here writes.
void TestDataFolders::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestDataFolders::firstFolderHoldingTheFileWins()
{
    QTemporaryDir current;
    QTemporaryDir shared;
    // The first argument is the settings folder and the list gives the search order; here the
    // current folder is both.
    const DataFolders folders(current.path(), {current.path(), shared.path()});
    // Written only into shared at first, the file is found there; once current holds it too,
    // current wins by coming first.
    WriteFile(shared.filePath("lang.csv"), "A\n");
    QCOMPARE(folders.Find("lang.csv"), shared.filePath("lang.csv"));
    WriteFile(current.filePath("lang.csv"), "B\n");
    QCOMPARE(folders.Find("lang.csv"), current.filePath("lang.csv"));
    // FindAll returns every folder holding the file, in list order, not only the first.
    QCOMPARE(folders.FindAll("lang.csv"),
             (QStringList{current.filePath("lang.csv"), shared.filePath("lang.csv")}));
    QDir(current.path()).mkdir("sys.ini"); // a folder of that name is no file
    // Find gives std::nullopt rather than the directory's path.
    QCOMPARE(folders.Find("sys.ini"), std::nullopt);
    // Searched joins the folders in order, with native separators and ", " between them.
    QCOMPARE(folders.Searched(), QDir::toNativeSeparators(current.path()) + ", " +
                                     QDir::toNativeSeparators(shared.path()));
}

// The programs find lang.csv in the build tree as they do when installed.
void TestDataFolders::buildTreeHasTheProgramDataFolder()
{
    const QByteArray copied = ReadFile(ProgramDataFolder() + "/lang.csv");
    // An empty read means no copy was found, and the message then shows which folder was looked
    // at.
    QVERIFY2(!copied.isEmpty(), qPrintable(ProgramDataFolder()));
    // The copy must match the assets' lang.csv byte for byte.
    QCOMPARE(copied, ReadFile(AssetsDir() + "/lang.csv"));
}

void TestDataFolders::settingsFolderChoice_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("programFiles");
    QTest::addColumn<bool>("hasUserFolder");
    // chosen is a key, "current", "program" or "user", looked up in the map that
    // settingsFolderChoice builds.
    QTest::addColumn<QString>("chosen");

    const QStringList none;
    QTest::newRow("empty folder") << none << none << none << true << "user";
    // A sys.ini or lang.csv file in the current folder makes it the settings folder.
    QTest::newRow("sys.ini") << QStringList{"sys.ini"} << none << none << true << "current";
    QTest::newRow("lang.csv") << QStringList{"lang.csv"} << none << none << true << "current";
    // inf.cfg and radio.tw do not count, so the user folder is chosen.
    QTest::newRow("inf.cfg alone")
        << QStringList{"inf.cfg", "radio.tw"} << none << none << true << "user";
    // Directories with those names count for nothing.
    QTest::newRow("folders of those names")
        << none << QStringList{"sys.ini", "lang.csv"} << none << true << "user";
    // With an empty user folder path, the current folder is kept even though it holds nothing.
    QTest::newRow("no user folder") << none << none << none << false << "current";
    // A sys.ini beside the program makes the program folder the settings folder.
    QTest::newRow("sys.ini beside the program")
        << none << none << QStringList{"sys.ini"} << true << "program";
    // The current folder is looked at before the program's.
    QTest::newRow("the current folder before the program's")
        << QStringList{"lang.csv"} << none << QStringList{"sys.ini"} << true << "current";
    // An installed program's folder holds its data files, never its settings.
    QTest::newRow("lang.csv beside the program")
        << none << none << QStringList{"lang.csv"} << true << "user";
}

void TestDataFolders::settingsFolderChoice()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, programFiles);
    QFETCH(bool, hasUserFolder);
    QFETCH(QString, chosen);

    QTemporaryDir current;
    QTemporaryDir program;
    // Each file holds one line; only the names, and whether each is a file or a directory, matter
    // to the choice.
    for (const QString &name : files)
        WriteFile(current.filePath(name), "x\n");
    for (const QString &name : folders)
        QVERIFY(QDir(current.path()).mkdir(name));
    for (const QString &name : programFiles)
        WriteFile(program.filePath(name), "x\n");
    // The user path is never created, so the choice cannot rely on it existing; an empty string
    // means the program has no user folder.
    const QString user = hasUserFolder ? QStringLiteral("/home/someone/.config/talvex") : QString();
    const QMap<QString, QString> folder{
        {"current", current.path()}, {"program", program.path()}, {"user", user}};
    QCOMPARE(ChooseSettingsFolder(current.path(), program.path(), user), folder.value(chosen));
}

// Started in a folder without sys.ini or lang.csv, the programs keep their
// settings in the user's folder and still read the data folders.
void TestDataFolders::programSettingsInTheUserFolder()
{
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    // ForProgram reads the current directory when called, so the directory is changed only around
    // that call and set back before any check can end the test.
    QVERIFY(QDir::setCurrent(current.path()));
    const DataFolders folders = DataFolders::ForProgram();
    QDir::setCurrent(previous);

    // With test mode on, this is Qt's test location, and the talvex folder is expected under it.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(!config.isEmpty());
    QCOMPARE(folders.SettingsFolder(), QDir(config).filePath("talvex"));
    // The data folders are the current folder in canonical form, then the program's data folder;
    // the settings folder is not among them.
    QCOMPARE(folders.Folders(),
             (QStringList{QDir(current.path()).canonicalPath(), ProgramDataFolder()}));
    // ports.cfg: the current folder's first, then the settings folder's.
    QCOMPARE(folders.PortsFolders(),
             (QStringList{QDir(current.path()).canonicalPath(), folders.SettingsFolder()}));
    // Only gives one folder, whose ports list holds the path exactly as passed, not in canonical
    // form.
    QCOMPARE(DataFolders::Only(current.path()).PortsFolders(), QStringList{current.path()});
}

// sys.ini, inf.cfg and the backups go into the settings folder, made on
// first use; the current folder and the data folder stay as they were.
void TestDataFolders::sessionWritesOnlyIntoTheSettingsFolder()
{
    QTemporaryDir current;
    QTemporaryDir shared;
    QTemporaryDir home;
    // lang.csv is read from the shared folder in place, and only the listings below show what
    // changed.
    QFile::copy(AssetsDir() + "/lang.csv", shared.filePath("lang.csv"));
    // One 11-byte range record: the 10 characters padded with a zero byte.
    WriteFile(shared.filePath("inf.cfg"), QByteArray("136-174MHZ").leftJustified(11, '\0'));
    WriteFile(current.filePath("radio.tw"), "not touched");
    const QStringList currentBefore = FilesBelow(current.path());
    const QStringList sharedBefore = FilesBelow(shared.path());
    // This folder does not exist yet, so Start has to create it.
    const QString settings = home.filePath("config/talvex");

    RadioSession session(DataFolders(settings, {current.path(), shared.path()}));
    // Start with default options writes sys.ini into the settings folder and nothing else at this
    // point.
    QVERIFY(session.Start({}, nullptr));
    // The three language names come from the shipped lang.csv found in the shared folder.
    QCOMPARE(session.languageNames.size(), 3);
    QCOMPARE(session.LanguageFile(), shared.filePath("lang.csv"));
    QCOMPARE(FilesBelow(settings), QStringList{"sys.ini"});

    // The range file lies in the settings folder even though the shared folder holds an inf.cfg,
    // and LoadOrCreate makes it there.
    QCOMPARE(session.RangeFile(), settings + "/inf.cfg");
    UserRangeFile::Contents ranges;
    QVERIFY(UserRangeFile(session.RangeFile()).LoadOrCreate(ranges, nullptr));
    QCOMPARE(DefaultBackupFolder(session), settings + "/backups");

    // Only files are listed, so these two files are all that appear, while the current and shared
    // folders list exactly as before.
    QCOMPARE(FilesBelow(settings), (QStringList{"inf.cfg", "sys.ini"}));
    QCOMPARE(FilesBelow(current.path()), currentBefore);
    QCOMPARE(FilesBelow(shared.path()), sharedBefore);
}

void TestDataFolders::brokenLanguageFileIsSkipped_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("shared"); // the data folder has the shipped file
    QTest::addColumn<QString>("problem");
    // Each row puts a broken lang.csv first in the search order and expects the part of the
    // warning that names its fault.
    QTest::newRow("empty") << QByteArray() << true << "it has no line of language names";
    QTest::newRow("names only") << QByteArray("a,b,c\n") << true
                                << "it has 0 of the 217 text lines";
    // With no good copy in the shared folder, nothing is left to load.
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
    // currentDir is both the settings folder and the first data folder.
    RadioSession session(DataFolders(currentDir.path(), {currentDir.path(), sharedDir.path()}));
    RadioSession::StartupOptions options;
    // With writeSettings off, Start writes nothing into currentDir.
    options.writeSettings = false;
    // A fixed locale keeps the outcome independent of the machine's locale.
    options.locale = QLocale("en_US");
    // Start succeeds even when no language file can be used.
    QVERIFY(session.Start(options, nullptr));

    // Exactly one warning is expected, naming the broken file with native separators.
    QCOMPARE(session.languageFileWarnings,
             QStringList{QDir::toNativeSeparators(currentDir.filePath("lang.csv")) +
                         " does not hold the language table (" + problem + ") and is skipped"});
    // With a good shared copy, that copy takes over; without one, there is no language file, no
    // names and no texts, and language 0 cannot be loaded.
    QCOMPARE(session.LanguageFile(), shared ? sharedDir.filePath("lang.csv") : QString());
    QCOMPARE(session.languageNames.size(), shared ? 3 : 0);
    QCOMPARE(session.texts[1].isEmpty(), !shared);
    QCOMPARE(session.LoadLanguage(0), shared);
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "test_datafolders.moc"
