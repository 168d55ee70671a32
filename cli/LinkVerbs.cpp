// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolders.h"
#include "cable/CableTexts.h"
#include "cli/CliTransferOwner.h"
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "data/PrintableText.h"
#include "link/PortStatus.h"
#include "link/TransferWorker.h"
#include "link/WireTrace.h"

#include <QTextStream>

#include <optional>

namespace talvex::cli {

namespace {

// The options read and write share.
QList<QCommandLineOption> LinkOptions()
{
    // read and write each add their own options to these four shared ones.
    return {ValueOption(QStringLiteral("port")), ValueOption(QStringLiteral("password")),
            ValueOption(QStringLiteral("retries")), ValueOption(QStringLiteral("trace"))};
}

// What read and write share: the port, the password, retries and the trace.
struct LinkRequest
{
    std::optional<int> comPort; // COM1-COM10; otherwise `device` is a path
    QString device;             // neither: COM1 to COM10 are searched
    PasswordEntry entry;
    // With 0, the first failure is final.
    int retries = 0;
    QString trace;
    struct
    {
        QString backupFolder; // empty: no backup
        bool verify = false;
        bool allowOtherBand = false;
    } safety;
};

// The COM ports a port name may stand for here (Windows: up to COM256).
QString ComPortRange()
{
    // Builds the text from kFirstPort up to kLastComPort.
    return QStringLiteral("%1 to %2").arg(PortName(kFirstPort), PortName(kLastComPort));
}

bool ParsePort(const QString &text, LinkRequest &request, QString *error)
{
    // When PortNumber recognises the text as a port name, ComPortNumber must give a nonzero
    // number, and 0 is refused. Any other text that is not empty is taken as a device path.
    if (PortNumber(text) >= 0) {
        const int number = ComPortNumber(text);
        if (number == 0) {
            *error = QStringLiteral("--port takes %1 or a device path, not %2")
                         .arg(ComPortRange(), EscapeControls(text));
            return false;
        }
        request.comPort = number;
        return true;
    }
    // "--port" with an empty value is refused rather than searching every port.
    if (text.isEmpty()) {
        *error = QStringLiteral("--port needs %1 or a device path").arg(ComPortRange());
        return false;
    }
    request.device = text;
    return true;
}

bool ParsePassword(const QString &option, const QString &text, QByteArray &password, QString *error)
{
    // The option name is a parameter, so the same check serves both --password and --new-password.
    if (!IsValidRadioPassword(text)) {
        *error = QStringLiteral("--%1 takes 1 to %2 printable ASCII characters (space to ~)")
                     .arg(option)
                     .arg(kRadioPasswordSize);
        return false;
    }
    password = text.toLatin1();
    return true;
}

bool ParseLinkRequest(const CommandLine &arguments, LinkRequest &request, QString *error)
{
    // read and write take no positional words, and the first stray one is named.
    if (!arguments.Positional().isEmpty()) {
        *error =
            QStringLiteral("unexpected argument %1").arg(EscapeControls(arguments.Positional()[0]));
        return false;
    }
    if (!arguments.Has(QStringLiteral("password"))) {
        *error = QStringLiteral("--password is required");
        return false;
    }
    request.entry.confirmed = true;
    request.trace = arguments.Value(QStringLiteral("trace"));
    const QString port = QStringLiteral("port");
    // The port, password and retries are read in that order. The first one that fails sets `error`
    // and the rest are skipped; an absent --port leaves both port fields empty.
    return (!arguments.Has(port) || ParsePort(arguments.Value(port), request, error)) &&
           ParsePassword(QStringLiteral("password"), arguments.Value(QStringLiteral("password")),
                         request.entry.login, error) &&
           WholeNumber(arguments, QStringLiteral("retries"), 0, request.retries, error);
}

// The one port given, with the device a COM name stands for (none where the
// system names its ports itself).
QString SearchedPorts(const LinkRequest &request)
{
    // A COM number is resolved through the port map. A name that maps to itself is shown alone;
    // otherwise it is shown as "COM3 (device …)" or as "COM3 (no device)" when it maps to nothing.
    if (request.comPort) {
        const QString device = PortMap::FromFolders(DataFolders::ForProgram().PortsFolders())
                                   .Resolve(PortName(*request.comPort));
        if (device == PortName(*request.comPort))
            return device;
        return QStringLiteral("%1 (%2)").arg(
            PortName(*request.comPort), device.isEmpty()
                                            ? QStringLiteral("no device")
                                            : QStringLiteral("device %1").arg(ShownPath(device)));
    }
    if (!request.device.isEmpty())
        return ShownPath(request.device);
    // This is shown when neither a COM number nor a device was given.
    return QStringLiteral("any port from COM1 to COM10");
}

// A port that exists but could not be opened is named with its reason, so a
// busy or forbidden device is never taken for a missing radio; then what
// came back on the ports that opened.
QString NotFoundMessage(const LinkRequest &request, const SearchSeen &seen)
{
    // Each refused port and each seen line is added on its own line, indented by two spaces.
    QString message = QStringLiteral("radio not found on %1").arg(SearchedPorts(request));
    for (const PortStatus &port : seen.refused)
        message += QStringLiteral("\n  ") + RefusedPortLine(port);
    for (const QString &line : SearchSeenLines(seen, EnglishTexts()))
        message += QStringLiteral("\n  ") + line;
    return message;
}

QString OutcomeMessage(TransferOutcome outcome, TransferMode mode, const LinkRequest &request,
                       const CliTransferOwner &owner)
{
    // Problem() holds the text left by AcceptImage, KeepBackup or VerifyFailed, matching the
    // outcome.
    switch (outcome) {
    case TransferOutcome::BackupRefused:
        return QStringLiteral("the backup could not be saved, so nothing was written: %1")
            .arg(owner.Problem());
    case TransferOutcome::VerifyFailed:
        return QStringLiteral("verify failed: %1").arg(owner.Problem());
    case TransferOutcome::BandRefused:
        return QStringLiteral("the image is not for this radio, so nothing was written: %1 "
                              "(--allow-other-band writes it all the same)")
            .arg(owner.Problem());
    case TransferOutcome::RadioNotFound:
        return NotFoundMessage(request, owner.Seen());
    case TransferOutcome::PasswordRefused:
        return QStringLiteral("the radio refused the password");
    case TransferOutcome::RadioLost:
        return QStringLiteral("the radio stopped answering after the password check");
    case TransferOutcome::TransferFailed:
        // The wording depends on the mode, because a failed write can leave the radio's memory
        // only partly replaced.
        return mode == TransferMode::Read
                   ? QStringLiteral("the read failed; nothing was saved")
                   : QStringLiteral("the write failed; the radio may now hold a mix of old and "
                                    "new memory");
    // Every other outcome is reported with this line.
    default:
        return QStringLiteral("the transfer did not start");
    }
}

// --backup DIR keeps the radio's memory there before writing; --no-backup
// says so explicitly; --verify reads back what was written;
// --allow-other-band writes an image whose channels lie outside the radio's
// band.
bool ParseWriteSafety(const CommandLine &arguments, LinkRequest &request, QString *error)
{
    const QString backup = QStringLiteral("backup");
    const QString noBackup = QStringLiteral("no-backup");
    // Giving both is refused. --no-backup by itself leaves the folder empty, the same as giving
    // neither.
    if (arguments.Has(backup) && arguments.Has(noBackup)) {
        *error = QStringLiteral("--backup and --no-backup exclude each other");
        return false;
    }
    // "--backup" with an empty value is refused rather than taken as no backup.
    if (arguments.Has(backup) && arguments.Value(backup).isEmpty()) {
        *error = QStringLiteral("--backup needs a folder");
        return false;
    }
    // Value is empty when --backup is absent, and an empty folder means no backup.
    request.safety.backupFolder = arguments.Value(backup);
    request.safety.verify = arguments.Has(QStringLiteral("verify"));
    request.safety.allowOtherBand = arguments.Has(QStringLiteral("allow-other-band"));
    return true;
}

// Runs one job the way the desktop program does and reports how it ended.
int Transfer(RadioSession &session, TransferMode mode, const LinkRequest &request)
{
    // A COM number given is stored in the session data before the worker is set up.
    if (request.comPort)
        session.data.ComPort = *request.comPort;
    CTransferWorker worker(
        SystemPortFactory(PortMap::FromFolders(session.Folders().PortsFolders())));
    CliTransferOwner owner(session, request.entry, request.retries);
    owner.AllowOtherBand(request.safety.allowOtherBand);
    // A port given means that port only: another radio must never be taken
    // for the one asked for.
    const QString onlyPort = request.comPort ? PortName(*request.comPort) : request.device;
    // The backup file is named after the same port the search is limited to.
    owner.SetBackupFolder(request.safety.backupFolder, onlyPort);
    // Init comes before the settings that follow; the worker works on the session's data and range
    // file.
    worker.Init(&owner, &session.data, session.RangeFile());
    // A backup is asked for exactly when a folder was given.
    worker.SetWriteSafety({!request.safety.backupFolder.isEmpty(), request.safety.verify});
    worker.SetSearchDevice(onlyPort);
    std::optional<WireTrace> trace;
    if (!request.trace.isEmpty()) {
        // The trace lives outside the block, so the pointer given to the worker stays valid
        // through Run.
        trace.emplace(request.trace);
        // A trace file that cannot be opened stops the job before anything is sent.
        if (!trace->IsOpen())
            return Report(
                kExitUsage,
                QStringLiteral("cannot write the trace %1").arg(ShownPath(request.trace)));
        worker.SetTrace(&*trace);
    }
    worker.SetMode(mode);
    // Run returns once the whole transfer has ended, after the owner has answered every question
    // put to it.
    const TransferOutcome outcome = worker.Run();
    // Every outcome except Completed gives status 1, with a message that explains it.
    if (outcome != TransferOutcome::Completed)
        return Report(kExitFailed, OutcomeMessage(outcome, mode, request, owner));
    return kExitOk;
}

} // namespace

int RunPorts(const QStringList &words)
{
    // ports takes no further words.
    if (!words.isEmpty())
        return Report(kExitUsage, QStringLiteral("usage: talvex-cli ports"));
    const QList<PortStatus> ports =
        ProbeAllPorts(PortMap::FromFolders(DataFolders::ForProgram().PortsFolders()));
    QTextStream out(stdout);
    for (const QString &line : FormatPortStatus(ports))
        out << line << '\n';
    return kExitOk;
}

int RunRead(const QStringList &words)
{
    // read adds --out to the shared options.
    CommandLine arguments(LinkOptions() << ValueOption(QStringLiteral("out")));
    QString problem;
    LinkRequest request;
    if (!ParseWords(words, arguments, &problem) || !ParseLinkRequest(arguments, request, &problem))
        return Report(kExitUsage, problem);
    const QString out = arguments.Value(QStringLiteral("out"));
    if (out.isEmpty())
        return Report(kExitUsage, QStringLiteral("--out is required"));
    // A read that cannot be saved would be thrown away at the end.
    TalvexError error;
    // The output file is checked before the radio is contacted, so that a read is never made only
    // to be lost.
    if (!CheckDataFileWritable(out, &error))
        return Report(kExitUsage, error.message);
    // read never calls ParseWriteSafety, so the safety fields keep their defaults: no backup, no
    // verify, no other band.
    RadioSession session = StartedSession();
    const int status = Transfer(session, TransferMode::Read, request);
    if (status != kExitOk)
        return status;
    // Once the transfer has succeeded, a failed save still gives status 2.
    if (!SaveDataFile(out, session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

int RunWrite(const QStringList &words)
{
    const QString newPassword = QStringLiteral("new-password");
    CommandLine arguments(
        LinkOptions() << ValueOption(QStringLiteral("in")) << ValueOption(newPassword)
                      << ValueOption(QStringLiteral("backup")) << ValueOption(kPlanOption)
                      << Flag(QStringLiteral("no-backup")) << Flag(QStringLiteral("verify"))
                      << Flag(QStringLiteral("allow-other-band")) << Flag(kAllowNotPermittedFlag));
    QString problem;
    LinkRequest request;
    // --new-password is checked only when given, and goes into the entry's newPassword.
    if (!ParseWords(words, arguments, &problem) ||
        !ParseLinkRequest(arguments, request, &problem) ||
        (arguments.Has(newPassword) && !ParsePassword(newPassword, arguments.Value(newPassword),
                                                      request.entry.newPassword, &problem)))
        return Report(kExitUsage, problem);
    const QString in = arguments.Value(QStringLiteral("in"));
    if (in.isEmpty())
        return Report(kExitUsage, QStringLiteral("--in is required"));
    // Safety options are parsed only after --in is known to be present.
    if (!ParseWriteSafety(arguments, request, &problem))
        return Report(kExitUsage, problem);
    // The image is opened as data to be written.
    std::optional<RadioSession> session = OpenRecord(arguments, in, RecordUse::Written, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    // The plan name starts empty, and the guard may refuse the write and set the status it
    // returns.
    QString plan;
    int status = kExitOk;
    if (!PassesPlanGuard(arguments, *session, plan, status))
        return status;
    // The write runs with the request's port, password, retries and safety settings.
    return Transfer(*session, TransferMode::Write, request);
}

} // namespace talvex::cli
