// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TransferPrompts.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "cable/CableTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/ReadPass.h"
#include "gui/dialogs/WritePass.h"
#include "link/PortMap.h"
#include "session/BandGuard.h"
#include "session/ImageDiff.h"
#include "session/WriteBackup.h"

#include <QMessageBox>
#include <QWidget>

#include <array>

namespace talvex::gui {

TransferPrompts::TransferPrompts(RadioDocument &document, QWidget &window,
                                 CProgStatusBar &statusBar)
    : m_document(document), m_window(window), m_statusBar(statusBar)
{
    m_clock.start();
}

// A screen reader user hears the job start, each of its exchanges, its
// percentage now and then, and how it ended, wherever the focus is.
void TransferPrompts::JobStarting(TransferMode mode, int chosenPort,
                                  const QStringList &portsFolders)
{
    m_mode = mode;
    m_chosenPort = chosenPort;
    m_portsFolders = portsFolders;
    m_answeredOn.clear();
    m_resendTold = false;
    m_statusBar.Notice().Announce(Text(kTextHeardSearching));
}

void TransferPrompts::Progress(int value)
{
    m_statusBar.SetProgress(unsigned(std::max(value, 0)));
    if (value == 0)
        m_statusBar.update();
    if (!m_phase.isEmpty() && m_spoken.Due(value, m_clock.elapsed()))
        m_statusBar.Notice().Announce(Text(kTextHeardPercent).arg(m_phase).arg(value));
}

void TransferPrompts::PhaseStarted(TransferPhase phase)
{
    static constexpr std::array kPhaseTexts{kTextHeardReading, kTextHeardBackingUp,
                                            kTextHeardWriting, kTextHeardVerifying};
    m_phase = Text(kPhaseTexts[std::size_t(phase)]);
    m_spoken.Restart(m_clock.elapsed());
    m_statusBar.Notice().Announce(m_phase);
}

// A job whose end a box has told shows its outcome without a word; one
// that ended without a box says that the radio was left as it was.
void TransferPrompts::JobEnded(TransferOutcome outcome)
{
    m_phase.clear();
    if (m_mode == TransferMode::Write)
        m_document.TakeWriteEnd(outcome);
    StatusNotice &notice = m_statusBar.Notice();
    switch (outcome) {
    case TransferOutcome::Completed:
        notice.Show(CompletedText(m_mode));
        break;
    case TransferOutcome::RadioNotFound:
    case TransferOutcome::RadioLost:
    case TransferOutcome::TransferFailed:
    case TransferOutcome::VerifyFailed:
        notice.Show(Text(kTextHeardFailed));
        break;
    case TransferOutcome::PasswordRefused:
    case TransferOutcome::BackupRefused:
    case TransferOutcome::BandRefused:
    case TransferOutcome::NotStarted:
        notice.Announce(
            Text(m_mode == TransferMode::Read ? kTextHeardNothingRead : kTextHeardNothingWritten));
        break;
    }
}

void TransferPrompts::RadioNotFound(const SearchSeen &)
{
    m_statusBar.update();
}

QString TransferPrompts::AnsweredOn(const RadioFound &found) const
{
    if (found.comPort == 0)
        return {};
    const QString port = PortName(found.comPort);
    return PortLabel(port, PortMap::FromFolders(m_portsFolders).Resolve(port));
}

// A write goes only where the user meant it to: a radio that answered on
// another port than the chosen one is written only after a yes.
bool TransferPrompts::AcceptOtherPort(const RadioFound &found)
{
    if (found.comPort == 0 || m_chosenPort == 0 || found.comPort == m_chosenPort)
        return true;
    QMessageBox box(QMessageBox::Question, m_window.windowTitle(),
                    Text(kTextOtherPortQuestion).arg(AnsweredOn(found), PortName(m_chosenPort)),
                    QMessageBox::Yes | QMessageBox::No, &m_window);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int TransferPrompts::CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image)
{
    m_answeredOn = AnsweredOn(found);
    if (mode == TransferMode::Write && !AcceptOtherPort(found))
        return 0;
    const RadioData &data = m_document.Data();
    PasswordEntry entry;
    if (mode == TransferMode::Read) {
        CReadPass dialog(m_document.Texts(), data.ReadPassKnown == 1, m_answeredOn, &m_window);
        dialog.exec();
        entry = dialog.Entry();
    } else {
        CWritePass dialog(m_document.Texts(), data.WritePassKnown == 1, m_answeredOn, &m_window);
        dialog.exec();
        entry = dialog.Entry();
    }
    const PasswordVerdict verdict = m_document.AnswerPassword(mode, found, entry, image);
    if (verdict.showErrorBox)
        QMessageBox::warning(&m_window, Text(kTextPasswordErrorCaption), Text(kTextPasswordError));
    return verdict.result;
}

bool TransferPrompts::AcceptImage(const RadioFound &found, const RadioImage &image)
{
    const BandCheck check = CheckImageBand(image, found.ident[0]);
    if (!check.known)
        m_statusBar.Notice().Announce(Text(kTextBandNotChecked).arg(check.IdentText()));
    if (check.Fits())
        return true;
    QMessageBox box(QMessageBox::Warning, m_window.windowTitle(),
                    Text(kTextOtherBandQuestion)
                        .arg(BandText(check.radioBand))
                        .arg(check.channel)
                        .arg(check.frequency, BandText(check.imageBand)),
                    QMessageBox::Yes | QMessageBox::No, &m_window);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The reasons a port could not be used and what came back on the others,
// one line each, for the failure box.
QString TransferPrompts::PortProblems(const SearchSeen &seen) const
{
    QStringList lines = RefusedPortLines(seen.refused, m_document.Texts(), true);
    lines += SearchSeenLines(seen, m_document.Texts());
    return lines.join(QLatin1Char('\n'));
}

bool TransferPrompts::AskRetry(TransferFailure failure, const SearchSeen &seen)
{
    QString detail = failure == TransferFailure::TransferFailed ? QString() : PortProblems(seen);
    if (failure == TransferFailure::RadioLost)
        detail.prepend(Text(kTextRadioLost) + QLatin1Char(' ') + Text(kTextRadioLostDetail) +
                       (detail.isEmpty() ? QString() : QStringLiteral("\n")));
    return ShowMessageBox(&m_window, QMessageBox::Critical, m_document.Texts(),
                          {Text(kTextLinkFailedCaption), Text(kTextLinkFailed), detail},
                          QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
}

// Said once a job, in the line beside the progress, which stays in view: a
// slow link is worth knowing about, every piece sent again is not.
void TransferPrompts::Resending()
{
    if (m_resendTold)
        return;
    m_statusBar.Notice().Announce(Text(kTextResending));
    m_resendTold = true;
}

// The radio's memory is kept in the backup folder first; then the user sees
// what the write will change and decides (nothing to decide when nothing
// changes).
bool TransferPrompts::KeepBackup(const RadioFound &found, const RadioImage &radio)
{
    const QString port = found.comPort != 0 ? PortName(found.comPort) : QStringLiteral("radio");
    const RadioSession &session = m_document.Session();
    TalvexError error;
    if (!SaveBackup(DefaultBackupFolder(session), port, session, found, radio, nullptr, &error)) {
        ShowMessageBox(&m_window, QMessageBox::Critical, m_document.Texts(),
                       {m_window.windowTitle(), Text(kTextBackupNotSaved), error.message});
        return false;
    }
    const RadioData asRead = RadioAsRead(m_document.Data(), found, radio);
    const QStringList changes =
        DescribeDifferences(asRead, RadioAsWritten(asRead, m_document.Data()), m_document.Texts());
    if (changes.isEmpty())
        return true;
    return ShowMessageBox(
               &m_window, QMessageBox::Question, m_document.Texts(),
               {m_window.windowTitle(), Text(kTextWriteChanges), changes.join(QLatin1Char('\n'))},
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

void TransferPrompts::VerifyFailed(int address)
{
    QMessageBox::critical(&m_window, Text(kTextLinkFailedCaption),
                          VerifyFailedText(address, m_document.Texts()));
}

void TransferPrompts::ReadDone(const RadioFound &found, const RadioImage &image)
{
    m_document.TakeRead(found, image);
}

// "Read Complete", "Write Complete".
QString TransferPrompts::CompletedText(TransferMode mode) const
{
    const int text = mode == TransferMode::Read ? kTextReadComplete : kTextWriteComplete;
    return Text(text) + Text(kTextCompleteCaption);
}

void TransferPrompts::ShowCompleted(TransferMode mode)
{
    const QString answeredOn =
        m_answeredOn.isEmpty() ? QString() : Text(kTextRadioAnsweredOn).arg(m_answeredOn);
    ShowMessageBox(&m_window, QMessageBox::Information, m_document.Texts(),
                   {Text(kTextCompleteCaption), CompletedText(mode), answeredOn});
}

} // namespace talvex::gui
