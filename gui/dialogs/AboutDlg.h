// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RadioData.h"

#include <QDialog>

namespace talvex::gui {

// The program's name, purpose and copyright beside its icon.
class AboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDlg(const LanguageTexts &texts, QWidget *parent = nullptr);
};

} // namespace talvex::gui
