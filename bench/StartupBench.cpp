// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the desktop program as `talvex` does and prints the time from the
// process's start to the first paint of the channel table, and the peak
// resident memory at that moment. The process start comes from the kernel's
// record of it, so loading the libraries counts too.

#include "gui/ChildFrame.h"
#include "gui/TalvexApp.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

// Seconds since boot when this process started (/proc/self/stat field 22).
double ProcessStartSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeField = 22 - 3; // fields after the command name
    return fields.value(kStartTimeField).toDouble() / double(sysconf(_SC_CLK_TCK));
}

double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Reports once, at the first paint of the channel table.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            QTextStream(stdout) << QStringLiteral("first paint %1 s after process start, peak "
                                                  "memory %2 MB\n")
                                       .arg(SecondsSinceBoot() - ProcessStartSeconds(), 0, 'f', 3)
                                       .arg(double(usage.ru_maxrss) / 1024.0, 0, 'f', 1);
            // exit, not quit: quit asks the window to close, which asks the user.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    talvex::gui::CTalvexApp talvex;
    talvex.InitInstance();
    FirstPaint firstPaint;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *channels = talvex.MainFrame()->ChannelWindow()) {
            channels->Table().viewport()->installEventFilter(&firstPaint);
            watch.stop();
        }
    });
    watch.start(1);
    return QApplication::exec();
}
