// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimOptions.h"

#include "link/RadioPassword.h"
#include "sim/MemoryImage.h"

#include <QRegularExpression>

namespace talvex::sim {

namespace {

// The fault counts restart because each accepted wake-up resets the responder's read and piece
// counters.
const char kDescription[] =
    "Plays the radio's side of the clone protocol on a pseudo-terminal.\n"
    "Prints the terminal's device path as the first line on stdout and serves\n"
    "any number of sessions until SIGINT or SIGTERM.\n"
    "\n"
    "Fault counts N start from 1 within each session, and every accepted\n"
    "wake-up starts a new session, so a fault repeats on every retry of the PC.";

bool ParseIdent(const QString &text, quint8 *value)
{
    // One or two hex digits with an optional 0x or 0X prefix; only the digits are converted, so
    // "0xf3" and "F3" both give 0xF3 and nothing above 0xFF can match.
    static const QRegularExpression hex(QStringLiteral("^(0[xX])?([0-9A-Fa-f]{1,2})$"));
    const QRegularExpressionMatch match = hex.match(text);
    if (!match.hasMatch())
        return false;
    *value = quint8(match.captured(2).toUInt(nullptr, 16));
    return true;
}

// 1 to 16 bytes in hex, as many as the PC shows of an answer.
bool ParseBytes(const QString &text, QByteArray *bytes)
{
    // Pairs of hex digits with no prefix or separators, so fromHex never meets an odd digit:
    // "5AA5" gives the two bytes 0x5A and 0xA5.
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2}){1,16}$"));
    if (!hex.match(text).hasMatch())
        return false;
    *bytes = QByteArray::fromHex(text.toLatin1());
    return true;
}

bool ParseCount(const QString &text, int *value)
{
    // A leading digit of 1 to 9 and at most nine digits in all refuses zero, signs and leading
    // zeros, and keeps the value, at most 999,999,999, inside int.
    static const QRegularExpression count(QStringLiteral("^[1-9][0-9]{0,8}$"));
    if (!count.match(text).hasMatch())
        return false;
    *value = text.toInt();
    return true;
}

// Worded as the simulator has always worded them.
QString FaultText(const CommandLine::Fault &fault)
{
    switch (fault.kind) {
    case CommandLine::Fault::Kind::UnknownOption:
        // Drops the first two characters of the option as written; the other messages quote it
        // whole.
        return QStringLiteral("Unknown option '%1'.").arg(fault.option.mid(2));
    case CommandLine::Fault::Kind::GivenTwice:
        return QStringLiteral("Option '%1' is given twice.").arg(fault.option);
    case CommandLine::Fault::Kind::NeedsValue:
        return QStringLiteral("Missing value after '%1'.").arg(fault.option);
    case CommandLine::Fault::Kind::TakesNoValue:
        return QStringLiteral("Unexpected value after '%1'.").arg(fault.option);
    }
    // Reached only if the kind holds none of the values listed above.
    return fault.option;
}

// A radio's password, or none at all.
bool IsValidPassword(const QString &text)
{
    // An empty value passes this check; any other text must pass IsValidRadioPassword.
    return text.isEmpty() || IsValidRadioPassword(text);
}

} // namespace

// Options given a value name (FILE, PATH, HEX, TEXT, N) take a value and the others are flags; all
// fifteen are handed to m_line, which parses and answers for them.
SimCommandLine::SimCommandLine()
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")),
      m_version(QStringLiteral("version"), QStringLiteral("Show the version.")),
      m_memory(QStringLiteral("memory"),
               QStringLiteral("Raw 2048-byte memory image: loaded at start when present, saved "
                              "after every write session and on exit."),
               QStringLiteral("FILE")),
      m_link(QStringLiteral("link"),
             QStringLiteral("Make PATH a symbolic link to the terminal (removed on exit)."),
             QStringLiteral("PATH")),
      m_trace(QStringLiteral("trace"),
              QStringLiteral("Append every frame received and sent to FILE."),
              QStringLiteral("FILE")),
      m_ident(QStringLiteral("ident"),
              QStringLiteral("Identification byte 0 (the band code) in hex; default F3."),
              QStringLiteral("HEX")),
      m_password(QStringLiteral("password"),
                 QStringLiteral("Store a password of at most 8 printable ASCII characters at "
                                "0x07C0."),
                 QStringLiteral("TEXT")),
      m_realtime(QStringLiteral("realtime"),
                 QStringLiteral("Pace both directions like a 9600 baud line.")),
      m_silent(QStringLiteral("silent"), QStringLiteral("Never answer the wake-up.")),
      m_nak(QStringLiteral("nak"), QStringLiteral("Answer the wake-up with NAK (0x15).")),
      m_badHeader(QStringLiteral("bad-header"),
                  QStringLiteral("Echo a wrong address in every read reply.")),
      m_garbage(QStringLiteral("garbage"),
                QStringLiteral("Answer every wake-up with these bytes (1 to 16, in hex, such as "
                               "5AA5) instead of ACK, as a device that is no radio would."),
                QStringLiteral("HEX")),
      m_dropFinalAck(QStringLiteral("drop-final-ack"),
                     QStringLiteral("Omit the final ACK of the N-th block read of a session."),
                     QStringLiteral("N")),
      m_dropWriteAck(QStringLiteral("drop-write-ack"),
                     QStringLiteral("Never acknowledge (nor store) the N-th write piece of a "
                                    "session, including its resends."),
                     QStringLiteral("N")),
      m_forgetWrite(QStringLiteral("forget-write"),
                    QStringLiteral("Acknowledge the N-th write piece of a session but do not "
                                   "store it."),
                    QStringLiteral("N")),
      m_line({m_help, m_version, m_memory, m_link, m_trace, m_ident, m_password, m_realtime,
              m_silent, m_nak, m_badHeader, m_garbage, m_dropFinalAck, m_dropWriteAck,
              m_forgetWrite})
{
}

