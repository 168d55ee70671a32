// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FleetWrite.h"

#include "cable/CableTexts.h"
#include "channels/CsvText.h"
#include "data/PrintableText.h"
#include "session/BandGuard.h"
#include "session/TransferAnswers.h"
#include "session/WriteBackup.h"
#include "settings/FunSettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>

namespace talvex {

namespace {

// The eleven columns of kFleetLogHeader; Parse also accepts one fewer, for logs that have no plan
// column.
constexpr int kLogFields = 11;

// What the write will send, from a record whose band words are in place.
RadioImage ImageOf(const RadioData &data)
{
    RadioImage image;
    // Copies as many blocks as the image holds from the front of the record, which must have at
    // least that many. The password block is taken separately, from its own index.
    std::copy_n(data.Blocks.begin(), image.blocks.size(), image.blocks.begin());
    image.passwordBlock = data.Blocks[kPasswordBlock];
    return image;
}

// A device that could not be opened is named as busy or missing, never as a
// radio that did not answer.
QString NotFoundText(const RefusedPorts &refused)
{
    // Only the first refused device is described.
    if (refused.isEmpty())
        return QStringLiteral("radio not found");
    const PortStatus &port = refused.first();
    switch (port.state) {
    case PortStatus::State::Busy:
        return QStringLiteral("device busy: %1 is in use by another program")
            .arg(ShownPath(port.device));
    case PortStatus::State::Absent:
        return QStringLiteral("device missing: %1 does not exist").arg(ShownPath(port.device));
    default:
        return QStringLiteral("cannot open %1: %2").arg(ShownPath(port.device), port.detail);
    }
}

QString VerifyWord(const FleetResult &result)
{
    // "passed" needs both the verify request and a completed write. "failed" is given only for a
    // failed verify, and any other end, such as a lost radio, gives "not run".
    if (!result.verifyAsked)
        return QStringLiteral("not asked");
    if (result.Passed())
        return QStringLiteral("passed");
    return result.outcome == TransferOutcome::VerifyFailed ? QStringLiteral("failed")
                                                           : QStringLiteral("not run");
}

} // namespace

QString WrittenImageSha256(const RadioImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Every block from 0 through kSettingsBlock adds WrittenBytes(k) of its data. A different ID
    // code therefore gives a different hash even when the rest of the image is the same.
    for (int k = 0; k <= kSettingsBlock; ++k) {
        const auto &data = image.blocks[std::size_t(k)].data;
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(data.data()), WrittenBytes(k)));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString FleetLogRow::Line(bool withPlan) const
{
    QStringList fields = {time,      port,   device, ident,   idCode,
                          imageHash, backup, verify, outcome, message};
    // For an old log the plan is kept in the message, so "passed" with plan "EU" is written as
    // "passed; plan EU". An empty plan adds nothing.
    if (withPlan)
        fields.append(plan);
    else if (!plan.isEmpty())
        fields.last() += QStringLiteral("; plan %1").arg(plan);
    return CsvLine(fields) + QLatin1Char('\n');
}

std::optional<FleetLogRow> FleetLogRow::Parse(const QString &line)
{
    QStringList fields;
    if (!SplitCsvLine(line, fields) ||
        (fields.size() != kLogFields && fields.size() != kLogFields - 1))
        return std::nullopt;
    // fields.value(10) is empty for a ten-field line, so rows of an old log parse with an empty
    // plan.
    return FleetLogRow{fields[0], fields[1], fields[2], fields[3], fields[4],       fields[5],
                       fields[6], fields[7], fields[8], fields[9], fields.value(10)};
}

QString FleetResult::OutcomeWord() const
{
    // A skipped radio never ran and its outcome stays NotStarted. It must be judged by passedAt
    // before the outcome is looked at, or it would be logged as "failed".
    if (Skipped())
        return QString::fromLatin1(kFleetSkipped);
    if (Passed())
        return QString::fromLatin1(kFleetPassed);
    // Only a band refusal reads as "refused"; every other end that did not complete reads as
    // "failed".
    return outcome == TransferOutcome::BandRefused ? QStringLiteral("refused")
                                                   : QStringLiteral("failed");
}

QString FleetResult::Text() const
{
    if (Skipped())
        return QStringLiteral("passed at %1 by an earlier job in this log; not touched")
            .arg(passedAt);
    QString text;
    switch (outcome) {
    case TransferOutcome::Completed:
        text = QStringLiteral("passed");
        break;
    case TransferOutcome::RadioNotFound:
        text = NotFoundText(refused);
        break;
    case TransferOutcome::PasswordRefused:
        text = QStringLiteral("password refused");
        break;
    case TransferOutcome::RadioLost:
        text = QStringLiteral("radio stopped answering");
        break;
    case TransferOutcome::BackupRefused:
        text = QStringLiteral("backup not saved, nothing written: ") + problem;
        break;
    case TransferOutcome::VerifyFailed:
        text = QStringLiteral("verify failed: ") + problem;
        break;
    case TransferOutcome::BandRefused:
        text = QStringLiteral("other band, nothing written: ") + problem;
        break;
    case TransferOutcome::NotStarted:
        text = QStringLiteral("not started, nothing written: ") + problem;
        break;
    default:
        text = QStringLiteral("write failed");
    }
    return note.isEmpty() ? text : text + QStringLiteral("; ") + note;
}

FleetLogRow FleetResult::LogRow() const
{
    // The fields are in the order of kFleetLogHeader.
    return {time,   target.port,       target.device, ident,  target.idCode, imageHash,
            backup, VerifyWord(*this), OutcomeWord(), Text(), plan};
}

FleetLogRow FleetResult::StartRow() const
{
    FleetLogRow row = LogRow();
    // Before the run m_result.time is still empty, so the start row takes the current time.
    row.time = QDateTime::currentDateTime().toString(Qt::ISODate);
    // A "started" row touches the cable but is not "passed". PassedBefore therefore writes the
    // radio again when no end row follows it.
    row.outcome = QString::fromLatin1(kFleetStarted);
    row.message = QStringLiteral("writing began; without a later row the job stopped before this "
                                 "radio ended");
    return row;
}

FleetRadio::FleetRadio(const RadioSession &session, FleetTarget target, const FleetOptions &options)
    : m_session(session), m_options(options), m_worker(SystemPortFactory())
{
    // An empty code is filled from the image so that the log records the code actually written. A
    // given code is stored into this radio's own copy of the record.
    if (target.idCode.isEmpty())
        target.idCode = StoredDtmfText(m_session.data);
    else
        StoreDtmfCode(target.idCode, m_session.data);
    // The write puts the band words in at its password check; so does the
    // hash, which then holds before any radio answers.
    m_session.PutBandWordsIntoRecord();
    m_result.target = std::move(target);
    // The hash is taken after the code and the band words are in place, so it covers the bytes the
    // write will send.
    m_result.imageHash = WrittenImageSha256(ImageOf(m_session.data));
    m_result.verifyAsked = options.verify;
    m_result.plan = options.plan;
    m_worker.Init(this, &m_session.data, m_session.RangeFile());
    m_worker.SetSearchDevice(m_result.target.device);
    // A backup is asked for exactly when a backup folder was named.
    m_worker.SetWriteSafety({!m_options.backupFolder.isEmpty(), m_options.verify});
}

FleetRadio::~FleetRadio()
{
    // The thread's lambda uses `this`, so destruction waits for it to end.
    Wait();
}

void FleetRadio::Start(FinishedCallback finished, ProgressCallback progress)
{
    m_progress = std::move(progress);
    m_worker.SetMode(TransferMode::Write);
    m_thread.reset(QThread::create([this, finished] {
        QElapsedTimer clock;
        clock.start();
        // The outcome, the duration and the time are all set on the worker thread before
        // `finished` is called, so the callback sees the whole result.
        m_result.outcome = m_worker.Run();
        // For example, 2,500,000,000 ns gives 2.5 seconds.
        m_result.seconds = double(clock.nsecsElapsed()) / 1e9;
        m_result.time = QDateTime::currentDateTime().toString(Qt::ISODate);
        finished(m_result);
    }));
    m_thread->start();
}

void FleetRadio::Wait()
{
    // A radio that was never started has no thread, so Wait returns at once.
    if (m_thread)
        m_thread->wait();
}

void FleetRadio::Progress(int value)
{
    if (m_progress)
        m_progress(value);
}

void FleetRadio::RadioNotFound(const SearchSeen &seen)
{
    // Kept for NotFoundText, which names the first refused device.
    m_result.refused = seen.refused;
}

int FleetRadio::CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image)
{
    // Set before the password check, so that even a refused password leaves the identification in
    // the log.
    m_result.ident = IdentificationHex(found);
    const int result = AnswerPasswordCheck(m_session, mode, found, m_options.entry, image).result;
    // When the check returns 1 and hands back an image, the hash is taken again from that image,
    // so the log names the bytes of that image rather than the planned ones.
    if (result == 1 && image)
        m_result.imageHash = WrittenImageSha256(*image);
    return result;
}

bool FleetRadio::AcceptImage(const RadioFound &found, const RadioImage &image)
{
    const BandCheck check = CheckImageBand(image, found.ident[0]);
    // An unknown band only leaves a note; whether the image fits is still decided below.
    if (!check.known)
        m_result.note = check.NotChecked();
    if (check.Fits())
        return true;
    if (!m_options.allowOtherBand) {
        m_result.problem = check.Refusal();
        return false;
    }
    // Replaces any "not checked" note, so the row says the band rule was passed over.
    m_result.note = QStringLiteral("written although ") + check.Refusal();
    return true;
}

bool FleetRadio::KeepBackup(const RadioFound &found, const RadioImage &radio)
{
    TalvexError error;
    // On success SaveBackup records the backup file in m_result.backup. On failure the problem is
    // kept and false stops the write, which Text reports as "nothing written".
    if (SaveBackup(m_options.backupFolder, m_result.target.port, m_session, found, radio,
                   &m_result.backup, &error))
        return true;
    m_result.problem = error.message;
    return false;
}

void FleetRadio::VerifyFailed(int address)
{
    // English texts, to match the other words in the log.
    m_result.problem = VerifyFailedText(address, EnglishTexts());
}

} // namespace talvex
