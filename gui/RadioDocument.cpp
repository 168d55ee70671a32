// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/RadioDocument.h"

#include "channels/ChannelRecord.h"
#include "session/TransferAnswers.h"

#include <QUndoCommand>

#include <algorithm>
#include <optional>
#include <vector>

namespace talvex::gui {

namespace {

// One byte of the record an edit changed, from and to.
struct ByteChange
{
    // Index of the block in RadioData::Blocks, from 0 to kBlockCount - 1.
    int block;
    // Position of the byte within that block's data, below kBlockDataSize.
    int offset;
    quint8 before;
    quint8 after;
};

// The channel (1 to 16) a byte belongs to; 0 for the settings and the rest.
int ChannelOfByte(int block, int offset)
{
    // Each channel's location is checked in turn. For example, a channel placed at offset 32 of a
    // block owns offsets 32 through 32 + kChannelSize - 1 of that block; a byte inside no channel
    // gives 0.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const ChannelLocation at = *LocateChannel(channel);
        if (at.block == block && offset >= at.offset && offset < at.offset + kChannelSize)
            return channel;
    }
    return 0;
}

} // namespace

// What one edit changed: only the bytes it changed and the band when it
// changed it. Undo and redo move each of them only while it holds what the
// edit left there, so that what a write put into the record since (the band
// words, the password, the radio's band) never comes back through undo.
struct RadioDocument::Change
{
    std::vector<ByteChange> bytes;
    // The pair holds the band limits before and after the edit; it is empty when the edit left the
    // band alone.
    std::optional<std::pair<BandLimits, BandLimits>> band;
};

// The undo step of RadioDocument::Edit.
class RecordEditCommand : public QUndoCommand
{
public:
    RecordEditCommand(RadioDocument &document, RadioDocument::Change change, const QString &text)
        : QUndoCommand(text), m_document(document), m_change(std::move(change))
    {
    }

    void undo() override { m_document.Put(m_change, false); }
    void redo() override { m_document.Put(m_change, true); }

private:
    RadioDocument &m_document;
    RadioDocument::Change m_change;
};

