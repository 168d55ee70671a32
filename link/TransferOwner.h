#pragma once

#include "link/RadioPassword.h"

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
};

// How a job ended, for callers that report it themselves.
enum class TransferOutcome
{
    Completed,
    RadioNotFound,
    PasswordRefused,
    RadioLost, // the second search, after the password check, failed
    TransferFailed,
    NotStarted,
};

// What the transfer worker needs of the window (or tool) that started it.
// The worker calls these from its own thread. Progress, RadioNotFound and
// ReadDone are notifications; the others wait for the owner's answer.
class TransferOwner
{
public:
    virtual ~TransferOwner() = default;

    virtual void Progress(int value) = 0;
    virtual void RadioNotFound() = 0;
    // 1 lets the transfer go on. A write check that answers non-zero has
    // already put the band words into the record.
    virtual int CheckPassword(TransferMode mode, const RadioPasswordBytes &radioPassword) = 0;
    // The failure box; true when the user chose Retry.
    virtual bool AskRetry(TransferFailure failure) = 0;
    // A read has completed and the record holds the radio's memory.
    virtual void ReadDone() = 0;
    // The completion box; returns when the user has closed it.
    virtual void ShowCompleted(TransferMode mode) = 0;
};

} // namespace talvex
