// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/TransferOwner.h"
#include "session/RadioSession.h"

namespace talvex::cli {

// Answers the transfer worker as the user would in the desktop program's
// boxes: the password from the command line, Retry a given number of times.
class CliTransferOwner : public TransferOwner
{
public:
    CliTransferOwner(RadioSession &session, PasswordEntry entry, int retries);

    // What the last search that found no radio saw.
    const SearchSeen &Seen() const { return m_seen; }
    // Before a write: keep the radio's memory in this folder (empty: none),
    // naming it after `port` (empty: the port the radio answered on).
    void SetBackupFolder(const QString &folder, const QString &port)
    {
        m_backupFolder = folder;
        m_port = port;
    }
    // Write even when a channel of the image lies outside the radio's band.
    void AllowOtherBand(bool allow) { m_allowOtherBand = allow; }
    // Why the backup could not be kept, where the read-back differed, or why
    // the image does not suit the radio.
    const QString &Problem() const { return m_problem; }

    void Progress(int value) override;
    void RadioNotFound(const SearchSeen &seen) override { m_seen = seen; }
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    bool AcceptImage(const RadioFound &found, const RadioImage &image) override;
    bool AskRetry(TransferFailure failure, const SearchSeen &seen) override;
    void Resending() override;
    bool KeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void VerifyFailed(int address) override;
    void ReadDone(const RadioFound &found, const RadioImage &image) override;
    void ShowCompleted(TransferMode) override {}

private:
    void EndProgressLine();

    RadioSession &m_session;
    PasswordEntry m_entry;
    int m_retriesLeft;
    bool m_showProgress;
    SearchSeen m_seen;
    QString m_backupFolder;
    QString m_port;
    QString m_problem;
    bool m_allowOtherBand = false;
};

} // namespace talvex::cli
