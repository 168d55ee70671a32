// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFile.h"
#include "channels/UserRangeFile.h"
#include "data/DataFile.h"
#include "data/FileInput.h"
#include "data/FileSave.h"
#include "tests/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace talvex;
using namespace talvex::test;

namespace {

// plain.bin and radio.tw start with these bytes on the full disk, and only whether they survive is
// checked.
const QByteArray kOldBytes = "old contents\n";

// What each kind of save writes into a folder, by file name.
struct NamedSave
{
    // Shown in failure messages.
    const char *name;
    // The file name inside the test folder; several saves share one name.
    QString file;
    // Runs the save on the given path and reports through error.
    std::function<bool(const QString &path, TalvexError *error)> save;
};

QList<NamedSave> EverySave()
{
    // Seven saves, each run in turn by the tests below against the same files.
    return {
        {"whole file", "plain.bin",
         [](const QString &path, TalvexError *error) {
             return SaveFileContents(path, QByteArray(5000, 'x'), error);
         }},
        {"appended", "plain.bin",
         [](const QString &path, TalvexError *error) {
             return AppendFileContents(path, QByteArray(5000, 'x'), error);
         }},
        {"data file", "radio.tw",
         [](const QString &path, TalvexError *error) {
             return SaveDataFile(path, RadioData(), error);
         }},
        {"settings", "sys.ini",
         [](const QString &path, TalvexError *error) {
             return WriteSettings(path, 2, 2, 0, "1234", error, {});
         }},
        {"settings password", "sys.ini",
         [](const QString &path, TalvexError *error) {
             return UpdateStoredPassword(path, "4321", error);
         }},
        {"range added", "inf.cfg",
         [](const QString &path, TalvexError *error) {
             UserRangeFile::Contents contents;
             // Adds the range 150 to 160, which the next save selects by name as 150-160MHZ.
             return UserRangeFile(path).Add(150, 160, contents, error);
         }},
        {"range selected", "inf.cfg",
         [](const QString &path, TalvexError *error) {
             return UserRangeFile(path).Select(QStringLiteral("150-160MHZ"), error);
         }},
    };
}

// A writer that opens the pipe only after a while and sends its bytes in
// two pieces with a pause between: the reader must wait for both.
void FeedSlowly(const QString &fifo, const QByteArray &bytes)
{
    // The reader is already waiting when the pipe is opened 200 ms later; opening a FIFO for
    // writing blocks until a reader has it open.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    // If the pipe cannot be opened, nothing is written, and the reader's own wait limit ends its
    // read.
    if (fd < 0)
        return;
    // With the 16000 bytes of pipesAreReadToTheirEnd, 8000 go first and the rest after 300 ms, so
    // a reader that stopped at the gap would return only half.
    const qsizetype half = bytes.size() / 2;
    [[maybe_unused]] ssize_t written = ::write(fd, bytes.constData(), size_t(half));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    written = ::write(fd, bytes.constData() + half, size_t(bytes.size() - half));
    ::close(fd);
}

} // namespace

class TestFileSafety : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskLeavesEveryFileAsItWas();
    void targetsThatAreNoRegularFileAreRefused_data();
    void targetsThatAreNoRegularFileAreRefused();
    void pipesAreReadToTheirEnd();
    void silentPipeGivesUp();
    void endlessDeviceStopsAtTheLimit();
    void textEncodings_data();
    void textEncodings();
    void systemTreeReadsNeverWait();
};

// Every save into a full file system fails naming the file and the
// system's reason, and leaves the old file and nothing else behind.
void TestFileSafety::fullDiskLeavesEveryFileAsItWas()
{
    const QByteArray settings = "Com=COM1\r\nDefaultLanguage=2\r\nMode=0\r\nPASS=12345678\r\n";
    // 372 records fill a 4 KB page but for 4 bytes: a record added takes
    // them, and the disk refuses the rest.
    const QByteArray ranges = QByteArray("400-480MHZ").leftJustified(11, '\0').repeated(372);
    // The range file is 372 * 11 = 4092 bytes, so an added 11-byte record needs more than the 4
    // bytes left.
    const FullDisk disk({{"plain.bin", kOldBytes},
                         {"radio.tw", kOldBytes},
                         {"sys.ini", settings},
                         {"inf.cfg", ranges}});
    if (!disk.Ready())
        QSKIP("a full file system needs root to mount a tmpfs");
    // Files maps each name to its bytes; it must come out equal after every save, so a failed save
    // leaves neither a changed file nor an extra one.
    const QMap<QString, QByteArray> before = disk.Files();
    for (const NamedSave &save : EverySave()) {
        TalvexError error;
        QVERIFY2(!save.save(disk.Path(save.file), &error), save.name);
        // The message must name the full path and carry the system's text for ENOSPC.
        QVERIFY2(error.message.contains(disk.Path(save.file)) &&
                     error.message.contains("No space left on device"),
                 qPrintable(QString(save.name) + ": " + error.message));
        QVERIFY2(disk.Files() == before, save.name);
    }
}

void TestFileSafety::targetsThatAreNoRegularFileAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
}

// Nothing replaces the node or is written into it, whichever save it is.
void TestFileSafety::targetsThatAreNoRegularFileAreRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    if (kind == "device") {
        if (!MakeNullDevice(target))
            QSKIP("making a device needs root");
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(target));
    } else {
        // The FIFO is made under another name and then renamed to target or linked from it; in the
        // link case the folder keeps both entries.
        QVERIFY(MakeFifo(dir.filePath("fifo")));
        QVERIFY(kind == "fifo" ? QFile::rename(dir.filePath("fifo"), target)
                               : QFile::link(dir.filePath("fifo"), target));
    }
    // System is needed to list the FIFO and device nodes, and this listing must stay the same
    // after every save, so no save leaves a temporary file or replaces the target.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
    for (const NamedSave &save : EverySave()) {
        TalvexError error;
        QVERIFY2(!save.save(target, &error), save.name);
        QVERIFY2(error.message.contains("nothing was written"), qPrintable(error.message));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), entries);
        // A save that had put a regular file in the node's place would fail here.
        QVERIFY(!QFileInfo(target).isFile());
    }
    TalvexError error;
    // CheckDataFileWritable refuses such a target as well.
    QVERIFY(!CheckDataFileWritable(target, &error));
}

