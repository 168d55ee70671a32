// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RadioDocument.h"
#include "plan/PlanLibrary.h"

#include <QString>

class QWidget;

namespace talvex::gui {

// The channel plan commands: File > New from Channel Plan (one undo step),
// Programming > Check Against Plan with its Make Receive-Only (one undo
// step), Settings > Transmit Plan (remembered in "plan.ini" in the
// settings folder), and the question before a write when channels are not
// permitted under the chosen plan. The plan files are read again each
// time, so a plan added while the program runs is found.
class PlanCommands
{
public:
    PlanCommands(RadioDocument &document, QWidget &window) : m_document(document), m_window(window)
    {
    }

    void NewFromPlan();
    void CheckAgainstPlan();
    void ChooseTransmitPlan();
    // Before a write: true without a chosen plan, or when every channel is
    // permitted, or the user said Yes (No is the default). A chosen plan
    // that cannot be read is said so, and nothing is written.
    bool ConfirmWrite();
    // The plan chosen for writes; empty when none.
    QString TransmitPlan() const;

private:
    PlanLibrary Library() const { return PlanLibrary(m_document.Session().Folders()); }
    // False, with a message, when there is no plan at all.
    bool HasPlans(const PlanLibrary &library) const;
    QString ChoicePath() const;
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument &m_document;
    QWidget &m_window;
};

} // namespace talvex::gui