bool SimCommandLine::Parse(const QStringList &arguments, SimOptions *options, TalvexError *error)
{
    CommandLine::Fault fault;
    // The first argument is skipped, as it is the program name.
    if (!m_line.Parse(arguments.mid(1), &fault))
        return Fail(error, FaultText(fault));
    // Any positional argument is refused; only the first is named in the message.
    if (!m_line.Positional().isEmpty())
        return Fail(
            error,
            QStringLiteral("unexpected argument '%1'").arg(m_line.Positional().constFirst()));
    *options = SimOptions();
    options->showHelp = m_line.Has(m_help);
    options->showVersion = m_line.Has(m_version);
    // Help or version stops parsing early: the values are neither read nor checked, so --help with
    // a malformed --ident still succeeds.
    return options->showHelp || options->showVersion || ReadValues(options, error);
}

QString SimCommandLine::HelpText() const
{
    return m_line.HelpText(QString::fromLatin1(kDescription));
}

bool SimCommandLine::ReadValues(SimOptions *options, TalvexError *error) const
{
    options->realtime = m_line.Has(m_realtime);
    // Groups are read in this order and the first failure ends the reading; the groups after it
    // keep their defaults.
    return ReadPaths(options, error) && ReadRadio(options, error) &&
           ReadFaults(&options->faults, error);
}

bool SimCommandLine::ReadPaths(SimOptions *options, TalvexError *error) const
{
    const std::pair<const QCommandLineOption *, QString *> paths[] = {
        {&m_memory, &options->memoryPath},
        {&m_link, &options->linkPath},
        {&m_trace, &options->tracePath}};
    for (const auto &[option, value] : paths) {
        *value = m_line.Value(*option);
        // A path option is refused only when it is given with an empty value.
        if (m_line.Has(*option) && value->isEmpty())
            return Fail(error,
                        QStringLiteral("--%1 wants a path").arg(option->names().constFirst()));
    }
    return true;
}

bool SimCommandLine::ReadRadio(SimOptions *options, TalvexError *error) const
{
    // Without --ident the byte keeps the value SimOptions() gave it.
    if (m_line.Has(m_ident) && !ParseIdent(m_line.Value(m_ident), &options->identByte))
        return Fail(error, QStringLiteral("--ident wants one hex byte such as F3, not '%1'")
                               .arg(m_line.Value(m_ident)));
    // Without --password, options->password keeps its default.
    if (!m_line.Has(m_password))
        return true;
    const QString password = m_line.Value(m_password);
    // The value is checked before it is stored, so a refused password leaves the default in place.
    if (!IsValidPassword(password))
        return Fail(error, QStringLiteral("--password takes at most %1 printable ASCII characters, "
                                          "not '%2'")
                               .arg(kPasswordSize)
                               .arg(password));
    options->password = password;
    return true;
}

bool SimCommandLine::ReadFaults(FaultOptions *faults, TalvexError *error) const
{
    faults->silent = m_line.Has(m_silent);
    faults->nak = m_line.Has(m_nak);
    // --bad-header combines freely with any other fault.
    faults->badHeader = m_line.Has(m_badHeader);
    // At most one wake-up fault may be chosen: the responder tests silent, then nak, then garbage,
    // and would otherwise act on only the first one set.
    const int wakeUpFaults = int(faults->silent) + int(faults->nak) + int(m_line.Has(m_garbage));
    if (wakeUpFaults > 1)
        return Fail(error, QStringLiteral("--silent, --nak and --garbage cannot be combined"));
    // Checked only when --garbage is given; otherwise faults->garbage keeps its default.
    if (m_line.Has(m_garbage) && !ParseBytes(m_line.Value(m_garbage), &faults->garbage))
        return Fail(error, QStringLiteral("--garbage wants 1 to 16 bytes in hex such as 5AA5, "
                                          "not '%1'")
                               .arg(m_line.Value(m_garbage)));
    const std::pair<const QCommandLineOption *, int *> counts[] = {
        {&m_dropFinalAck, &faults->dropFinalAck},
        {&m_dropWriteAck, &faults->dropWriteAck},
        {&m_forgetWrite, &faults->forgetWrite}};
    for (const auto &[option, value] : counts) {
        // An absent count keeps its default; a given one must pass ParseCount, and the message
        // names the option by its first name, such as drop-final-ack.
        if (m_line.Has(*option) && !ParseCount(m_line.Value(*option), value))
            return Fail(error, QStringLiteral("--%1 wants a whole number from 1 up, not '%2'")
                                   .arg(option->names().constFirst(), m_line.Value(*option)));
    }
    return true;
}

} // namespace talvex::sim
