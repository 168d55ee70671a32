// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace talvex {

// The lines of one udev rules file that match a USB id.
struct RuleClaim
{
    QString file;     // as the system names it, e.g. /usr/lib/udev/rules.d/85-brltty.rules
    QList<int> lines; // from 1
};

// Where the udev files are read, below a root folder ("/" for the system):
// the database in run/udev/data, the rules in etc/udev/rules.d,
// run/udev/rules.d, usr/lib/udev/rules.d and lib/udev/rules.d (a file in an
// earlier folder hides one of the same name in a later one, as udev does).
class UdevFacts
{
public:
    explicit UdevFacts(QString root) : m_root(std::move(root)) {}

    // The database marks the device ("188:0") for ModemManager to leave alone.
    bool ModemManagerIgnores(const QString &devNumber) const;
    // The active lines of brltty's rules that take this USB id for a braille
    // display, by ENV{PRODUCT} or by ATTRS{idVendor} and ATTRS{idProduct}.
    QList<RuleClaim> BrlttyClaims(quint16 vendor, quint16 product) const;

private:
    QString m_root;
};

} // namespace talvex
