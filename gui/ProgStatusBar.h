// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/dialogs/StatusNotice.h"

#include <QProgressBar>
#include <QStatusBar>

namespace talvex::gui {

// The status bar with a progress bar over its first pane, shown from the
// first progress value of a transfer to the 0 that ends it, and beside it
// the line that says what the transfer does, also to a screen reader.
class CProgStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int kFull = 100;

    explicit CProgStatusBar(QWidget *parent = nullptr);

    // Values above 100 show a full bar.
    void SetProgress(unsigned position);
    QProgressBar &Progress() { return m_wndProgress; }
    StatusNotice &Notice() { return m_notice; }

private:
    QProgressBar m_wndProgress;
    StatusNotice m_notice;
};

} // namespace talvex::gui
