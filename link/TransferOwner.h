// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/BandTable.h"
#include "data/RadioData.h"
#include "link/CloneProtocol.h"
#include "link/PortStatus.h"
#include "link/RadioPassword.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <functional>

namespace talvex {

enum class TransferMode
{
    Idle = 0,
    Read = 2,
    Write = 3,
};

// Why the failure box is shown.
enum class TransferFailure
{
    RadioNotFound,
    TransferFailed,
    RadioLost, // it answered the first search, not the one after the password
};

// How a job ended, for callers that report it themselves.
enum class TransferOutcome
{
    Completed,
    RadioNotFound,
    PasswordRefused,
    RadioLost, // the second search, after the password check, failed
    TransferFailed,
    BackupRefused, // the radio's memory could not be kept before a write
    VerifyFailed,  // what was read back differs from what was written
    BandRefused,   // the owner would not write the image into the radio that answered
    NotStarted,
};

// The exchanges a job is made of, each with its own progress from 0 to 100.
enum class TransferPhase
{
    Reading,
    BackingUp, // the read before a write whose memory is kept
    Writing,
    Verifying, // the read back after a write
};

// What a write does besides writing. Each step is a complete exchange of its
// own (searches, blocks, end bytes), as the radio may leave programming mode
// after the end bytes; the password is asked once, before the first.
struct WriteSafety
{
    bool backup = false; // read the radio first and have the owner keep it
    bool verify = false; // read back what was written and compare
};

// What a port search learnt of the radio.
struct RadioFound
{
    int comPort = 0; // the COM port it answered on; 0 when a device path was searched
    BandLimits band; // from its identification
    std::array<quint8, kPasswordBlockSize> passwordCopy{};
    std::array<quint8, clone::kIdentSize> ident{}; // band code, then the model's bytes
};

// Blocks 0 to 5 as a read brought them or a write sends them, and the block
// whose data bytes 16 to 31 a write sends to the password address.
struct RadioImage
{
    std::array<MemBlock, kSettingsBlock + 1> blocks{};
    MemBlock passwordBlock;
};

// The data bytes a write sends of each of blocks 0 to 5, from the first:
// block 0's first piece, the whole of the others. The rest of block 0 is
// read but never written.
constexpr int WrittenBytes(int block)
{
    return block == 0 ? clone::kPieceSize : kBlockDataSize;
}

// Ports that exist but could not be opened, with the reason for each.
using RefusedPorts = QList<PortStatus>;

// A port that opened but gave no radio's answer: the first bytes that came
// back on it, none when it stayed silent.
struct PortHeard
{
    int port = 0; // COMn; 0 when a device path was searched
    QString device;
    QByteArray bytes;
};

// What a search that found no radio saw: the ports that could not be
// opened, and what came back on those that could, in the order tried.
struct SearchSeen
{
    RefusedPorts refused;
    QList<PortHeard> heard;
};

// What the transfer worker needs of the window (or tool) that started it.
// The worker never touches the owner's record: it hands over what it learnt
// and asks for what it sends. It calls these from its own thread; Progress,
// RadioNotFound, Resending and ReadDone are notifications, the others wait
// for the owner's answer.
class TransferOwner
{
public:
    virtual ~TransferOwner() = default;

    virtual void Progress(int value) = 0;
    // An exchange starts after the radio was found; its progress starts
    // from 0. Owners that show only the progress need not follow it.
    virtual void PhaseStarted(TransferPhase) {}
    virtual void RadioNotFound(const SearchSeen &seen) = 0;
    // 1 lets the transfer go on. For a write the owner first takes in what
    // the search found, and on success fills `image` with what is to be sent
    // (the band words already in block 5); for a read `image` is null.
    virtual int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) = 0;
    // A write, after the password check and before anything is read or
    // written: whether `image` may go into the radio that answered (its
    // band). False ends the job with nothing written.
    virtual bool AcceptImage(const RadioFound &found, const RadioImage &image) = 0;
    // The failure box; true when the user chose Retry. `seen` is empty
    // unless the radio was not found or lost.
    virtual bool AskRetry(TransferFailure failure, const SearchSeen &seen) = 0;
    // A written piece went unanswered and is being sent again.
    virtual void Resending() = 0;
    // Before a write with backup: the radio's memory as just read. False
    // stops the job before anything is written (it could not be kept, or
    // the user chose not to go on).
    virtual bool KeepBackup(const RadioFound &found, const RadioImage &radio) = 0;
    // The read-back after a write differed; `address` is the first radio
    // address that did.
    virtual void VerifyFailed(int address) = 0;
    // A read has completed: the owner takes in the radio's memory.
    virtual void ReadDone(const RadioFound &found, const RadioImage &image) = 0;
    // The completion box; returns when the user has closed it.
    virtual void ShowCompleted(TransferMode mode) = 0;
    // The job has ended, after its last box; how it ended.
    virtual void JobEnded(TransferOutcome) {}
};

// How the worker's calls reach its owner. By default each call runs at once
// on the worker's thread, for owners that live there (the command-line tool,
// a fleet radio); a window has them carried to its own thread instead.
class OwnerCalls
{
public:
    virtual ~OwnerCalls() = default;
    // A notice: it may run later; the worker goes on at once.
    virtual void Post(std::function<void()> call) { call(); }
    // A question: returns once the call has run.
    virtual void Ask(const std::function<void()> &call) { call(); }
};

} // namespace talvex
