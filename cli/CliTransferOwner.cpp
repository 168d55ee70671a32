#include "cli/CliTransferOwner.h"

#include "cli/Arguments.h"
#include "cli/Verbs.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace talvex::cli {

namespace {

constexpr int kFullBar = 100;
constexpr int kBarWidth = 30;

} // namespace

CliTransferOwner::CliTransferOwner(RadioSession &session, PasswordEntry entry, int retries)
    : m_session(session), m_entry(std::move(entry)), m_retriesLeft(retries),
      m_showProgress(isatty(fileno(stderr)) != 0)
{
}

void CliTransferOwner::Progress(int value)
{
    if (!m_showProgress)
        return;
    QTextStream err(stderr);
    if (value == 0) {
        err << '\r' << QString(kBarWidth + 8, QLatin1Char(' ')) << '\r';
        return;
    }
    const int shown = std::min(value, kFullBar);
    const int filled = shown * kBarWidth / kFullBar;
    err << "\r[" << QString(filled, QLatin1Char('#'))
        << QString(kBarWidth - filled, QLatin1Char('.')) << "] " << shown << '%';
}

int CliTransferOwner::CheckPassword(TransferMode mode, const RadioPasswordBytes &radioPassword)
{
    RadioData &data = m_session.data;
    const PasswordVerdict verdict =
        mode == TransferMode::Read
            ? CheckReadPassword(radioPassword, m_entry, data, m_session.savedPassword)
            : CheckWritePassword(radioPassword, m_entry, data, m_session.savedPassword);
    if (mode == TransferMode::Write && verdict.result != 0)
        m_session.PutBandWordsIntoRecord();
    return verdict.result;
}

bool CliTransferOwner::AskRetry(TransferFailure failure)
{
    if (m_retriesLeft <= 0)
        return false;
    --m_retriesLeft;
    Report(kExitOk, failure == TransferFailure::RadioNotFound
                        ? QStringLiteral("radio not found, retrying")
                        : QStringLiteral("transfer failed, retrying"));
    return true;
}

void CliTransferOwner::ReadDone()
{
    m_session.ShowBandOfData();
}

} // namespace talvex::cli
