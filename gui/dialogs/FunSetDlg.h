// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"
#include "settings/FunSettings.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace talvex::gui {

// The function and signalling settings. The fields are loaded from the
// record when the dialog opens; on OK the values are read and kept for the
// record's owner to commit. The settings the dialog does not show (VOX and
// some further fields) travel along as they were loaded.
class CFunSetDlg : public QDialog
{
    Q_OBJECT

public:
    CFunSetDlg(const RadioData &data, const LanguageTexts &texts, QWidget *parent = nullptr);

    // Reads the fields and closes.
    void accept() override;
    // What OK read, for CommitFunSettings.
    const FunSettings &Values() const { return m_values; }

private:
    struct ListField
    {
        int FunSettings::*field;
        QComboBox *box;
    };

    QGroupBox *NewFunctionGroup();
    QGroupBox *NewSignallingGroup();
    QComboBox *AddList(FunList list, int FunSettings::*field, const QString &name);
    void AddLabelled(QGridLayout *grid, int row, int column, int text, QWidget *control);

    void Show(const FunSettings &values);

    const LanguageTexts &m_texts;
    FunSettings m_values;
    std::vector<ListField> m_lists;
    QLineEdit *m_dtmf = nullptr;
};

} // namespace talvex::gui
