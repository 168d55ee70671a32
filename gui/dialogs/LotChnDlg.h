// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "channels/BatchFill.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;

namespace talvex::gui {

class CDigitEdit;
class ChannelNumberBox;

// Programs a run of channels at once: start frequencies, a step and a
// direction, the channel range, tones and options. OK hands the request to
// the record's owner and leaves the dialog open for the next run; Cancel
// closes it.
class CLotChnDlg : public QDialog
{
    Q_OBJECT

public:
    // `texts` must outlive the dialog.
    explicit CLotChnDlg(const LanguageTexts &texts, QWidget *parent = nullptr);

    // Asks for the channels of the range; the dialog stays open.
    void accept() override;

signals:
    // OK was pressed: the owner applies the fill to the record, which
    // announces the change to every view.
    void FillRequested(const talvex::BatchFillRequest &request);

protected:
    // Enter moves on to the next control; on OK and Cancel it presses them.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QComboBox *NewList(const QStringList &items, const char *name);
    QButtonGroup *NewChoices(int firstText, int secondText);
    void LayOut();
    void ShowRequest(const BatchFillRequest &request);
    BatchFillRequest Request() const;
    void EnableChannelNumbers();

    const LanguageTexts &m_texts;
    // In the order Tab visits them.
    CDigitEdit *m_rxFreq;
    CDigitEdit *m_txFreq;
    QComboBox *m_rxTone;
    QComboBox *m_txTone;
    QComboBox *m_option5;
    QComboBox *m_option6;
    QComboBox *m_option7;
    QComboBox *m_option8;
    QComboBox *m_option10;
    QCheckBox *m_option9;
    QComboBox *m_step;
    QButtonGroup *m_range;
    ChannelNumberBox *m_from;
    ChannelNumberBox *m_to;
    QButtonGroup *m_direction;
};

} // namespace talvex::gui
