// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/PlanDialogParts.h"

#include "app/AddedTexts.h"

#include <QBoxLayout>
#include <QLabel>

namespace talvex::gui {

// Plain text keeps plan notes from being read as markup. StrongFocus lets Tab reach the label so a
// screen reader speaks it.
QLabel *NewPlanDetailsLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

void ShowPlanDetails(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

// With no problems, nothing is added. Otherwise a heading line comes first, then one problem per
// line.
void AddPlanProblems(QBoxLayout *layout, const LanguageTexts &texts, const QStringList &problems,
                     QWidget *parent)
{
    if (problems.isEmpty())
        return;
    QLabel *label = NewPlanDetailsLabel(parent);
    ShowPlanDetails(label, texts[kTextPlanNotRead] + QLatin1Char('\n') +
                               problems.join(QLatin1Char('\n')));
    layout->addWidget(label);
}

} // namespace talvex::gui
