// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DataFolders.h"
#include "app/LanguageTexts.h"

#include <QDialog>

namespace talvex::gui {

// The program's name, version, purpose, copyright and licence beside its
// icon, and the folders it uses. Every line is selectable and reached with
// Tab, so that a screen reader reads it and a path can be copied.
class AboutDlg : public QDialog
{
    Q_OBJECT

public:
    AboutDlg(const LanguageTexts &texts, const DataFolders &folders, QWidget *parent = nullptr);
};

} // namespace talvex::gui
