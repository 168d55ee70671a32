// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/ProgStatusBar.h"
#include "gui/RadioDocument.h"
#include "gui/TransferController.h"
#include "gui/TransferPrompts.h"

class QWidget;

namespace talvex::gui {

class FileCommands;
class PlanCommands;

// The jobs on the radio and what they start from: Programming > Read,
// Write, the safety choices of a write and Write to Several Radios, and
// Settings > COM Port. A job runs on its own thread; commands that would
// change the record meanwhile are refused (RefuseWhileBusy).
class TransferCommands
{
public:
    // A read first saves or gives up unsaved changes through `files`; a
    // write asks first when `plans` finds channels its plan does not permit.
    TransferCommands(RadioDocument &document, QWidget &window, CProgStatusBar &statusBar,
                     FileCommands &files, PlanCommands &plans);

    void Read() { Start(TransferMode::Read); }
    void Write() { Start(TransferMode::Write); }
    // The record goes to several radios at once with the same safety
    // choices; the window's own job must not run beside it.
    void WriteSeveral();
    // Backing up before a write and verifying after it, as the Programming
    // menu's check items say.
    void ChooseSafety(WriteSafetyChoice choice) { m_document.SetWriteSafety(choice); }
    // Only ports that can be opened now can be chosen.
    void ChoosePort();

    // True, after telling the user, while a job runs.
    bool RefuseWhileBusy();
    TransferController &Link() { return m_link; }

private:
    void Start(TransferMode mode);
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument &m_document;
    QWidget &m_window;
    FileCommands &m_files;
    PlanCommands &m_plans;
    TransferController m_link;
    TransferPrompts m_prompts;
};

} // namespace talvex::gui
