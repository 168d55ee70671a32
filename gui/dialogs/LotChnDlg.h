#pragma once

#include "channels/BatchFill.h"
#include "data/RadioData.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;

namespace talvex::gui {

class CDigitEdit;
class ChannelNumberBox;

// Programs a run of channels at once: start frequencies, a step and a
// direction, the channel range, tones and options. OK writes the channels
// straight into the record and leaves the dialog open for the next run;
// Cancel closes it.
class CLotChnDlg : public QDialog
{
    Q_OBJECT

public:
    // `data` must outlive the dialog.
    explicit CLotChnDlg(RadioData &data, QWidget *parent = nullptr);

    // Writes the channels of the range; the dialog stays open.
    void accept() override;

signals:
    // The channels were written (WM_REFRESH_CHANNELS): the table reloads.
    void RefreshChannels();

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

    RadioData &m_data;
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
