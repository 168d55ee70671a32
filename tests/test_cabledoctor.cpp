// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableDoctor.h"
#include "cable/CableTexts.h"
#include "tests/FakeSystemTree.h"
#include "tests/TestSupport.h"

#include <QFileInfo>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

using Kind = CableProblem::Kind;
using Permission = QFileDevice::Permission;

// kGroupOnly is rw-rw---- on the device file; kEveryone adds read and write for others.
const QFileDevice::Permissions kGroupOnly =
    Permission::ReadOwner | Permission::WriteOwner | Permission::ReadGroup | Permission::WriteGroup;
const QFileDevice::Permissions kEveryone =
    kGroupOnly | Permission::ReadOther | Permission::WriteOther;

// A brltty rules file as the package ships it: the CH340's id on line 3.
const QString kBrlttyRules = "# Device: 1A86:7523\n"
                             "# ENV{PRODUCT}==\"1a86/7523/*\" in a comment claims nothing\n"
                             "ENV{PRODUCT}==\"1a86/7523/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", "
                             "GOTO=\"brltty_usb_run\"\n"
                             "ENV{PRODUCT}==\"10c4/ea60/*\", GOTO=\"brltty_usb_run\"\n";

// Short names let the expected problems be written as string lists; a value outside the switch
// gives an empty string.
QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::NotInGroup:
        return "not in group";
    case Kind::LoginAgain:
        return "log in again";
    case Kind::Brltty:
        return "brltty";
    case Kind::ModemManager:
        return "ModemManager";
    case Kind::Held:
        return "held";
    case Kind::CannotOpen:
        return "cannot open";
    case Kind::AdapterWithoutDevice:
        return "adapter without device";
    case Kind::NoAdapter:
        return "no adapter";
    case Kind::NoDriver:
        return "no driver";
    case Kind::DriverRefused:
        return "driver refused";
    case Kind::DeviceProblem:
        return "device problem";
    }
    return {};
}

// The names keep the report's order, so the comparisons also check the order in which problems are
// listed.
QStringList KindNames(const CableReport &report)
{
    QStringList names;
    for (const CableProblem &problem : report.problems)
        names.append(KindName(problem.kind));
    return names;
}

// Presets for three chips; any other name gives an adapter with only its mode set. Only the FTDI
// preset has a serial number, which deviceFacts checks.
FakeSystemTree::Adapter Chip(const QString &chip)
{
    FakeSystemTree::Adapter adapter;
    adapter.mode = kGroupOnly;
    if (chip == "CH340") {
        adapter.vendor = 0x1a86;
        adapter.product = 0x7523;
        adapter.driver = "ch341-uart";
        adapter.productName = "USB Serial";
    } else if (chip == "PL2303") {
        adapter.vendor = 0x067b;
        adapter.product = 0x2303;
        adapter.driver = "pl2303";
        adapter.maker = "Prolific Technology Inc.";
    } else if (chip == "FTDI") {
        adapter.vendor = 0x0403;
        adapter.product = 0x6001;
        adapter.driver = "ftdi_sio";
        adapter.maker = "FTDI";
        adapter.productName = "FT232R USB UART";
        adapter.serial = "A10KZP4Q";
    }
    return adapter;
}

// A user who is no superuser, in the groups given.
UserIdentity Alice(const QStringList &groups = {}, const QStringList &listed = {})
{
    // The first list holds the groups this login has, the second the groups the user is listed in;
    // a group only in the second produces the "log in again" problem.
    return {"alice", false, QStringList{"alice"} + groups, QStringList{"alice"} + listed};
}

CableSources Below(const FakeSystemTree &tree, const UserIdentity &user)
{
    // Every source points into the fake tree, so nothing is read from the running machine;
    // ports.cfg is looked for in the tree's root.
    CableSources sources;
    sources.sysfs = tree.Sysfs();
    sources.proc = tree.Proc();
    sources.root = tree.Root();
    sources.portsFolders = {tree.Root()};
    sources.user = user;
    return sources;
}

QString Report(const CableReport &report)
{
    // Joined with newlines so that one string can be searched and printed on failure.
    return CableReportLines(report, EnglishTexts()).join('\n');
}

} // namespace

class TestCableDoctor : public QObject
{
    Q_OBJECT

private slots:
    void diagnosis_data();
    void diagnosis();
    void deviceFacts();
    void comPortsFollowPortsCfg();
    void searchSeenLines_data();
    void searchSeenLines();
    void verifyFailedNamesTheAddress();
};

