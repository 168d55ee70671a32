#include "gui/TalvexApp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvex"));
    const QStringList arguments = QApplication::arguments();
    talvex::gui::CTalvexApp talvex;
    if (!talvex.InitInstance(arguments.size() > 1 ? arguments.at(1) : QString()))
        return 1;
    return QApplication::exec();
}
