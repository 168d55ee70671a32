#pragma once

#include "data/RadioData.h"

#include <QDialog>

namespace talvex::gui {

// The program's name, purpose and copyright beside its icon.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(const LanguageTexts &texts, QWidget *parent = nullptr);
};

} // namespace talvex::gui