// One adapter (or none) and what runs beside it; the problems found, whether
// a port can be used, and a line the report must hold.
void TestCableDoctor::diagnosis_data()
{
    QTest::addColumn<QString>("chip"); // empty: no adapter at all
    QTest::addColumn<bool>("withTty");
    QTest::addColumn<bool>("openToAll");
    QTest::addColumn<QString>("membership"); // "", "in group", "listed only"
    QTest::addColumn<QString>("holder");     // a process that has the port open
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<bool>("ignoredByModemManager");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("line");

    const QString usermod = "sudo usermod -aG %1 alice";
    QTest::newRow("CH340 held by brltty")
        << "CH340" << true << true << ""
        << "brltty" << QStringList() << false << QStringList{"brltty"} << false
        << "- brltty (the braille display service) holds /dev/ttyUSB0. brltty's rule "
           "/usr/lib/udev/rules.d/85-brltty.rules line 3 takes USB id 1a86:7523 for a braille "
           "display. Keep brltty but exempt this id: sudo cp "
           "/usr/lib/udev/rules.d/85-brltty.rules /etc/udev/rules.d/ && sudo sed -i '3s/^/#/' "
           "/etc/udev/rules.d/85-brltty.rules && sudo udevadm control --reload then plug the "
           "cable in again.";
    QTest::newRow("PL2303, user outside its group")
        << "PL2303" << true << false << ""
        << "" << QStringList() << false << QStringList{"not in group"} << false
        << "- alice is not in the group %GROUP that owns /dev/ttyUSB0. Fix: "
           "sudo usermod -aG %GROUP alice then log out and log in again (a new login is needed).";
    QTest::newRow("PL2303, group joined after this login")
        << "PL2303" << true << false << "listed only"
        << "" << QStringList() << false << QStringList{"log in again"} << false
        << "- alice joined the group %GROUP after this login began: log in again.";
    QTest::newRow("PL2303, user in its group")
        << "PL2303" << true << false << "in group"
        << "" << QStringList() << false << QStringList() << true << "  You can open it.";
    // brltty running gives no problem here because the rules file claims no FTDI id and nothing
    // holds the port.
    QTest::newRow("FTDI that is fine") << "FTDI" << true << true << ""
                                       << "" << QStringList{"systemd", "brltty"} << false
                                       << QStringList() << true << "No problem found.";
    QTest::newRow("FTDI held by a terminal program")
        << "FTDI" << true << true << ""
        << "minicom" << QStringList() << false << QStringList{"held"} << false
        << "- /dev/ttyUSB0 is held by minicom (process 812): close that program first.";
    // ModemManager is reported as a problem, yet the port stays usable.
    QTest::newRow("ModemManager may probe")
        << "FTDI" << true << true << ""
        << "" << QStringList{"ModemManager"} << false << QStringList{"ModemManager"} << true
        << "- ModemManager is running and may probe /dev/ttyUSB0 when it is plugged in. Fix: "
           "echo 'ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", "
           "ENV{ID_MM_DEVICE_IGNORE}=\"1\"' | sudo tee -a /etc/udev/rules.d/70-talvex-cable.rules"
           " && sudo udevadm control --reload then plug the cable in again.";
    // A udev entry carrying ID_MM_DEVICE_IGNORE=1 for the adapter's device number clears the
    // ModemManager problem.
    QTest::newRow("ModemManager told to leave it alone")
        << "FTDI" << true << true << ""
        << "" << QStringList{"ModemManager"} << true << QStringList() << true
        << "No problem found.";
    // With no serial device, the adapter and the running brltty are each reported, in that order.
    QTest::newRow("CH340 without serial device, brltty running")
        << "CH340" << false << true << ""
        << "" << QStringList{"brltty"} << false << QStringList{"adapter without device", "brltty"}
        << false << "- Adapter CH340/CH341 (1a86:7523) is plugged in but has no serial device.";
    // With no adapter, the running services add nothing: "no adapter" is the only problem.
    QTest::newRow("no adapter at all")
        << "" << false << false << ""
        << "" << QStringList{"brltty", "ModemManager"} << false << QStringList{"no adapter"}
        << false << "- No USB-serial adapter is present: check the cable and its driver.";
}

