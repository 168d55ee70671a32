// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace talvex::sim {

namespace {

QString SystemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    // -1 marks a descriptor that was never opened; a failed Open leaves whatever it did open here,
    // to be closed by this destructor.
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

bool PseudoTerminal::Open(TalvexError *error)
{
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of this process.
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return Fail(error, SystemError("cannot open a pseudo-terminal"));
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return Fail(error, SystemError("cannot unlock the pseudo-terminal"));
    // Non-blocking lets the poll loop read and write without stalling; close-on-exec keeps the
    // master out of programs this process starts.
    if (fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0 ||
        fcntl(m_master, F_SETFD, FD_CLOEXEC) != 0)
        return Fail(error, SystemError("cannot set up the pseudo-terminal"));
    return OpenSlave(error);
}

bool PseudoTerminal::OpenSlave(TalvexError *error)
{
    const char *name = ptsname(m_master);
    if (!name)
        return Fail(error, SystemError("cannot name the pseudo-terminal"));
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return Fail(error, SystemError("cannot open the pseudo-terminal's slave side"));
    termios settings = {};
    if (tcgetattr(m_slave, &settings) != 0)
        return Fail(error, SystemError("cannot read the terminal settings"));
    // Raw mode passes every byte unchanged, without echo or line editing; CLOCAL ignores modem
    // lines, CREAD enables receiving, and CSTOPB with 9600 baud matches the two stop bits
    // LinePacer assumes.
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD | CSTOPB;
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    if (tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return Fail(error, SystemError("cannot put the terminal in raw mode"));
    return true;
}

} // namespace talvex::sim
