// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "channels/UserRangeFile.h"
#include "data/TalvexError.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QSpinBox;

namespace talvex::gui {

// Keeps the user's frequency ranges in the range file: add, delete and
// choose the range the band table uses. Every change is written at once.
class CDlgRange : public QDialog
{
    Q_OBJECT

public:
    // `texts` must outlive the dialog. A missing file is created with the
    // default ranges.
    CDlgRange(const LanguageTexts &texts, const QString &rangeFile, QWidget *parent = nullptr);

    // Stores the chosen range; stays open, with a warning, when it cannot.
    void accept() override;

private:
    QGridLayout *NewRangeGrid();
    void AddRange();
    void DeleteRange();
    void ShowRanges(const QString &current);
    void ShowLoadError();
    void ShowFileError(const TalvexError &error);

    const LanguageTexts &m_texts;
    UserRangeFile m_file;
    UserRangeFile::Contents m_contents;
    TalvexError m_loadError;
    QComboBox *m_ranges;
    QSpinBox *m_low;
    QSpinBox *m_high;
};

} // namespace talvex::gui
