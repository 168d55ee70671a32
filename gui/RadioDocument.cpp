// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/RadioDocument.h"

#include "channels/ChannelTableEdit.h"
#include "frame/TransferAnswers.h"

#include <QUndoCommand>

#include <optional>

namespace talvex::gui {

namespace {

constexpr int kFirstChannelBlock = 1;
constexpr int kLastChannelBlock = 4;

bool IsChannelBlock(int block)
{
    return block >= kFirstChannelBlock && block <= kLastChannelBlock;
}

using OtherBlocks = std::array<MemBlock, kBlockCount>;

// The record's blocks outside the channels, with the channel blocks left
// empty so that they never compare unequal.
OtherBlocks TakeOtherBlocks(const RadioData &data)
{
    OtherBlocks blocks = data.Blocks;
    for (int k = kFirstChannelBlock; k <= kLastChannelBlock; ++k)
        blocks[k] = MemBlock();
    return blocks;
}

} // namespace

// One side (before or after) of an edit: only the parts the edit changed,
// so that undoing a channel never puts back settings changed since by a
// transfer, and the other way round.
struct RadioDocument::Edited
{
    std::optional<ChannelBytes> channels;
    std::optional<OtherBlocks> blocks;
    std::optional<BandLimits> band;
};

// The undo step of RadioDocument::Edit.
class RecordEditCommand : public QUndoCommand
{
public:
    RecordEditCommand(RadioDocument &document, RadioDocument::Edited before,
                      RadioDocument::Edited after, const QString &text)
        : QUndoCommand(text), m_document(document), m_before(std::move(before)),
          m_after(std::move(after))
    {
    }

    void undo() override { m_document.Put(m_before); }
    void redo() override { m_document.Put(m_after); }

private:
    RadioDocument &m_document;
    RadioDocument::Edited m_before;
    RadioDocument::Edited m_after;
};

RadioDocument::RadioDocument(RadioSession &session, QObject *parent)
    : QObject(parent), m_session(session)
{
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

bool RadioDocument::Edit(const QString &text, const std::function<void(RadioData &)> &change)
{
    const RadioData &data = m_session.data;
    RadioData changed = data;
    change(changed);
    Edited before, after;
    const ChannelBytes oldChannels = TakeChannelBytes(data);
    const ChannelBytes newChannels = TakeChannelBytes(changed);
    if (oldChannels != newChannels) {
        before.channels = oldChannels;
        after.channels = newChannels;
    }
    const OtherBlocks oldBlocks = TakeOtherBlocks(data);
    const OtherBlocks newBlocks = TakeOtherBlocks(changed);
    if (oldBlocks != newBlocks) {
        before.blocks = oldBlocks;
        after.blocks = newBlocks;
    }
    if (data.BandLow != changed.BandLow || data.BandHigh != changed.BandHigh) {
        before.band = BandLimits{data.BandLow, data.BandHigh};
        after.band = BandLimits{changed.BandLow, changed.BandHigh};
    }
    if (!after.channels && !after.blocks && !after.band)
        return false;
    m_undo.push(new RecordEditCommand(*this, std::move(before), std::move(after), text));
    return true;
}

void RadioDocument::Put(const Edited &state)
{
    RadioData &data = m_session.data;
    if (state.channels) {
        const ChannelBytes old = TakeChannelBytes(data);
        PutChannelBytes(data, *state.channels);
        int first = kChannelCount, last = 0;
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            if (old[channel - 1] != (*state.channels)[channel - 1]) {
                first = std::min(first, channel);
                last = channel;
            }
        }
        if (last != 0)
            emit ChannelsChanged(first, last);
    }
    if (state.blocks) {
        for (int k = 0; k < kBlockCount; ++k) {
            if (!IsChannelBlock(k))
                data.Blocks[k] = (*state.blocks)[k];
        }
        emit SettingsChanged();
    }
    if (state.band) {
        data.BandLow = state.band->low;
        data.BandHigh = state.band->high;
        emit BandChanged();
    }
}

void RadioDocument::CommitOpenEditors()
{
    emit CommitRequested();
}

void RadioDocument::Replaced()
{
    m_undo.clear();
    emit RecordReplaced();
    emit BandChanged();
}

void RadioDocument::NewData()
{
    m_session.NewData();
    Replaced();
}

bool RadioDocument::OpenData(const QString &path, TalvexError *error)
{
    if (!m_session.OpenData(path, error))
        return false;
    Replaced();
    return true;
}

void RadioDocument::TakeRead(const RadioFound &found, const RadioImage &image)
{
    talvex::TakeRead(m_session, found, image);
    m_session.ShowBandOfData();
    Replaced();
}

bool RadioDocument::SaveData(const QString &path, int bandIndex, TalvexError *error)
{
    if (!m_session.SaveData(path, bandIndex, error))
        return false;
    m_undo.setClean();
    return true;
}

void RadioDocument::ApplyFirstListBand()
{
    m_session.ApplyFirstListBand();
    emit BandChanged();
}

void RadioDocument::SetComPort(int port)
{
    m_session.data.ComPort = port;
}

void RadioDocument::SetSystemPassword(const QByteArray &password)
{
    m_session.data.SystemPassword = password;
}

bool RadioDocument::LoadLanguage(int column)
{
    if (!m_session.LoadLanguage(column))
        return false;
    emit TextsChanged();
    return true;
}

bool RadioDocument::ApplyUserRange(QString &text)
{
    if (!m_session.ApplyUserRange(text))
        return false;
    emit BandChanged();
    return true;
}

PasswordVerdict RadioDocument::AnswerPassword(TransferMode mode, const RadioFound &found,
                                              const PasswordEntry &entry, RadioImage *image)
{
    RadioData &data = m_session.data;
    if (entry.loginEdited)
        (mode == TransferMode::Read ? data.ReadPassKnown : data.WritePassKnown) = 0;
    const PasswordVerdict verdict = AnswerPasswordCheck(m_session, mode, found, entry, image);
    // A write took in the band the radio answered with and put the band
    // words into the settings block.
    if (mode == TransferMode::Write) {
        emit BandChanged();
        emit SettingsChanged();
    }
    return verdict;
}

} // namespace talvex::gui
