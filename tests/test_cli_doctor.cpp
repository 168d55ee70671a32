// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/FakeSystemTree.h"
#include "tests/RadioSimProcess.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace talvex::test;

namespace {

using Permission = QFileDevice::Permission;

// Splits the tool's standard output into lines and keeps empty ones, so a test can look for a
// whole line by exact match, including its leading two-space indentation.
QStringList Lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split('\n');
}

} // namespace

class TestCliDoctor : public QObject
{
    Q_OBJECT

private slots:
    void madeUpSystems_data();
    void madeUpSystems();
    void radioOnPseudoTerminal();
    void oddTreesNeverHang();
    void usageErrors_data();
    void usageErrors();
};

// The report of a made-up system given with --root; the status says
// whether a cable can be used.
void TestCliDoctor::madeUpSystems_data()
{
    // Each row gives the kind of made-up system to build, the exit status the doctor must end
    // with, and lines that must each appear somewhere in its report; their order is not checked.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // The chip and driver are recognised, yet the status is 1 because a running brltty holds the
    // adapter's device.
    QTest::newRow("CH340 held by brltty")
        << "CH340 brltty" << 1
        << QStringList{
               "/dev/ttyUSB0  COM1",
               "  USB id 1a86:7523  maker -  product USB Serial  serial number -",
               "  Chip CH340/CH341  kernel driver ch341-uart", "  Held by brltty (process 812)",
               "- brltty (the braille display service) holds /dev/ttyUSB0. Keep brltty: set "
               "braille-device in /etc/brltty.conf to your display."};
    // A recognised adapter that nothing holds ends with status 0 and the closing line that no
    // problem was found.
    QTest::newRow("FTDI that is fine") << "FTDI" << 0
                                       << QStringList{"  Chip FTDI  kernel driver ftdi_sio",
                                                      "  You can open it.", "No problem found."};
    // An empty setup adds no adapter, so only the built-in ttyS0 is reported, as COM1 and not a
    // USB adapter, and the status is 1.
    QTest::newRow("no adapter at all")
        << "" << 1
        << QStringList{"/dev/ttyS0  COM1", "  Not a USB adapter",
                       "- No USB-serial adapter is present: check the cable and its driver."};
}

void TestCliDoctor::madeUpSystems()
{
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    FakeSystemTree tree;
    tree.AddBuiltInPort("ttyS0", 4);
    FakeSystemTree::Adapter adapter;
    // Read and write for owner and group only; with this mode the FTDI row still expects "You can
    // open it."
    adapter.mode = Permission::ReadOwner | Permission::WriteOwner | Permission::ReadGroup |
                   Permission::WriteGroup;
    // The setup string is matched by prefix and suffix: "CH340 brltty" selects both the CH340
    // adapter here and the brltty process below, "FTDI" only the adapter, and "" neither.
    if (setup.startsWith("CH340")) {
        adapter.vendor = 0x1a86;
        adapter.product = 0x7523;
        adapter.driver = "ch341-uart";
        adapter.productName = "USB Serial";
        tree.AddAdapter(adapter);
    } else if (setup == "FTDI") {
        adapter.vendor = 0x0403;
        adapter.product = 0x6001;
        adapter.driver = "ftdi_sio";
        tree.AddAdapter(adapter);
    }
    // Process 1 exists in every row; process 812 holds /dev/ttyUSB0 open only when the setup ends
    // with brltty, which gives the "Held by brltty (process 812)" line.
    tree.AddProcess(1, "systemd");
    if (setup.endsWith("brltty"))
        tree.AddProcess(812, "brltty", {"/dev/ttyUSB0"});
    CliFolder folder;

    // --root points the tool at the whole made-up tree instead of the live system.
    const ProcessResult result = folder.Cli({"doctor", "--root", tree.Root()});
    QCOMPARE(result.exitCode, exitCode);
    const QStringList shown = Lines(result.out);
    for (const QString &line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line + "\nnot in\n" + result.out));
}

