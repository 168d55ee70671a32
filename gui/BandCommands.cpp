// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BandCommands.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "channels/UserRangeFile.h"
#include "gui/dialogs/DialogParts.h"

#include <QMessageBox>

namespace talvex::gui {

namespace {

// Both are in pixels.
constexpr int kBoxWidth = 120;
constexpr int kLabelMargin = 6;

} // namespace

BandCommands::BandCommands(RadioDocument &document, QWidget &window)
    : m_document(document), m_window(window)
{
    m_box.setMinimumWidth(kBoxWidth);
    m_box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The label beside the box names it for screen readers too.
    m_label.setBuddy(&m_box);
    m_label.setContentsMargins(kLabelMargin, 0, kLabelMargin, 0);
    // activated fires only on a user's choice, not on setCurrentIndex in ShowBand, so showing a
    // band never asks a question.
    connect(&m_box, &QComboBox::activated, this, &BandCommands::OnBandChosen);
    connect(&m_document, &RadioDocument::BandChanged, this, &BandCommands::ShowBand);
    connect(&m_document, &RadioDocument::TextsChanged, this, &BandCommands::ApplyTexts);
    ApplyTexts();
    // This runs last, after BandChanged is connected, so ShowBand fills the box with the first
    // band.
    m_document.ApplyFirstListBand();
}

void BandCommands::ShowBand()
{
    const RadioData &data = m_document.Data();
    // The box always holds exactly one item, the record's band.
    m_box.clear();
    m_box.addItem(UserRangeFile::RangeText(data.BandLow, data.BandHigh));
    m_box.setCurrentIndex(0);
}

void BandCommands::ApplyTexts()
{
    m_label.setText(Text(kTextBandBox));
    m_box.setAccessibleName(Text(kTextBandBox));
}

bool BandCommands::AnyChannelProgrammed() const
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (ChannelInUse(m_document.Data(), channel))
            return true;
    }
    return false;
}

void BandCommands::OnBandChosen(int index)
{
    BandLimits band;
    // The item text is parsed back into limits; text that does not parse is ignored.
    if (!UserRangeFile::ParseRangeText(m_box.itemText(index).toLatin1(), band))
        return;
    // Only the low edges are compared. Nothing is asked when no channel is in use, and in that
    // case the band is not applied here either.
    if (band.low == m_document.Data().BandLow || !AnyChannelProgrammed())
        return;
    if (AskToClearChannels())
        ClearAllChannels(band);
}

void BandCommands::ApplyUserRange()
{
    QString text;
    // The document has already applied the range before the question, so Cancel keeps the new band
    // and the channels.
    if (!m_document.ApplyUserRange(text) || !AskToClearChannels())
        return;
    const RadioData &data = m_document.Data();
    ClearAllChannels({data.BandLow, data.BandHigh});
}

bool BandCommands::AskToClearChannels()
{
    QMessageBox box(QMessageBox::Warning, Text(kTextConfirmCaption), Text(kTextBandQuestion),
                    QMessageBox::Ok | QMessageBox::Cancel, &m_window);
    // Cancel is the default, so pressing Enter never clears the channels.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void BandCommands::ClearAllChannels(BandLimits band)
{
    // Open editors are committed first, so values still being typed reach the record before the
    // channels are cleared.
    m_document.CommitOpenEditors();
    // A single Edit puts the new band and the cleared channels into one undo step.
    m_document.Edit(CommandTitle(Text(kTextBandBox)), [band](RadioData &data) {
        data.BandLow = band.low;
        data.BandHigh = band.high;
        for (int channel = 1; channel <= kChannelCount; ++channel)
            ClearChannel(data, channel);
    });
    emit ChannelsCleared();
}

} // namespace talvex::gui
