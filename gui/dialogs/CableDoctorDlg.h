// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "cable/CableReport.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;

namespace talvex::gui {

// Settings > Check Cable: the cable report as text the user can select and
// copy, looked at anew on Refresh.
class CableDoctorDlg : public QDialog
{
    Q_OBJECT

public:
    using Examine = std::function<CableReport()>;

    CableDoctorDlg(const LanguageTexts &texts, Examine examine, QWidget *parent = nullptr);

    QString ReportText() const;
    void Refresh();

private:
    LanguageTexts m_texts;
    Examine m_examine;
    QPlainTextEdit *m_report;
};

// Shows the report of this system's cables, with ports.cfg of the current
// folder, until the user closes it.
void ShowCableDoctor(const LanguageTexts &texts, QWidget *parent);

} // namespace talvex::gui
