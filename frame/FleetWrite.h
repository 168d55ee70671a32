#pragma once

#include "frame/RadioSession.h"
#include "link/RadioPassword.h"
#include "link/TransferWorker.h"

#include <QThread>

#include <functional>
#include <memory>

namespace talvex {

// How one radio of a fleet write ended.
struct FleetResult
{
    QString port;
    QString time; // when it ended, ISO 8601
    QByteArray ident;
    TransferOutcome outcome = TransferOutcome::NotStarted;
    QString problem; // why a backup could not be kept, or where verify differed
    double seconds = 0;
    QString backup; // the backup file, when one was kept

    bool Passed() const { return outcome == TransferOutcome::Completed; }
    // "passed", "radio not found", "verify failed: ...".
    QString Text() const;
    // Time, port, identification bytes, result, seconds, backup file.
    QString LogLine() const;
};

inline constexpr char kFleetLogHeader[] = "Time,Port,Identification,Result,Seconds,Backup\n";

// One cable of a fleet write: its own copy of the record, worker, thread and
// answers (the password given, no retry), so a radio that fails or hangs
// never holds up the others. The callbacks are called on its thread.
class FleetRadio : public TransferOwner
{
public:
    using ProgressCallback = std::function<void(int value)>;
    using FinishedCallback = std::function<void(const FleetResult &result)>;

    FleetRadio(const RadioSession &session, QString port, const QString &device,
               PasswordEntry entry, QString backupFolder, bool verify);
    ~FleetRadio() override;

    void Start(FinishedCallback finished, ProgressCallback progress = {});
    void Wait();

    void Progress(int value) override;
    void RadioNotFound(const SearchSeen &) override {}
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    bool AskRetry(TransferFailure, const SearchSeen &) override { return false; }
    void Resending() override {}
    bool KeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void VerifyFailed(int address) override;
    void ReadDone(const RadioFound &, const RadioImage &) override {}
    void ShowCompleted(TransferMode) override {}

private:
    RadioSession m_session;
    QString m_port;
    PasswordEntry m_entry;
    QString m_backupFolder;
    CTransferWorker m_worker;
    std::unique_ptr<QThread> m_thread;
    ProgressCallback m_progress;
    FleetResult m_result;
};

// "COM3" or a device path for each port of a comma-separated list, with the
// device it resolves to through the port map; false with a message for a
// port without a device or one given twice.
bool ResolveFleetPorts(const QString &list, const PortMap &map, QStringList &names,
                       QStringList &devices, QString *error);

} // namespace talvex