// A simulated radio's pseudo-terminal mapped through ports.cfg is a port
// that can be used, in a system without any adapter.
void TestCliDoctor::radioOnPseudoTerminal()
{
    FakeSystemTree tree;
    tree.AddProcess(1, "systemd");
    // An empty sysfs folder that exists gives a system with no adapter; a folder that does not
    // exist would be refused, as usageErrors shows.
    QVERIFY(QDir().mkpath(tree.Sysfs()));
    RadioSimProcess radio({});
    // The radio must be ready before its device path is written into ports.cfg.
    QVERIFY(radio.IsReady());
    CliFolder folder;
    WriteFile(folder.Path("ports.cfg"), ("COM3=" + radio.DevicePath() + "\n").toUtf8());

    // Here sysfs and proc are given separately with --sysfs and --proc instead of one --root.
    const ProcessResult result =
        folder.Cli({"doctor", "--sysfs", tree.Sysfs(), "--proc", tree.Proc()});
    QCOMPARE(result.exitCode, 0);
    // The first three lines are checked in order: the heading, the mapped device with its COM
    // name, and its not-USB line.
    QCOMPARE(
        Lines(result.out).mid(0, 3),
        (QStringList{"Serial devices:", radio.DevicePath() + "  COM3", "  Not a USB adapter"}));
    QVERIFY2(Lines(result.out).contains("  You can open it."), result.out.constData());
}

// Named pipes and links to an endless device where the report reads files
// (sysfs values, a process's name, udev's entry and rules, ports.cfg) are
// passed over as missing; the report is still made, quickly.
void TestCliDoctor::oddTreesNeverHang()
{
    FakeSystemTree tree;
    FakeSystemTree::Adapter adapter;
    adapter.vendor = 0x1a86;
    adapter.product = 0x7523;
    adapter.driver = "ch341-uart";
    adapter.maker = "maker";
    adapter.productName = "product";
    adapter.mode = Permission::ReadOwner | Permission::WriteOwner;
    tree.AddAdapter(adapter);
    tree.AddProcess(1, "systemd");
    tree.AddProcess(812, "brltty", {"/dev/ttyUSB0"});
    tree.AddUdevEntry("188:0", {"E:ID_MM_DEVICE_IGNORE=1"});
    tree.AddRule("85-brltty.rules", "");
    const QString usb = tree.Sysfs() + "/bus/usb/devices/1-1/";
    // Removes a real file and puts either a named pipe (a reader with no writer blocks) or a link
    // to /dev/zero (a read never ends) in its place.
    const auto replace = [](const QString &path, bool fifo) {
        QVERIFY(QFile::remove(path));
        QVERIFY(fifo ? MakeFifo(path) : QFile::link("/dev/zero", path));
    };
    replace(usb + "product", true);
    replace(usb + "manufacturer", false);
    replace(tree.Proc() + "/812/comm", true);
    replace(tree.Proc() + "/1/comm", false);
    replace(tree.Root() + "/run/udev/data/c188:0", true);
    replace(tree.Root() + "/usr/lib/udev/rules.d/85-brltty.rules", false);
    CliFolder folder;
    // ports.cfg in the working folder is a pipe as well.
    QVERIFY(MakeFifo(folder.Path("ports.cfg")));

    // RunProgram with a 20000 ms limit is used instead of folder.Cli, so a hang shows as an exit
    // status other than the report's 0 or 1.
    const ProcessResult result =
        RunProgram(TALVEX_CLI, {"doctor", "--root", tree.Root()}, folder.Path(""), 20000);
    QVERIFY2(result.exitCode == 0 || result.exitCode == 1, "the report did not end in 20 s");
    const QStringList shown = Lines(result.out);
    // The chip line still appears although the product and manufacturer files were replaced.
    QVERIFY2(shown.contains("  Chip CH340/CH341  kernel driver ch341-uart"),
             result.out.constData());
    // Only the process number is matched, because the name file of process 812 is now a pipe.
    QVERIFY2(result.out.contains("(process 812)"), result.out.constData());
}

void TestCliDoctor::usageErrors_data()
{
    // Every row must end with status 2, the message on standard error and nothing on standard
    // output.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing tree") << QStringList{"doctor", "--sysfs", "no-such-folder"}
                                  << "--sysfs: no such folder no-such-folder";
    // Any word after doctor is refused with the usage line.
    QTest::newRow("extra word") << QStringList{"doctor", "COM1"} << "usage: talvex-cli doctor";
}

void TestCliDoctor::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CliFolder folder;
    const ProcessResult result = folder.Cli(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message.toUtf8()), result.err.constData());
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliDoctor)
#include "test_cli_doctor.moc"
