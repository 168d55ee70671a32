// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QStringList>

class QBoxLayout;
class QLabel;
class QWidget;

namespace talvex::gui {

// A label that wraps, for a plan's region, source and notes; its text is
// also its accessible name, so a screen reader reads it when Tab reaches
// it.
QLabel *NewPlanDetailsLabel(QWidget *parent);
void ShowPlanDetails(QLabel *label, const QString &text);

// The plan files that could not be read, named under a heading, when there
// are any: the plan meant may be among them.
void AddPlanProblems(QBoxLayout *layout, const LanguageTexts &texts, const QStringList &problems,
                     QWidget *parent);

} // namespace talvex::gui
