// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "app/ProgramInfo.h"
#include "cli/Arguments.h"
#include "cli/Verbs.h"
#include "link/PortNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <functional>
#include <memory>

using namespace talvex::cli;

namespace {

// Starts talvex-cli. It picks the kind of Qt application from the raw first argument and answers
// --help, help and --version itself. Any other first word is looked up in a table of verb
// functions, which receives the remaining words and whose status main returns. An unknown or
// missing verb prints the usage text to stderr with kExitUsage, while help goes to stdout with
// kExitOk.
const char kUsage[] =
    "usage: talvex-cli <verb> ...\n"
    "\n"
    "  new OUT.tw [--plan NAME [--channels LIST]]\n"
    "                                      write new radio data, or channels 1-16 from\n"
    "                                      a channel plan (its first 16 voice channels,\n"
    "                                      or LIST such as 1-8,41-48)\n"
    "  check FILE.tw --plan NAME           each channel against the plan, status 1 if\n"
    "                                      a channel is not permitted\n"
    "  plans                               list the channel plans found\n"
    "  show FILE.tw [--lang N]             print the channels and settings\n"
    "  export FILE.tw OUT.csv [--format talvex|chirp] [--first-location N]\n"
    "                                      write the channels as CSV (or CHIRP CSV)\n"
    "  import FILE.tw IN.csv OUT.tw [--format talvex|chirp]\n"
    "                                      apply channels from CSV, save as OUT.tw\n"
    "  diff A.tw B.tw [--lang N]           list every difference, status 1 if any\n"
    "  print FILE.tw OUT.pdf [--lang N]    write the three-page report as PDF\n"
    "  ports                               list COM1-COM10 and their devices\n"
    "  doctor [--root DIR] [--sysfs DIR] [--proc DIR]\n"
    "                                      say why a cable does not talk: every serial\n"
    "                                      device, who may open it, what holds it;\n"
    "                                      status 1 unless a port can be used\n"
    "  read [--port PORT] --password TEXT --out FILE.tw [--retries N] [--trace FILE]\n"
    "  write [--port PORT] --password TEXT [--new-password TEXT] --in FILE.tw\n"
    "        [--backup DIR | --no-backup] [--verify] [--allow-other-band]\n"
    "        [--retries N] [--trace FILE] [--plan NAME [--allow-not-permitted]]\n"
    "  fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw\n"
    "        [--id-sequence START[:STEP] | --id-list FILE] [--log FILE.csv [--resume]]\n"
    "        [--backup DIR] [--verify] [--allow-other-band]\n"
    "        [--plan NAME [--allow-not-permitted]]\n"
    "                                      the same image into one radio per cable, all\n"
    "                                      at once; status 1 unless every radio passed\n"
    "  --help | --version                  print this help or the version\n"
    "\n"
    "A write refuses an image with a channel outside the band of the radio that\n"
    "answered (its identification code's band in the band table) unless\n"
    "--allow-other-band is given; a code the table lacks is written with a note.\n"
    "With --plan, a write (single or fleet) whose channels the plan does not permit\n"
    "is refused before any radio is touched, naming them (status 1), unless\n"
    "--allow-not-permitted is given. Plans are plans/*.csv in the current\n"
    "directory, the settings folder and the data folder, in that order.\n"
    "Fleet ID codes (the DTMF code sent with PTT-ID), one per radio in --ports order:\n"
    "--id-sequence 0098 gives 0098, 0099, 0100, ... (leading zeros kept to START's\n"
    "width; :STEP counts in steps); --id-list FILE takes one code per line, 1 to 16\n"
    "of 0-9 A-D * #, skipping blank lines and lines that start with # (comments,\n"
    "so a code in the list cannot start with #). --log appends one row per radio:\n"
    "time, port, device, identification bytes, ID code, SHA-256 of the image\n"
    "written (block 0 bytes 0-15, then blocks 1-5 bytes 0-63, as sent, with the ID\n"
    "code in; not the password piece), backup, verify, outcome and message.\n"
    "--resume skips each radio whose last row in that log passed with the same\n"
    "port, device, ID code and image hash.\n"
    "\n"
    "PORT is COM1 to %3 or a device path, and only that port is tried; without\n"
    "--port, COM1 to COM10 are searched as the desktop program does, starting with\n"
    "the port of sys.ini. Radio passwords are 1 to 8 printable ASCII characters\n"
    "(space to ~). A value that starts with -- is given as --option=VALUE.\n"
    "sys.ini and inf.cfg are read from the settings folder: the current directory\n"
    "when it holds sys.ini or lang.csv, else the program's folder when it holds\n"
    "sys.ini, otherwise %1\n"
    "lang.csv is looked for in the current directory, then in the program's data\n"
    "folder, here %2\n"
    "ports.cfg describes this machine's ports and is looked for in the current\n"
    "directory, then in the settings folder.\n"
    "Exit status: 0 success; 1 radio not found, password refused or transfer\n"
    "failed, (diff) the files differ, or (doctor) no port can be used; 2 usage or\n"
    "file error.\n";

QString Usage()
{
    // The multi-argument arg fills %1, %2 and %3 by number, not by where they appear, so %3 in the
    // PORT paragraph gets the port name. Adding another %-number marker to the text would change
    // which markers are filled.
    return QString::fromUtf8(kUsage).arg(QDir::toNativeSeparators(talvex::UserSettingsFolder()),
                                         QDir::toNativeSeparators(talvex::ProgramDataFolder()),
                                         talvex::PortName(talvex::kLastComPort));
}

// Shared by NewApplication and the verb table, so the two always agree on which verb gets a GUI
// application.
const char kPrintVerb[] = "print";

// The report's fonts need Qt GUI. It only ever draws into a file, so it
// needs no display either. Windows has no display to miss: its own
// platform (the one shipped) opens no window and has the system's fonts.
std::unique_ptr<QCoreApplication> NewApplication(int &argc, char *argv[])
{
    // argv is read directly because the application object does not exist yet;
    // QCoreApplication::arguments needs it, and its type must be chosen before it is built. Only
    // an exact print as the first word gets the GUI one.
    if (argc < 2 || std::strcmp(argv[1], kPrintVerb) != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
#ifndef Q_OS_WIN
    // Set before QGuiApplication is built, since the platform plugin is chosen at construction. It
    // replaces any QT_QPA_PLATFORM the user set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application lives until main returns, for the verbs that use Qt while they run.
    const std::unique_ptr<QCoreApplication> app = NewApplication(argc, argv);
    // mid(1) drops the program path, and takeFirst leaves only the words after the verb.
    QStringList words = QCoreApplication::arguments().mid(1);
    // No words at all give an empty verb, which misses the table below and gets the usage text on
    // stderr.
    const QString verb = words.isEmpty() ? QString() : words.takeFirst();
    // Both --help and plain help print the usage on stdout with success, unlike an unknown verb.
    if (verb == QLatin1String("--help") || verb == QLatin1String("help")) {
        QTextStream(stdout) << Usage();
        return kExitOk;
    }
    if (verb == QLatin1String("--version")) {
        QTextStream(stdout) << "talvex-cli " << talvex::kProgramVersion << '\n';
        return kExitOk;
    }
    // std::function gives every verb one signature. Adding a verb takes its Run function in
    // Verbs.h, an entry here and its line in kUsage.
    const QMap<QString, std::function<int(const QStringList &)>> verbs = {
        {QStringLiteral("new"), RunNew},       {QStringLiteral("show"), RunShow},
        {QStringLiteral("export"), RunExport}, {QStringLiteral("import"), RunImport},
        {QStringLiteral("ports"), RunPorts},   {QStringLiteral("read"), RunRead},
        {QStringLiteral("write"), RunWrite},   {QString::fromLatin1(kPrintVerb), RunPrint},
        {QStringLiteral("diff"), RunDiff},     {QStringLiteral("fleet"), RunFleet},
        {QStringLiteral("doctor"), RunDoctor}, {QStringLiteral("check"), RunCheck},
        {QStringLiteral("plans"), RunPlans},
    };
    if (!verbs.contains(verb)) {
        QTextStream(stderr) << Usage();
        return kExitUsage;
    }
    // The verb's status becomes the process exit status directly.
    return verbs[verb](words);
}
