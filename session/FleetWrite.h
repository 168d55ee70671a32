// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/RadioPassword.h"
#include "link/TransferWorker.h"
#include "session/RadioSession.h"

#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace talvex {

// One cable of a fleet write and the DTMF ID code its radio gets.
struct FleetTarget
{
    QString port;   // "COM3" or a device path, as the user gave it
    QString device; // the device it resolves to
    QString idCode; // empty: the image's own code
};

// What every radio of a fleet write shares.
struct FleetOptions
{
    PasswordEntry entry;
    QString backupFolder; // empty: no backups
    bool verify = false;
    // Write even when a channel of the image lies outside the radio's band.
    bool allowOtherBand = false;
    // The channel plan the image was checked against, for the job record;
    // empty when none was chosen.
    QString plan;
};

// SHA-256 in hex of the image bytes a write sends: the first 16 data bytes
// of block 0, then the 64 data bytes of blocks 1 to 5 (416 bytes, with the
// ID code and the band words in block 5). The password piece is left out,
// as it carries each radio's own login password.
QString WrittenImageSha256(const RadioImage &image);

// One row of the job record, field by field.
struct FleetLogRow
{
    QString time;
    QString port;
    QString device;
    QString ident;
    QString idCode;
    QString imageHash;
    QString backup;
    QString verify;
    QString outcome;
    QString message;
    QString plan;

    // The row as one CSV line, with its line end; without the plan column
    // for a log begun before it (the plan then goes into the message).
    QString Line(bool withPlan = true) const;
    // A line of the log; empty when it holds neither the eleven fields nor
    // the ten of a log without the plan column.
    static std::optional<FleetLogRow> Parse(const QString &line);
};

inline constexpr char kFleetLogHeader[] =
    "Time,Port,Device,Identification,IdCode,ImageSha256,Backup,Verify,Outcome,Message,Plan";
// The header of logs written before the plan column, which are still read
// and appended to in their own columns.
inline constexpr char kFleetLogHeaderWithoutPlan[] =
    "Time,Port,Device,Identification,IdCode,ImageSha256,Backup,Verify,Outcome,Message";

// Words of the outcome column.
inline constexpr char kFleetPassed[] = "passed";
inline constexpr char kFleetSkipped[] = "skipped";
inline constexpr char kFleetStarted[] = "started";

// How one radio of a fleet write ended.
struct FleetResult
{
    FleetTarget target; // the code is the one written
    QString imageHash;  // WrittenImageSha256 of the image for this radio
    QString time;       // when it ended, ISO 8601
    QString ident;      // the identification bytes in hex, once the radio answered
    TransferOutcome outcome = TransferOutcome::NotStarted;
    bool verifyAsked = false;
    QString problem;      // why the backup, the verify or the band check stopped it
    QString note;         // what the band check could not check or let through
    RefusedPorts refused; // the device, when it could not be opened
    QString passedAt;     // skipped: when the log says it passed
    double seconds = 0;
    QString backup;          // the backup file, when one was kept
    QString plan;            // the channel plan of the job; empty when none
    bool rowMissing = false; // its row could not be written to the log

    bool Passed() const { return outcome == TransferOutcome::Completed; }
    bool Skipped() const { return !passedAt.isEmpty(); }
    // "passed", "skipped", "refused" or "failed".
    QString OutcomeWord() const;
    // What happened, in words: "device busy: ...", "verify failed: ...".
    QString Text() const;
    FleetLogRow LogRow() const;
    // The row written before the radio is touched; the row of its end
    // follows it.
    FleetLogRow StartRow() const;
};

// One cable of a fleet write: its own copy of the record with the radio's
// ID code in it, worker, thread and answers (the password given, no
// retry), so a radio that fails or hangs never holds up the others. The
// callbacks are called on its thread.
class FleetRadio : public TransferOwner
{
public:
    using ProgressCallback = std::function<void(int value)>;
    using FinishedCallback = std::function<void(const FleetResult &result)>;

    FleetRadio(const RadioSession &session, FleetTarget target, const FleetOptions &options);
    ~FleetRadio() override;

    // The result before the radio runs: its target and image hash.
    const FleetResult &Planned() const { return m_result; }
    void Start(FinishedCallback finished, ProgressCallback progress = {});
    void Wait();

    void Progress(int value) override;
    void RadioNotFound(const SearchSeen &seen) override;
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    bool AcceptImage(const RadioFound &found, const RadioImage &image) override;
    bool AskRetry(TransferFailure, const SearchSeen &) override { return false; }
    void Resending() override {}
    bool KeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void VerifyFailed(int address) override;
    void ReadDone(const RadioFound &, const RadioImage &) override {}
    void ShowCompleted(TransferMode) override {}

private:
    RadioSession m_session;
    FleetOptions m_options;
    CTransferWorker m_worker;
    std::unique_ptr<QThread> m_thread;
    ProgressCallback m_progress;
    FleetResult m_result;
};

} // namespace talvex
