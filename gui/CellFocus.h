// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

namespace talvex::gui {

// A table view that gets the focus tells a screen reader only that the
// table has it. These tell it the current cell too (its value, under its
// headers), as the user arrives at it.
void TellCurrentCellFocused(QAbstractItemView &view);
// Each time the view gets the focus, once the view's own focus was told.
void TellCurrentCellOnFocus(QAbstractItemView &view);

} // namespace talvex::gui
