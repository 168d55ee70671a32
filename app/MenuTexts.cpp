// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuTexts.h"

namespace talvex {

namespace {

// The tooltip buffer holds 80 characters with its terminator.
constexpr qsizetype kToolTipLimit = 79;

} // namespace

QString ToolTipText(const QString &commandText)
{
    return commandText.section(u'(', 0, 0).left(kToolTipLimit);
}

} // namespace talvex
