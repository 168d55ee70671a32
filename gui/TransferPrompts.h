// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/ProgStatusBar.h"
#include "gui/RadioDocument.h"
#include "link/TransferOwner.h"
#include "session/SpokenProgress.h"

#include <QElapsedTimer>
#include <QStringList>

class QWidget;

namespace talvex::gui {

// The desktop program's side of a transfer, on the user-interface thread:
// the progress in the status bar and what it says aloud, the password dialogs, the questions and
// the box that ends every job, and the document taking in what was read.
class TransferPrompts : public TransferOwner
{
public:
    TransferPrompts(RadioDocument &document, QWidget &window, CProgStatusBar &statusBar);

    // A job starts: the port chosen in the settings and where the port map
    // is looked for.
    void JobStarting(TransferMode mode, int chosenPort, const QStringList &portsFolders);

    // The bar and what is said aloud follow the job.
    void Progress(int value) override;
    void PhaseStarted(TransferPhase phase) override;
    // No radio answered; AskRetry then asks what next.
    void RadioNotFound(const SearchSeen &seen) override;
    // The password dialog of a read or a write.
    int CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image) override;
    // Before a write: a radio of another band than the image's is written
    // only after a yes.
    bool AcceptImage(const RadioFound &found, const RadioImage &image) override;
    bool AskRetry(TransferFailure failure, const SearchSeen &seen) override;
    void Resending() override;
    bool KeepBackup(const RadioFound &found, const RadioImage &radio) override;
    void VerifyFailed(int address) override;
    // The document takes in what was read.
    void ReadDone(const RadioFound &found, const RadioImage &image) override;
    void ShowCompleted(TransferMode mode) override;
    void JobEnded(TransferOutcome outcome) override;

private:
    const QString &Text(int index) const { return m_document.Texts()[index]; }
    // "COM2 (/dev/ttyUSB0)" for the port the radio answered on.
    QString AnsweredOn(const RadioFound &found) const;
    QString CompletedText(TransferMode mode) const;
    bool AcceptOtherPort(const RadioFound &found);
    QString PortProblems(const SearchSeen &seen) const;

    RadioDocument &m_document;
    QWidget &m_window;
    CProgStatusBar &m_statusBar;
    TransferMode m_mode = TransferMode::Idle;
    QString m_phase;
    SpokenProgress m_spoken;
    QElapsedTimer m_clock;
    bool m_resendTold = false;
    int m_chosenPort = 0;
    QStringList m_portsFolders;
    QString m_answeredOn;
};

} // namespace talvex::gui