void TestCableDoctor::diagnosis()
{
    QFETCH(QString, chip);
    QFETCH(bool, withTty);
    QFETCH(bool, openToAll);
    QFETCH(QString, membership);
    QFETCH(QString, holder);
    QFETCH(QStringList, running);
    QFETCH(bool, ignoredByModemManager);
    QFETCH(QStringList, problems);
    QFETCH(bool, usable);
    QFETCH(QString, line);

    FakeSystemTree tree;
    // Each row has a built-in port, which must never add a problem of its own.
    tree.AddBuiltInPort("ttyS0", 4);
    tree.AddRule("85-brltty.rules", kBrlttyRules);
    QString group;
    if (!chip.isEmpty()) {
        FakeSystemTree::Adapter adapter = Chip(chip);
        adapter.withTty = withTty;
        adapter.mode = openToAll ? kEveryone : kGroupOnly;
        tree.AddAdapter(adapter);
        // The group is read from the fake device file, so %GROUP in the expected texts becomes
        // whatever group the test machine gives the file.
        group = QFileInfo(tree.DeviceFile("ttyUSB0")).group();
    }
    if (!holder.isEmpty())
        tree.AddProcess(812, holder, {"/dev/ttyUSB0", "socket:[4711]"});
    for (int i = 0; i < running.size(); ++i)
        tree.AddProcess(900 + i, running[i], {"/dev/null"});
    if (ignoredByModemManager)
        tree.AddUdevEntry("188:0", {"E:ID_VENDOR_ID=0403", "E:ID_MM_DEVICE_IGNORE=1"});
    const UserIdentity user = membership == "in group"      ? Alice({group})
                              : membership == "listed only" ? Alice({}, {group})
                                                            : Alice();

    const CableReport report = ExamineCables(Below(tree, user));
    QCOMPARE(KindNames(report), problems);
    QCOMPARE(report.Usable(), usable);
    const QString text = Report(report);
    // The line must match one whole report line; on failure the whole report is printed.
    QVERIFY2(text.split('\n').contains(QString(line).replace("%GROUP", group)), qPrintable(text));
}

// What is read of each device: USB strings, chip, driver, the file's owner,
// group and mode, the built-in port after the adapters, and no port the
// kernel found no chip for.
void TestCableDoctor::deviceFacts()
{
    FakeSystemTree tree;
    tree.AddBuiltInPort("ttyS0", 4);
    tree.AddBuiltInPort("ttyS1", 0);
    // An ACM device has its own tty name and device number, and a vendor id that no chip name is
    // found for.
    FakeSystemTree::Adapter acm;
    acm.tty = "ttyACM0";
    acm.vendor = 0x2341;
    acm.product = 0x0043;
    acm.driver = "cdc_acm";
    acm.devNumber = "166:0";
    acm.mode = kGroupOnly;
    tree.AddAdapter(acm);
    tree.AddAdapter(Chip("FTDI"));
    // minicom holds the built-in ttyS0, not the adapter.
    tree.AddProcess(812, "minicom", {"/dev/ttyS0"});

    const CableReport report = ExamineCables(Below(tree, Alice()));
    // ttyS1 is dropped because no chip was found for it, leaving the ACM device and the FTDI
    // adapter, then the built-in port.
    QCOMPARE(report.devices.size(), 3);
    const CableDevice &ftdi = report.devices[1];
    QCOMPARE(ftdi.node, QString("/dev/ttyUSB0"));
    QCOMPARE(ftdi.comPort, 2);
    QCOMPARE(ftdi.usbId, QString("0403:6001"));
    QCOMPARE(ftdi.chip, QString("FTDI"));
    QCOMPARE(ftdi.driver, QString("ftdi_sio"));
    // The mode string matches the kGroupOnly permissions given by Chip.
    QCOMPARE(ftdi.file.mode, QString("-rw-rw----"));
    QCOMPARE(ftdi.file.owner, QFileInfo(tree.DeviceFile("ttyUSB0")).owner());
    const CableDevice &acmDevice = report.devices[0];
    QCOMPARE(acmDevice.node, QString("/dev/ttyACM0"));
    QCOMPARE(acmDevice.driver, QString("cdc_acm"));
    QVERIFY(acmDevice.chip.isEmpty());
    const CableDevice &builtIn = report.devices[2];
    QCOMPARE(builtIn.node, QString("/dev/ttyS0"));
    QVERIFY(!builtIn.usb);
    QCOMPARE(builtIn.driver, QString("serial8250"));
    // A built-in port held by another program is no cable's problem.
    QCOMPARE(builtIn.holders.size(), 1);
    QVERIFY(!KindNames(report).contains("held"));

    const QStringList lines = CableReportLines(report, EnglishTexts());
    const int at = int(lines.indexOf("/dev/ttyUSB0  COM2"));
    // The device's header line must exist and must not be the report's first line.
    QVERIFY2(at > 0, qPrintable(lines.join('\n')));
    // The two lines right after the header carry the USB strings, then the chip and driver.
    QCOMPARE(lines.mid(at + 1, 2),
             (QStringList{"  USB id 0403:6001  maker FTDI  product FT232R USB UART  serial "
                          "number A10KZP4Q",
                          "  Chip FTDI  kernel driver ftdi_sio"}));
    QVERIFY(lines.contains("  Chip unknown  kernel driver cdc_acm"));
}