void TestFileSafety::pipesAreReadToTheirEnd()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("list");
    QVERIFY(MakeFifo(fifo));
    // 32 bytes repeated 500 times give 16000 bytes, far below the 1 << 20 = 1048576 byte limit.
    const QByteArray bytes = QByteArray("Channel,RxFrequency\n1,446.10000\n").repeated(500);
    std::thread writer(FeedSlowly, fifo, bytes);
    TalvexError error;
    // The 3000 ms wait limit covers the writer's 200 ms before opening and its 300 ms pause.
    const std::optional<QByteArray> read = ReadInputFile(fifo, 1 << 20, &error, 3000);
    // The join comes before any check, because a failing QVERIFY returns, and destroying a
    // std::thread that can still be joined ends the program.
    writer.join();
    QVERIFY2(read, qPrintable(error.message));
    QCOMPARE(*read, bytes);
}

// A FIFO that no program opens for writing is given up on with a message.
void TestFileSafety::silentPipeGivesUp()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("silent");
    QVERIFY(MakeFifo(fifo));
    QElapsedTimer clock;
    clock.start();
    TalvexError error;
    // The limit is 1000 bytes with a 300 ms wait, and nothing ever opens the FIFO for writing.
    QVERIFY(!ReadInputFile(fifo, 1000, &error, 300));
    // The 5 s bound shows the read gave up near its wait limit rather than hanging on the FIFO.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY2(error.message.contains(fifo) && error.message.contains("no program writes to"),
             qPrintable(error.message));
}

void TestFileSafety::endlessDeviceStopsAtTheLimit()
{
    TalvexError error;
    // No wait limit is passed; /dev/zero never ends, so only the size limit stops the read.
    const std::optional<QByteArray> zeros = ReadInputFile("/dev/zero", 1000, &error);
    QVERIFY(zeros);
    // ReadInputFile returns limit + 1 bytes, 1001 here, rather than failing.
    QCOMPARE(zeros->size(), 1001);
    // ReadTextFile with the same limit refuses, and its message names the kind of file.
    QVERIFY(!ReadTextFile("/dev/zero", 1000, "channel list", &error));
    QVERIFY2(error.message.contains("larger than 1000 bytes, far larger than any channel list"),
             qPrintable(error.message));
}

void TestFileSafety::textEncodings_data()
{
    // Non-ASCII letters and a CJK character make each encoding's bytes differ from plain ASCII.
    const QString text = QStringLiteral("Kanal,Größe 中\r\n1,2\r\n");
    const auto encoded = [&](QStringConverter::Encoding encoding) {
        // WriteBom puts a byte order mark in front; the UTF-8 row comes from toUtf8 and so has
        // none.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // empty: read as the text
    QTest::newRow("UTF-8") << text.toUtf8() << "";
    QTest::newRow("UTF-16 LE") << encoded(QStringConverter::Utf16LE) << "";
    QTest::newRow("UTF-16 BE") << encoded(QStringConverter::Utf16BE) << "";
    QTest::newRow("UTF-32 LE") << encoded(QStringConverter::Utf32LE) << "";
    // mid(2) drops the 2-byte UTF-16 mark, leaving little-endian text that must be refused.
    QTest::newRow("UTF-16 without its mark")
        << encoded(QStringConverter::Utf16LE).mid(2) << "UTF-16 without a byte order mark";
}

void TestFileSafety::textEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    WriteFile(path, bytes);
    TalvexError error;
    const std::optional<QByteArray> text = ReadTextFile(path, 1000, "channel list", &error);
    // The read must succeed exactly when no problem is expected.
    QCOMPARE(text.has_value(), problem.isEmpty());
    // Every accepted encoding must come back as the same text, in UTF-8.
    if (text)
        QCOMPARE(QString::fromUtf8(*text), QStringLiteral("Kanal,Größe 中\r\n1,2\r\n"));
    else
        QVERIFY2(error.message.contains(path) && error.message.contains(problem),
                 qPrintable(error.message));
}

// A pipe, a device or a link to an endless device in sysfs, proc or the
// udev folders is no file of theirs: passed over at once.
void TestFileSafety::systemTreeReadsNeverWait()
{
    QTemporaryDir dir;
    // A FIFO, a link to /dev/zero, a name with no file behind it and a plain file all share one
    // temporary folder.
    QVERIFY(MakeFifo(dir.filePath("fifo")));
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero")));
    WriteFile(dir.filePath("value"), "0403\n");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!ReadRegularFile(dir.filePath("fifo"), 4096));
    QVERIFY(!ReadRegularFile(dir.filePath("zero"), 4096));
    QVERIFY(!ReadRegularFile(dir.filePath("missing"), 4096));
    // The three refusals together stay under 2 s, so none of them waited on the FIFO.
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(ReadRegularFile(dir.filePath("value"), 4096), QByteArray("0403\n"));
    // Limit 2 cuts a regular file to its first 2 bytes instead of refusing it, unlike ReadTextFile
    // above.
    QCOMPARE(ReadRegularFile(dir.filePath("value"), 2), QByteArray("04"));
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "test_filesafety.moc"
