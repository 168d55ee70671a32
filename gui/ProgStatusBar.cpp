// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgStatusBar.h"

#include <algorithm>

namespace talvex::gui {

CProgStatusBar::CProgStatusBar(QWidget *parent) : QStatusBar(parent)
{
    m_wndProgress.setRange(0, kFull);
    m_wndProgress.setTextVisible(true);
    m_wndProgress.hide();
    addWidget(&m_wndProgress, 1);
    addPermanentWidget(&m_notice);
}

void CProgStatusBar::SetProgress(unsigned position)
{
    const bool visible = position > 0;
    if (visible != m_wndProgress.isVisibleTo(this)) {
        clearMessage();
        m_wndProgress.setVisible(visible);
    }
    // A progress bar ignores values outside its range, so clamp them.
    m_wndProgress.setValue(int(std::min<unsigned>(position, kFull)));
}

} // namespace talvex::gui
