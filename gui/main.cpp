// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramInfo.h"
#include "gui/TalvexApp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: talvex [FILE.tw]\n"
                      "Programs the radio through its serial cable; FILE.tw is opened at start.\n"
                      "  --help     print this help\n"
                      "  --version  print the version\n";

// Answers --help and --version before Qt starts, so that they need no
// display; false when the arguments ask for neither.
bool AnswerInfoOption(int argc, char *argv[])
{
    // Only a lone argument can be an info option, so "talvex --help x.tw" is not answered here and
    // goes on to the GUI.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kUsage, stdout);
    else if (std::strcmp(argv[1], "--version") == 0)
        std::printf("talvex %s\n", talvex::kProgramVersion);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (AnswerInfoOption(argc, argv))
        return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvex"));
    QApplication::setApplicationVersion(QString::fromLatin1(talvex::kProgramVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(talvex::kDesktopId));
    // The first argument after the program name is the file to open, and any later ones are
    // ignored; with none, InitInstance gets an empty name.
    const QStringList arguments = QApplication::arguments();
    talvex::gui::CTalvexApp talvex;
    // A failed start ends with exit status 1 before any event loop runs.
    if (!talvex.InitInstance(arguments.size() > 1 ? arguments.at(1) : QString()))
        return 1;
    // The event loop's return value becomes the program's exit status.
    return QApplication::exec();
}
