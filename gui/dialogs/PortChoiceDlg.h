// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "link/PortStatus.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGroupBox;

namespace talvex::gui {

// Chooses COM1 to COM10, and the system's own ports above them (Windows);
// only ports that could be opened can be chosen, and each port tells which
// device it stands for. Check Cable opens the cable report.
class CPortChoiceDlg : public QDialog
{
    Q_OBJECT

public:
    // `selection` is the stored port less one; bit n of `mask` is set when
    // COMn can be opened; `statuses` holds the ports ProbeAllPorts gives, or
    // nothing when they were not probed.
    CPortChoiceDlg(const LanguageTexts &texts, int selection, quint32 mask,
                   const QList<PortStatus> &statuses, QWidget *parent = nullptr);

    // The chosen port less one, -1 when none is chosen.
    int Selection() const;

private:
    QGroupBox *NewPortGroup(const LanguageTexts &texts, quint32 mask,
                            const QList<PortStatus> &statuses);

    QButtonGroup *m_ports;
};

} // namespace talvex::gui
