#include "cli/CliTransferOwner.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "link/QtSerialDevice.h"
#include "link/RadioPassword.h"
#include "link/TransferWorker.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace talvex::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: talvex-cli fleet write --ports PORT,PORT,... --password TEXT --in FILE.tw "
    "[--log FILE.csv] [--backup DIR] [--verify]");
const QString kLogHeader = QStringLiteral("Time,Port,Identification,Result,Seconds,Backup\n");

// How one radio of the fleet ended.
struct RadioResult
{
    QString port;
    QString time;
    QString ident;
    QString result;
    double seconds = 0;
    QString backup;
    bool passed = false;
};

// One cable: its own copy of the record, worker, owner and thread, so a
// radio that fails or hangs never holds up the others.
class FleetRadio
{
public:
    FleetRadio(const RadioSession &session, const QString &port, const QString &device,
               const PasswordEntry &entry, const QString &backupFolder, bool verify)
        : m_session(session), m_port(port), m_owner(m_session, entry, 0), m_worker([device] {
              return std::make_unique<CCommPort>(std::make_unique<QtSerialDevice>(),
                                                 PortMap::FromEntries({}));
          })
    {
        m_owner.SetBackupFolder(backupFolder, port);
        m_worker.Init(&m_owner, &m_session.data, m_session.RangeFile());
        m_worker.SetSearchDevice(device);
        m_worker.SetWriteSafety({!backupFolder.isEmpty(), verify});
    }

    // Runs the write on a thread of its own; `finished` is called there.
    void Start(std::function<void(const RadioResult &)> finished)
    {
        m_thread.reset(QThread::create([this, finished] {
            QElapsedTimer clock;
            clock.start();
            m_worker.SetMode(TransferMode::Write);
            const TransferOutcome outcome = m_worker.Run();
            finished(Result(outcome, clock.nsecsElapsed() / 1e9));
        }));
        m_thread->start();
    }
    void Wait() { m_thread->wait(); }

private:
    RadioResult Result(TransferOutcome outcome, double seconds) const
    {
        RadioResult result;
        result.port = m_port;
        result.time = QDateTime::currentDateTime().toString(Qt::ISODate);
        const auto &ident = m_owner.Found().ident;
        result.ident = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(ident.data()), int(ident.size())).toHex());
        result.passed = outcome == TransferOutcome::Completed;
        result.result = ResultText(outcome);
        result.seconds = seconds;
        result.backup = m_owner.BackupPath();
        return result;
    }

    QString ResultText(TransferOutcome outcome) const
    {
        switch (outcome) {
        case TransferOutcome::Completed:
            return QStringLiteral("passed");
        case TransferOutcome::RadioNotFound:
            return QStringLiteral("radio not found");
        case TransferOutcome::PasswordRefused:
            return QStringLiteral("password refused");
        case TransferOutcome::RadioLost:
            return QStringLiteral("radio stopped answering");
        case TransferOutcome::BackupRefused:
            return QStringLiteral("backup not saved, nothing written: ") + m_owner.Problem();
        case TransferOutcome::VerifyFailed:
            return QStringLiteral("verify failed: ") + m_owner.Problem();
        default:
            return QStringLiteral("write failed");
        }
    }

    RadioSession m_session;
    QString m_port;
    CliTransferOwner m_owner;
    CTransferWorker m_worker;
    std::unique_ptr<QThread> m_thread;
};

QString CsvField(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString LogLine(const RadioResult &r)
{
    return QStringList{r.time,
                       CsvField(r.port),
                       r.ident,
                       CsvField(r.result),
                       QString::number(r.seconds, 'f', 2),
                       CsvField(r.backup)}
               .join(QLatin1Char(',')) +
           QLatin1Char('\n');
}

// COMn names go through the port map to their device, so that each worker
// stays on its own cable instead of searching the others.
bool ResolvePorts(const QString &list, QStringList &names, QStringList &devices, QString *error)
{
    const PortMap map = PortMap::FromDirectory(QDir::currentPath());
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const QString device =
            map.Resolve(name.toUpper().startsWith(QLatin1String("COM")) ? name.toUpper() : name);
        if (device.isEmpty()) {
            *error = QStringLiteral("%1 has no device").arg(EscapeControls(name));
            return false;
        }
        if (devices.contains(device)) {
            *error = QStringLiteral("%1 is given twice").arg(ShownPath(device));
            return false;
        }
        names.append(name);
        devices.append(device);
    }
    if (names.isEmpty())
        *error = QStringLiteral("--ports needs at least one port");
    return !names.isEmpty();
}

} // namespace

int RunFleet(const QStringList &words)
{
    if (words.value(0) != QLatin1String("write"))
        return Report(kExitUsage, kUsage);
    Arguments arguments;
    QString problem;
    const QStringList options = {QStringLiteral("ports"), QStringLiteral("password"),
                                 QStringLiteral("in"), QStringLiteral("log"),
                                 QStringLiteral("backup")};
    if (!arguments.Parse(words.mid(1), options, &problem, {QStringLiteral("verify")}))
        return Report(kExitUsage, problem);
    for (const char *required : {"ports", "password", "in"}) {
        if (!arguments.Has(QString::fromLatin1(required)))
            return Report(
                kExitUsage,
                QStringLiteral("--%1 is required\n%2").arg(QString::fromLatin1(required), kUsage));
    }
    const QString password = arguments.Value(QStringLiteral("password"));
    if (!IsValidRadioPassword(password))
        return Report(kExitUsage,
                      QStringLiteral("--password takes 1 to 8 printable ASCII characters"));
    QStringList names;
    QStringList devices;
    if (!ResolvePorts(arguments.Value(QStringLiteral("ports")), names, devices, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    TalvexError error;
    if (!session.OpenData(arguments.Value(QStringLiteral("in")), &error))
        return Report(kExitUsage, error.message);
    std::unique_ptr<QSaveFile> log;
    const QString logPath = arguments.Value(QStringLiteral("log"));
    if (!logPath.isEmpty()) {
        log = std::make_unique<QSaveFile>(logPath);
        if (!log->open(QIODevice::WriteOnly | QIODevice::Text))
            return Report(kExitUsage,
                          QStringLiteral("cannot write the log %1").arg(ShownPath(logPath)));
        log->write(kLogHeader.toUtf8());
    }

    const PasswordEntry entry{true, password.toLatin1(), {}};
    std::vector<std::unique_ptr<FleetRadio>> radios;
    for (int i = 0; i < names.size(); ++i)
        radios.push_back(std::make_unique<FleetRadio>(session, names[i], devices[i], entry,
                                                      arguments.Value(QStringLiteral("backup")),
                                                      arguments.Has(QStringLiteral("verify"))));
    QMutex reporting;
    int failures = 0;
    const auto finished = [&](const RadioResult &r) {
        const QMutexLocker lock(&reporting);
        QTextStream(stdout) << QStringLiteral("%1  %2  %3 s  %4\n")
                                   .arg(EscapeControls(r.port), r.passed ? "PASS" : "FAIL")
                                   .arg(r.seconds, 0, 'f', 2)
                                   .arg(r.result)
                            << Qt::flush;
        if (log)
            log->write(LogLine(r).toUtf8());
        failures += r.passed ? 0 : 1;
    };
    for (auto &radio : radios)
        radio->Start(finished);
    for (auto &radio : radios)
        radio->Wait();
    if (log && !log->commit())
        return Report(kExitUsage,
                      QStringLiteral("cannot write the log %1").arg(ShownPath(logPath)));
    return failures == 0 ? kExitOk : kExitFailed;
}

} // namespace talvex::cli
