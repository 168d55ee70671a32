// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/RadioDocument.h"

#include "channels/ChannelRecord.h"
#include "frame/TransferAnswers.h"

#include <QUndoCommand>

#include <algorithm>
#include <optional>
#include <vector>

namespace talvex::gui {

namespace {

// One byte of the record and the value an undo step puts into it.
struct BytePut
{
    int block;
    int offset;
    quint8 value;
};

// The channel (1 to 16) a byte belongs to; 0 for the settings and the rest.
int ChannelOfByte(int block, int offset)
{
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const ChannelLocation at = *LocateChannel(channel);
        if (at.block == block && offset >= at.offset && offset < at.offset + kChannelSize)
            return channel;
    }
    return 0;
}

} // namespace

// One side (before or after) of an edit: only the bytes the edit changed and
// the band when it changed it, so that undoing an edit never puts back what
// a transfer or another edit changed since (the band words and the password
// a write puts into the record, another channel, another setting).
struct RadioDocument::Edited
{
    std::vector<BytePut> bytes;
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
    for (int k = 0; k < kBlockCount; ++k) {
        for (int i = 0; i < kBlockDataSize; ++i) {
            const quint8 old = data.Blocks[k].data[i];
            const quint8 now = changed.Blocks[k].data[i];
            if (old != now) {
                before.bytes.push_back({k, i, old});
                after.bytes.push_back({k, i, now});
            }
        }
    }
    if (data.BandLow != changed.BandLow || data.BandHigh != changed.BandHigh) {
        before.band = BandLimits{data.BandLow, data.BandHigh};
        after.band = BandLimits{changed.BandLow, changed.BandHigh};
    }
    if (after.bytes.empty() && !after.band)
        return false;
    m_undo.push(new RecordEditCommand(*this, std::move(before), std::move(after), text));
    return true;
}

void RadioDocument::Put(const Edited &state)
{
    RadioData &data = m_session.data;
    int first = kChannelCount + 1, last = 0;
    bool settings = false;
    for (const BytePut &put : state.bytes) {
        data.Blocks[put.block].data[put.offset] = put.value;
        const int channel = ChannelOfByte(put.block, put.offset);
        first = channel != 0 ? std::min(first, channel) : first;
        last = std::max(last, channel);
        settings = settings || channel == 0;
    }
    if (last != 0)
        emit ChannelsChanged(first, last);
    if (settings)
        emit SettingsChanged();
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

void RadioDocument::TakeWriteEnd(TransferOutcome outcome)
{
    talvex::TakeWriteEnd(m_session, outcome);
}

} // namespace talvex::gui
