// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/BandTable.h"
#include "gui/RadioDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>

namespace talvex::gui {

// The band box of the tool bar, with the label that names it, and what a
// new band does to the channels: they are cleared after a question, in one
// undo step with the band. The box shows the record's band alone: the
// variant's list answers one band at start-up, and a read, a file or the
// user range give one band each.
class BandCommands : public QObject
{
    Q_OBJECT

public:
    // Puts the first band of the variant's list into the record.
    BandCommands(RadioDocument &document, QWidget &window);

    QComboBox &Box() { return m_box; }
    QLabel &Label() { return m_label; }

    // After the range dialog closed with OK: the range becomes the band
    // whatever the answer; OK also clears the channels.
    void ApplyUserRange();

signals:
    // Every channel was cleared for the new band.
    void ChannelsCleared();

private:
    void ShowBand();
    void ApplyTexts();
    void OnBandChosen(int index);
    bool AnyChannelProgrammed() const;
    bool AskToClearChannels();
    void ClearAllChannels(BandLimits band);
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument &m_document;
    QWidget &m_window;
    QLabel m_label;
    QComboBox m_box;
};

} // namespace talvex::gui
