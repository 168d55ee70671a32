// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliTransferOwner.h"

#include "cable/CableTexts.h"
#include "cli/Arguments.h"
#include "cli/Verbs.h"
#include "data/PrintableText.h"
#include "session/BandGuard.h"
#include "session/TransferAnswers.h"
#include "session/WriteBackup.h"

#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace talvex::cli {

namespace {

// Progress values are read as percentages, and anything above 100 is drawn as 100.
constexpr int kFullBar = 100;
constexpr int kBarWidth = 30;

// The bar is drawn for a person watching a terminal, not into a file or pipe.
bool StderrIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

} // namespace

// `retries` is the number of further times AskRetry answers yes. Whether stderr is a terminal is
// decided once, here, for the whole transfer.
CliTransferOwner::CliTransferOwner(RadioSession &session, PasswordEntry entry, int retries)
    : m_session(session), m_entry(std::move(entry)), m_retriesLeft(retries),
      m_showProgress(StderrIsTerminal())
{
}

// Clears the progress bar so that a message starts on an empty line.
void CliTransferOwner::EndProgressLine()
{
    // A full bar is "[" plus 30 characters plus "] " plus "100%", which is 37 characters. The 38
    // spaces therefore cover it, and the surrounding carriage returns put the cursor back at the
    // start of the line.
    if (m_showProgress)
        QTextStream(stderr) << '\r' << QString(kBarWidth + 8, QLatin1Char(' ')) << '\r';
}

void CliTransferOwner::Progress(int value)
{
    if (!m_showProgress)
        return;
    // Zero clears the line instead of drawing an empty bar.
    if (value == 0) {
        EndProgressLine();
        return;
    }
    QTextStream err(stderr);
    const int shown = std::min(value, kFullBar);
    // Integer division rounds down. For example, 50 gives 50*30/100 = 15 '#' and 15 '.', while 99
    // gives 29 filled places.
    const int filled = shown * kBarWidth / kFullBar;
    // No newline is written, so the "\r" of the next call draws over this same line.
    err << "\r[" << QString(filled, QLatin1Char('#'))
        << QString(kBarWidth - filled, QLatin1Char('.')) << "] " << shown << '%';
}

int CliTransferOwner::CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image)
{
    // The password answer comes from the entry given at construction, and only its result field is
    // passed back to the worker.
    return AnswerPasswordCheck(m_session, mode, found, m_entry, image).result;
}

// A radio whose band the table does not know is written with a note; one
// of another band only when the user said so.
bool CliTransferOwner::AcceptImage(const RadioFound &found, const RadioImage &image)
{
    const BandCheck check = CheckImageBand(image, found.ident[0]);
    // An image outside the radio's band is written only when AllowOtherBand was set. The notes go
    // to stderr through Report, whose status is ignored here.
    if (check.Fits() || m_allowOtherBand) {
        EndProgressLine();
        if (!check.known)
            Report(kExitOk, QStringLiteral("note: %1").arg(check.NotChecked()));
        else if (!check.Fits())
            Report(kExitOk, QStringLiteral("writing although %1").arg(check.Refusal()));
        return true;
    }
    // The refusal is kept so that the caller can report it once the transfer ends with the image
    // refused.
    m_problem = check.Refusal();
    return false;
}

bool CliTransferOwner::AskRetry(TransferFailure failure, const SearchSeen &seen)
{
    // Each retry uses up one from the budget; with a budget of 0, the first failure ends the
    // transfer.
    if (m_retriesLeft <= 0)
        return false;
    --m_retriesLeft;
    QString reason;
    // Each port that refused to open adds "; <device> <detail>". With no refused ports, the reason
    // stays empty and the line reads "transfer failed, retrying".
    for (const PortStatus &port : seen.refused)
        reason += QStringLiteral("; %1 %2").arg(port.device, port.detail);
    QString what = QStringLiteral("transfer failed%1, retrying");
    if (failure == TransferFailure::RadioNotFound)
        what = QStringLiteral("radio not found%1, retrying");
    else if (failure == TransferFailure::RadioLost)
        what = QStringLiteral("the radio stopped answering after the password check%1, retrying");
    Report(kExitOk, what.arg(reason));
    return true;
}

void CliTransferOwner::Resending()
{
    // The bar is cleared first so that the notice does not run into it.
    EndProgressLine();
    Report(kExitOk, QStringLiteral("the radio did not answer a written piece; sending it again "
                                   "(this can take up to 22 seconds)"));
}

bool CliTransferOwner::KeepBackup(const RadioFound &found, const RadioImage &radio)
{
    QString path;
    TalvexError error;
    // The backup is named after the port the user gave, or after the port the radio answered on
    // when none was given.
    const QString port = m_port.isEmpty() ? PortName(found.comPort) : m_port;
    if (!SaveBackup(m_backupFolder, port, m_session, found, radio, &path, &error)) {
        // On failure the message is kept and false is returned, which refuses the backup so that
        // the write does not go ahead.
        m_problem = error.message;
        return false;
    }
    EndProgressLine();
    Report(kExitOk, QStringLiteral("backup of the radio saved to %1").arg(ShownPath(path)));
    return true;
}

void CliTransferOwner::VerifyFailed(int address)
{
    // The message uses the English texts, like every other message of talvex-cli.
    m_problem = VerifyFailedText(address, EnglishTexts());
}

void CliTransferOwner::ReadDone(const RadioFound &found, const RadioImage &image)
{
    // The read image is taken into the session before ShowBandOfData runs on the session's data.
    TakeRead(m_session, found, image);
    m_session.ShowBandOfData();
}

} // namespace talvex::cli