// ports.cfg decides the COM ports: a device it names is taken as a cable's
// port, one it names that does not exist is reported, and a pseudo-terminal
// held by the program that made it is usable.
void TestCableDoctor::comPortsFollowPortsCfg()
{
    FakeSystemTree tree;
    tree.AddAdapter(Chip("FTDI"));
    // The second adapter gets its own tty name and device number so that both can exist together.
    FakeSystemTree::Adapter second = Chip("PL2303");
    second.tty = "ttyUSB1";
    second.devNumber = "188:1";
    tree.AddAdapter(second);
    // An empty file open to everyone stands behind the dev/pts/7 link, so the pseudo-terminal can
    // be opened.
    WriteFile(tree.Root() + "/pts-radio", {});
    QFile::setPermissions(tree.Root() + "/pts-radio", kEveryone);
    QVERIFY(QDir(tree.Root()).mkpath("dev/pts"));
    QVERIFY(QFile::link(tree.Root() + "/pts-radio", tree.DeviceFile("pts/7")));
    // The program holding pts/7 is talvex-radiosim, and the test expects that device to stay
    // usable despite being held.
    tree.AddProcess(31, "talvex-radiosim", {"/dev/pts/7"});
    // ports.cfg names ttyUSB1, the pseudo-terminal and a device that does not exist; ttyUSB0 is
    // not named.
    WriteFile(tree.Root() + "/ports.cfg", "COM2=/dev/ttyUSB1\nCOM4=/dev/pts/7\nCOM5=/dev/gone\n");

    const CableReport report = ExamineCables(Below(tree, Alice()));
    QStringList seen;
    for (const CableDevice &device : report.devices)
        seen.append(QString("%1 %2%3")
                        .arg(device.node)
                        .arg(device.comPort)
                        .arg(device.mappedByConfig ? " cfg" : ""));
    // The unnamed ttyUSB0 gets COM port 0 and no cfg mark; each named device carries its number
    // from ports.cfg.
    QCOMPARE(seen, (QStringList{"/dev/ttyUSB0 0", "/dev/ttyUSB1 2 cfg", "/dev/pts/7 4 cfg",
                                "/dev/gone 5 cfg"}));
    QVERIFY(report.devices[2].Usable());
    QVERIFY(report.Usable());
    // Problems remain, but the report counts as usable because the pseudo-terminal at index 2 is.
    QCOMPARE(KindNames(report), (QStringList{"not in group", "cannot open"}));
    QVERIFY(Report(report).contains("- The device file /dev/gone does not exist."));
}

void TestCableDoctor::searchSeenLines_data()
{
    QTest::addColumn<QList<PortHeard>>("heard");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QStringList>("lines");

    const QString hint = "Is the radio switched on and the cable plugged in at both ends?";
    const QString wrong = "Wrong radio? Loose plug? Radio not in programming mode?";
    QTest::newRow("nothing to try")
        << QList<PortHeard>() << 0
        << QStringList{"No serial port was found: is the cable plugged in?"};
    // Refused ports alone yield no lines at all, unlike having no port to try.
    QTest::newRow("refused only") << QList<PortHeard>() << 1 << QStringList();
    QTest::newRow("silent ports")
        << QList<PortHeard>{{3, "/dev/ttyUSB0", {}}, {1, "/dev/ttyS0", {}}} << 0
        << QStringList{"Nothing came back on COM3 (/dev/ttyUSB0), COM1 (/dev/ttyS0).", hint};
    // Bytes that came back are shown as spaced uppercase hex, and silent ports are listed after
    // them.
    QTest::newRow("garbage and silence")
        << QList<PortHeard>{{0, "/dev/radio", QByteArray::fromHex("5aa5c3")},
                            {2, "/dev/ttyUSB1", {}}}
        << 1
        << QStringList{"/dev/radio answered 5A A5 C3 which is not a radio's answer.", wrong,
                       "Nothing came back on COM2 (/dev/ttyUSB1).", hint};
}

void TestCableDoctor::searchSeenLines()
{
    QFETCH(QList<PortHeard>, heard);
    QFETCH(int, refused);
    QFETCH(QStringList, lines);
    SearchSeen seen;
    seen.heard = heard;
    // Only the count of refused ports is given here.
    seen.refused = RefusedPorts(refused);
    QCOMPARE(SearchSeenLines(seen, EnglishTexts()), lines);
}

// Four hex digits, so that the address reads alike in every message.
void TestCableDoctor::verifyFailedNamesTheAddress()
{
    // 0x7C0 is padded to four digits as 0x07C0.
    QCOMPARE(VerifyFailedText(0x7C0, EnglishTexts()),
             "The radio holds other data than was written from address 0x07C0.");
    QCOMPARE(VerifyFailedText(0x10, EnglishTexts()),
             "The radio holds other data than was written from address 0x0010.");
}

QTEST_GUILESS_MAIN(TestCableDoctor)
#include "test_cabledoctor.moc"
