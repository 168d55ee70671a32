// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/RadioPassword.h"
#include "link/TransferOwner.h"
#include "session/RadioSession.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

namespace talvex::gui {

// The one owner of the radio record on the user-interface thread: it holds
// the session and lends it out read-only, so every change of it goes
// through a method here, which announces what the views show of it; they
// follow the record without being told by hand. Edits are undo steps whose
// redo() makes the change; a new record (New, Open, a read) starts a new
// history.
class RadioDocument : public QObject
{
    Q_OBJECT

public:
    explicit RadioDocument(RadioSession session, QObject *parent = nullptr);

    const RadioData &Data() const { return m_session.data; }
    const RadioSession &Session() const { return m_session; }
    const LanguageTexts &Texts() const { return m_session.texts; }
    QUndoStack &UndoStack() { return m_undo; }
    // Changes since the record was opened, read, created or saved.
    bool IsModified() const { return !m_undo.isClean(); }

    // Makes `change` on a copy of the record; when that changed the memory
    // blocks or the band, pushes it as one undo step named `text`, whose
    // redo() puts it into the record. False when nothing changed.
    bool Edit(const QString &text, const std::function<void(RadioData &)> &change);

    // Editors still open store what they hold, before the record is used
    // as a whole (saved, printed, written, compared).
    void CommitOpenEditors();

    // Start-up: the settings file and the language table (see
    // RadioSession::Start).
    bool Start(const RadioSession::StartupOptions &options, TalvexError *error);
    // A new record: history cleared, nothing modified.
    void NewData();
    bool OpenData(const QString &path, TalvexError *error);
    void TakeRead(const RadioFound &found, const RadioImage &image);
    // Saving marks the record unmodified.
    bool SaveData(const QString &path, int bandIndex, TalvexError *error);

    // The band box at start-up: band 0 of the variant's list.
    void ApplyFirstListBand();

    // Program settings that travel with the record but are no radio data:
    // not undo steps, not modifications. No view shows them (the dialogs
    // that do read them as they open), so they are not announced.
    void SetWriteSafety(WriteSafetyChoice choice);
    void SetComPort(int port);
    void SetSystemPassword(const QByteArray &password);
    // Another column of the language table; false when there is none.
    bool LoadLanguage(int column);
    // The user range became the band (not undone: the range file changed
    // too); its band box text in `text`. False when the file holds none.
    bool ApplyUserRange(QString &text);

    // The password check of a transfer: the dialog's entry against what the
    // search found; an edited login field first forgets the accepted one. A
    // write takes in the band the radio answered with.
    PasswordVerdict AnswerPassword(TransferMode mode, const RadioFound &found,
                                   const PasswordEntry &entry, RadioImage *image);
    // See TakeWriteEnd: the password a write left in the radio is the one
    // known from then on.
    void TakeWriteEnd(TransferOutcome outcome);

signals:
    // The record was replaced as a whole (New, Open, a read).
    void RecordReplaced();
    // Channels first to last (1 to 16) changed.
    void ChannelsChanged(int first, int last);
    void BandChanged();
    void TextsChanged();
    void ModifiedChanged(bool modified);
    // See CommitOpenEditors.
    void CommitRequested();

private:
    friend class RecordEditCommand;
    struct Change;
    // Redoes (`forward`) or undoes a change.
    void Put(const Change &change, bool forward);
    void Replaced();
    // After a step that may have moved the band: announced when it did.
    void AnnounceBandSince(BandLimits before);

    RadioSession m_session;
    QUndoStack m_undo;
};

} // namespace talvex::gui
