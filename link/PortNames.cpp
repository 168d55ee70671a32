// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortNames.h"

#include "data/PrintableText.h"

#include <QRegularExpression>

namespace talvex {

QString PortName(int port)
{
    return QStringLiteral("COM%1").arg(port);
}

int PortNumber(const QString &name)
{
    // The pattern is built once. It is anchored, so "COM1x" or " COM1" is not a COM name, and it
    // ignores case.
    static const QRegularExpression pattern(QStringLiteral("^COM([0-9]+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return -1;
    bool inRange = false;
    const int port = match.capturedView(1).toInt(&inRange);
    // A digit run too large for int gives 0 rather than -1: it is still a COM name, but
    // ComPortNumber rejects it.
    return inRange ? port : 0;
}

int ComPortNumber(const QString &name, int last)
{
    const int port = PortNumber(name);
    return port >= kFirstPort && port <= last ? port : 0;
}

QString PortLabel(const QString &name, const QString &device)
{
    // Both may come from ports.cfg or the command line and hold anything.
    if (device.isEmpty())
        return EscapeControls(name);
    // On Windows the device is its own COM name, so it is shown once.
    if (name.isEmpty() || name == device)
        return ShownPath(device);
    return QStringLiteral("%1 (%2)").arg(EscapeControls(name), ShownPath(device));
}

QString PortLabel(int port, const QString &device)
{
    // Port 0 gives no name, so only the device is shown.
    return PortLabel(port != 0 ? PortName(port) : QString(), device);
}

} // namespace talvex
