// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RadioDocument.h"

class QWidget;

namespace talvex::gui {

// Edit > Batch Channel Setup and Function Settings: their dialogs, and the
// undo steps they make, named after the command.
class EditCommands
{
public:
    EditCommands(RadioDocument &document, QWidget &window) : m_document(document), m_window(window)
    {
    }

    // Each OK of the batch dialog is one undo step; the dialog stays open.
    void BatchChannels();
    // The dialog reads its values; only OK makes them one undo step.
    void FunctionSettings();

private:
    RadioDocument &m_document;
    QWidget &m_window;
};

} // namespace talvex::gui
