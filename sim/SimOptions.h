// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"
#include "data/TalvexError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvex::sim {

// Faults the simulated radio can show on purpose. The counts number blocks
// and pieces from 1 within each session; 0 switches the fault off.
struct FaultOptions
{
    bool silent = false;    // never answers the wake-up
    bool nak = false;       // answers the wake-up with NAK
    bool badHeader = false; // read replies echo a wrong address
    QByteArray garbage;     // answers the wake-up with these bytes instead of ACK
    int dropFinalAck = 0;   // the N-th block read gets no final ACK
    int dropWriteAck = 0;   // the N-th write piece is never acknowledged
    int forgetWrite = 0;    // the N-th write piece is acknowledged but not stored
};

struct SimOptions
{
    bool showHelp = false;
    bool showVersion = false;
    QString memoryPath;
    QString linkPath;
    QString tracePath;
    quint8 identByte = 0xF3;
    std::optional<QString> password;
    bool realtime = false;
    FaultOptions faults;
};

class SimCommandLine
{
public:
    SimCommandLine();

    // Reads the arguments (program name first); on a bad argument fills the
    // error with a message naming it.
    bool Parse(const QStringList &arguments, SimOptions *options, TalvexError *error);
    QString HelpText() const;

private:
    bool ReadValues(SimOptions *options, TalvexError *error) const;
    bool ReadPaths(SimOptions *options, TalvexError *error) const;
    bool ReadRadio(SimOptions *options, TalvexError *error) const;
    bool ReadFaults(FaultOptions *faults, TalvexError *error) const;

    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QCommandLineOption m_memory;
    QCommandLineOption m_link;
    QCommandLineOption m_trace;
    QCommandLineOption m_ident;
    QCommandLineOption m_password;
    QCommandLineOption m_realtime;
    QCommandLineOption m_silent;
    QCommandLineOption m_nak;
    QCommandLineOption m_badHeader;
    QCommandLineOption m_garbage;
    QCommandLineOption m_dropFinalAck;
    QCommandLineOption m_dropWriteAck;
    QCommandLineOption m_forgetWrite;
    CommandLine m_line; // after the options it is made of
};

} // namespace talvex::sim
