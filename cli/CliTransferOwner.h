#pragma once

#include "frame/RadioSession.h"
#include "link/TransferOwner.h"

namespace talvex::cli {

// Answers the transfer worker as the user would in the desktop program's
// boxes: the password from the command line, Retry a given number of times.
class CliTransferOwner : public TransferOwner
{
public:
    CliTransferOwner(RadioSession &session, PasswordEntry entry, int retries);

    void Progress(int value) override;
    void RadioNotFound() override {}
    int CheckPassword(TransferMode mode, const RadioPasswordBytes &radioPassword) override;
    bool AskRetry(TransferFailure failure) override;
    void ReadDone() override;
    void ShowCompleted(TransferMode) override {}

private:
    RadioSession &m_session;
    PasswordEntry m_entry;
    int m_retriesLeft;
    bool m_showProgress;
};

} // namespace talvex::cli