RadioDocument::RadioDocument(RadioSession session, QObject *parent)
    : QObject(parent), m_session(std::move(session))
{
    // The modified mark follows the undo stack's clean state, so undoing back to the point of the
    // last save clears it again.
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

bool RadioDocument::Edit(const QString &text, const std::function<void(RadioData &)> &change)
{
    // The change runs on a full copy of the record; comparing that copy with the record afterwards
    // shows which bytes the edit touched.
    const RadioData &data = m_session.data;
    RadioData changed = data;
    change(changed);
    Change made;
    // Every byte of every block is compared. An edit that alters two bytes of one channel records
    // exactly two entries.
    for (int k = 0; k < kBlockCount; ++k) {
        for (int i = 0; i < kBlockDataSize; ++i) {
            const quint8 before = data.Blocks[k].data[i];
            const quint8 after = changed.Blocks[k].data[i];
            if (before != after)
                made.bytes.push_back({k, i, before, after});
        }
    }
    const BandLimits band{data.BandLow, data.BandHigh};
    const BandLimits newBand{changed.BandLow, changed.BandHigh};
    if (band.low != newBand.low || band.high != newBand.high)
        made.band = std::pair(band, newBand);
    // An edit that changes nothing returns false and pushes no undo step.
    if (made.bytes.empty() && !made.band)
        return false;
    // QUndoStack::push calls redo() at once, so the record is changed through Put, which also
    // sends the change signals; the `changed` copy is then discarded.
    m_undo.push(new RecordEditCommand(*this, std::move(made), text));
    return true;
}

void RadioDocument::Put(const Change &change, bool forward)
{
    RadioData &data = m_session.data;
    // `first` starts past the last channel and `last` starts at 0. If only bytes of channels 3 and
    // 7 move, the result is ChannelsChanged(3, 7). Settings bytes map to channel 0 and leave both
    // values unchanged, so moving only those sends no channel signal.
    int first = kChannelCount + 1, last = 0;
    for (const ByteChange &byte : change.bytes) {
        quint8 &value = data.Blocks[byte.block].data[byte.offset];
        if (value != (forward ? byte.before : byte.after))
            continue;
        value = forward ? byte.after : byte.before;
        const int channel = ChannelOfByte(byte.block, byte.offset);
        first = channel != 0 ? std::min(first, channel) : first;
        last = std::max(last, channel);
    }
    if (last != 0)
        emit ChannelsChanged(first, last);
    if (change.band) {
        // Going backward swaps the pair, so the band moves from the edit's result back to the band
        // it started from.
        const auto &[from, to] =
            forward ? *change.band : std::pair(change.band->second, change.band->first);
        if (data.BandLow == from.low && data.BandHigh == from.high) {
            data.BandLow = to.low;
            data.BandHigh = to.high;
            emit BandChanged();
        }
    }
}

void RadioDocument::CommitOpenEditors()
{
    // Views holding an open editor can listen for this signal and write their pending value into
    // the record before it is read.
    emit CommitRequested();
}

void RadioDocument::Replaced()
{
    // The old undo steps refer to bytes of a record that has now been replaced. Clearing the stack
    // also returns it to the clean state, which clears the modified mark.
    m_undo.clear();
    emit RecordReplaced();
    emit BandChanged();
}

void RadioDocument::AnnounceBandSince(BandLimits before)
{
    if (before.low != m_session.data.BandLow || before.high != m_session.data.BandHigh)
        emit BandChanged();
}

bool RadioDocument::Start(const RadioSession::StartupOptions &options, TalvexError *error)
{
    // The document is reset and the texts announced even when Start fails, so views always show
    // what the session now holds.
    const bool started = m_session.Start(options, error);
    Replaced();
    emit TextsChanged();
    return started;
}

void RadioDocument::NewData()
{
    m_session.NewData();
    Replaced();
}

bool RadioDocument::OpenData(const QString &path, TalvexError *error)
{
    // On failure nothing is announced, and the undo history stays as it was.
    if (!m_session.OpenData(path, error))
        return false;
    Replaced();
    return true;
}

void RadioDocument::TakeRead(const RadioFound &found, const RadioImage &image)
{
    talvex::TakeRead(m_session, found, image);
    // The band is settled before Replaced emits BandChanged, so listeners see the band of the
    // record just read.
    m_session.ShowBandOfData();
    Replaced();
}

bool RadioDocument::SaveData(const QString &path, int bandIndex, TalvexError *error)
{
    if (!m_session.SaveData(path, bandIndex, error))
        return false;
    // Marking the stack clean sends ModifiedChanged(false) through the cleanChanged connection.
    m_undo.setClean();
    return true;
}

void RadioDocument::ApplyFirstListBand()
{
    m_session.ApplyFirstListBand();
    emit BandChanged();
}

void RadioDocument::SetWriteSafety(WriteSafetyChoice choice)
{
    // This setting is neither undoable nor announced by any signal.
    m_session.writeSafety = choice;
}

void RadioDocument::SetComPort(int port)
{
    // The port is written straight into the record, outside the undo history.
    m_session.data.ComPort = port;
}

void RadioDocument::SetSystemPassword(const QByteArray &password)
{
    m_session.data.SystemPassword = password;
}

bool RadioDocument::LoadLanguage(int column)
{
    // TextsChanged is emitted only when the language loads successfully.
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
    // The band is noted before the check because AnswerPasswordCheck can change it;
    // AnnounceBandSince then emits BandChanged only if it actually moved, and this change does not
    // go through undo.
    const BandLimits band{data.BandLow, data.BandHigh};
    const PasswordVerdict verdict = AnswerPasswordCheck(m_session, mode, found, entry, image);
    AnnounceBandSince(band);
    return verdict;
}

void RadioDocument::TakeWriteEnd(TransferOutcome outcome)
{
    // No signal is emitted here, and the undo history is left as it is.
    talvex::TakeWriteEnd(m_session, outcome);
}

} // namespace talvex::gui
