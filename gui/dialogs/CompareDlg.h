// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace talvex::gui {

// The differences between the record and a data file, one line each, as
// "CH 3, RX Tone: 88.5 -> DN023": the record's value first.
class CompareDlg : public QDialog
{
    Q_OBJECT

public:
    CompareDlg(const LanguageTexts &texts, const QString &fileName, const QStringList &lines,
               QWidget *parent = nullptr);

    QStringList Lines() const;

private:
    QListWidget *m_lines;
};

} // namespace talvex::gui
