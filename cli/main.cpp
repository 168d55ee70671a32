#include "app/DataFolders.h"
#include "cli/Arguments.h"
#include "cli/Verbs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <functional>
#include <memory>

using namespace talvex::cli;

namespace {

const char kUsage[] =
    "usage: talvex-cli <verb> ...\n"
    "\n"
    "  new OUT.tw                          write new radio data\n"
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
    "        [--backup DIR | --no-backup] [--verify] [--retries N] [--trace FILE]\n"
    "  fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw\n"
    "        [--log FILE.csv] [--backup DIR] [--verify]\n"
    "                                      the same image into one radio per cable, all\n"
    "                                      at once; status 1 unless every radio passed\n"
    "\n"
    "PORT is COM1 to COM10 or a device path, and only that port is tried; without\n"
    "--port, COM1 to COM10 are searched as the desktop program does, starting with\n"
    "the port of sys.ini. Radio passwords are 1 to 8 printable ASCII characters\n"
    "(space to ~). A value that starts with -- is given as --option=VALUE.\n"
    "sys.ini, lang.csv and inf.cfg are looked for in the current directory, then\n"
    "in the program's data folder, here %1\n"
    "ports.cfg describes this machine's ports and is read from the current\n"
    "directory only.\n"
    "Exit status: 0 success; 1 radio not found, password refused or transfer\n"
    "failed, (diff) the files differ, or (doctor) no port can be used; 2 usage or\n"
    "file error.\n";

QString Usage()
{
    return QString::fromUtf8(kUsage).arg(talvex::ProgramDataFolder());
}

const char kPrintVerb[] = "print";

// The report's fonts need Qt GUI. It only ever draws into a file, so it
// needs no display either.
std::unique_ptr<QCoreApplication> NewApplication(int &argc, char *argv[])
{
    if (argc < 2 || std::strcmp(argv[1], kPrintVerb) != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = NewApplication(argc, argv);
    QStringList words = QCoreApplication::arguments().mid(1);
    const QString verb = words.isEmpty() ? QString() : words.takeFirst();
    if (verb == QLatin1String("--help") || verb == QLatin1String("help")) {
        QTextStream(stdout) << Usage();
        return kExitOk;
    }
    const QMap<QString, std::function<int(const QStringList &)>> verbs = {
        {QStringLiteral("new"), RunNew},       {QStringLiteral("show"), RunShow},
        {QStringLiteral("export"), RunExport}, {QStringLiteral("import"), RunImport},
        {QStringLiteral("ports"), RunPorts},   {QStringLiteral("read"), RunRead},
        {QStringLiteral("write"), RunWrite},   {QString::fromLatin1(kPrintVerb), RunPrint},
        {QStringLiteral("diff"), RunDiff},     {QStringLiteral("fleet"), RunFleet},
        {QStringLiteral("doctor"), RunDoctor},
    };
    if (!verbs.contains(verb)) {
        QTextStream(stderr) << Usage();
        return kExitUsage;
    }
    return verbs[verb](words);
}
