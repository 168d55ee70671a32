// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RadioData.h"
#include "settings/FunSettings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace talvex::gui {

// The function and signalling settings. The fields are loaded from the
// record when the dialog opens; on OK the values are read and kept for the
// record's owner to commit. A group of VOX fields and some further fields
// are never shown but travel along.
class CFunSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFunSetDlg(const RadioData &data, QWidget *parent = nullptr);

    // Reads the fields and closes; stays open, with a message, while a
    // number field cannot be read.
    void accept() override;
    // What OK read, for CommitFunSettings.
    const FunSettings &Values() const { return m_values; }

private:
    struct ListField
    {
        int FunSettings::*field;
        QComboBox *box;
    };
    struct CheckField
    {
        int FunSettings::*field;
        QCheckBox *box;
    };

    QGroupBox *NewFunctionGroup();
    QGroupBox *NewSignallingGroup();
    QGroupBox *NewVoxGroup();
    QWidget *NewHiddenFields();
    QComboBox *AddList(FunList list, int FunSettings::*field, const QString &name);
    QCheckBox *AddCheck(int FunSettings::*field, const QString &text, const QString &name);
    QLineEdit *NewNumberEdit(const QString &name, const QString &accessibleName);
    QWidget *NewUpDown(int FunSettings::*field, int min, int max, const QString &name);
    void AddLabelled(QGridLayout *grid, int row, int column, int text, QWidget *control);

    void Show(const FunSettings &values);
    // False, after telling the user, when a number field cannot be read.
    bool Read(FunSettings &values);
    void Step(int FunSettings::*field, int min, int max, bool up);
    void ApplyEnabling();

    const LanguageTexts &m_texts;
    FunSettings m_values;
    std::vector<ListField> m_lists;
    std::vector<CheckField> m_checks;
    QLineEdit *m_dtmf = nullptr;
    QLineEdit *m_level15;
    QLineEdit *m_voxLevel;
    QCheckBox *m_levelEnable = nullptr;
    QCheckBox *m_voxOn = nullptr;
    QComboBox *m_voxDelay = nullptr;
    QWidget *m_voxUpDown = nullptr;
};

} // namespace talvex::gui
