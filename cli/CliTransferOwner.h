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

    // The ports of the last failed search that exist but could not be opened.
    const RefusedPorts &Refused() const { return m_refused; }

    void Progress(int value) override;
    void RadioNotFound(const RefusedPorts &refused) override { m_refused = refused; }
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    bool AskRetry(TransferFailure failure, const RefusedPorts &refused) override;
    void Resending() override;
    void ReadDone(const RadioFound &found, const RadioImage &image) override;
    void ShowCompleted(TransferMode) override {}

private:
    void EndProgressLine();

    RadioSession &m_session;
    PasswordEntry m_entry;
    int m_retriesLeft;
    bool m_showProgress;
    RefusedPorts m_refused;
};

} // namespace talvex::cli
