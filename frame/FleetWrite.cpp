/*
 * Writes one radio per serial port on a thread of its own and records how each write ended. A
 * FleetRadio owns a CTransferWorker set to search one device and write; the worker calls back
 * through the TransferOwner methods here, which put the identification bytes, backup file or
 * problem into m_result, answer the password from the given entry and refuse every retry. Start
 * runs the worker on a new thread, stamps the seconds and ISO time, and then hands m_result to the
 * finished callback on that thread. Wait, and the destructor through it, join that thread.
 * ResolveFleetPorts turns a comma-separated list into port names and devices.
 */
#include "frame/FleetWrite.h"

#include "channels/CsvText.h"
#include "data/PrintableText.h"
#include "frame/TransferAnswers.h"
#include "frame/WriteBackup.h"
#include "link/QtSerialDevice.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace talvex {

QString FleetResult::Text() const
{
    // Only BackupRefused and VerifyFailed add m_result.problem; any outcome not listed here,
    // NotStarted included, reads "write failed".
    switch (outcome) {
    case TransferOutcome::Completed:
        return QStringLiteral("passed");
    case TransferOutcome::RadioNotFound:
        return QStringLiteral("radio not found");
    case TransferOutcome::PasswordRefused:
        return QStringLiteral("password refused");
    case TransferOutcome::RadioLost:
        return QStringLiteral("radio stopped answering");
    case TransferOutcome::BackupRefused:
        return QStringLiteral("backup not saved, nothing written: ") + problem;
    case TransferOutcome::VerifyFailed:
        return QStringLiteral("verify failed: ") + problem;
    default:
        return QStringLiteral("write failed");
    }
}

QString FleetResult::LogLine() const
{
    // The identification bytes become lowercase hex, for example 0x12 0xAB gives "12ab", and the
    // seconds are written with two decimals, so 3.456 gives "3.46".
    return CsvLine({time, port, QString::fromLatin1(ident.toHex()), Text(),
                    QString::number(seconds, 'f', 2), backup}) +
           QLatin1Char('\n');
}

FleetRadio::FleetRadio(const RadioSession &session, QString port, const QString &device,
                       PasswordEntry entry, QString backupFolder, bool verify)
    : m_session(session), m_port(std::move(port)), m_entry(std::move(entry)),
      m_backupFolder(std::move(backupFolder)), m_worker([] {
          // Each radio gets a port of its own built with an empty port map, because the device is
          // given directly through SetSearchDevice.
          return std::make_unique<CCommPort>(std::make_unique<QtSerialDevice>(),
                                             PortMap::FromEntries({}));
      })
{
    m_worker.Init(this, &m_session.data, m_session.RangeFile());
    m_worker.SetSearchDevice(device);
    // A backup is only asked for when a backup folder was given.
    m_worker.SetWriteSafety({!m_backupFolder.isEmpty(), verify});
    // The port is set before any run, so even a radio that was never found is logged under its
    // port.
    m_result.port = m_port;
}

FleetRadio::~FleetRadio()
{
    // Joining here keeps the thread, which captures this, from running after the object is gone.
    Wait();
}

void FleetRadio::Start(FinishedCallback finished, ProgressCallback progress)
{
    m_progress = std::move(progress);
    m_worker.SetMode(TransferMode::Write);
    m_thread.reset(QThread::create([this, finished] {
        QElapsedTimer clock;
        clock.start();
        m_result.outcome = m_worker.Run();
        // For example, 2,500,000,000 ns gives 2.5 seconds.
        m_result.seconds = double(clock.nsecsElapsed()) / 1e9;
        m_result.time = QDateTime::currentDateTime().toString(Qt::ISODate);
        // This runs on the radio's own thread, so anything the callback shares with other radios
        // needs guarding by the caller.
        finished(m_result);
    }));
    m_thread->start();
}

void FleetRadio::Wait()
{
    // Before Start there is no thread and nothing to wait for.
    if (m_thread)
        m_thread->wait();
}

void FleetRadio::Progress(int value)
{
    if (m_progress)
        m_progress(value);
}

int FleetRadio::CheckPassword(TransferMode mode, const RadioFound &found, RadioImage *image)
{
    // The identification is kept before the password is answered, so the row names the radio even
    // when the password is refused.
    m_result.ident =
        QByteArray(reinterpret_cast<const char *>(found.ident.data()), int(found.ident.size()));
    return AnswerPasswordCheck(m_session, mode, found, m_entry, image).result;
}

bool FleetRadio::KeepBackup(const RadioFound &found, const RadioImage &radio)
{
    TalvexError error;
    // On success SaveBackup fills m_result.backup; on failure its message becomes the text shown
    // after "backup not saved".
    if (SaveBackup(m_backupFolder, m_port, m_session, found, radio, &m_result.backup, &error))
        return true;
    m_result.problem = error.message;
    return false;
}

void FleetRadio::VerifyFailed(int address)
{
    // The address is hex, zero-padded to four digits, so 0x1A0 is shown as "0x01a0".
    m_result.problem = QStringLiteral("the radio holds other bytes than were written, from "
                                      "address 0x%1 on")
                           .arg(address, 4, 16, QLatin1Char('0'));
}

bool ResolveFleetPorts(const QString &list, const PortMap &map, QStringList &names,
                       QStringList &devices, QString *error)
{
    // Empty parts are skipped, so "COM3,,COM4" gives two ports.
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // A name that PortNumber reads as a COM port is upper-cased, so "com3" becomes "COM3";
        // other names are kept exactly as typed.
        const bool comName = PortNumber(name) > 0;
        const QString device = map.Resolve(comName ? name.toUpper() : name);
        if (device.isEmpty()) {
            *error = QStringLiteral("%1 has no device").arg(EscapeControls(name));
            return false;
        }
        // Duplicates are found by resolved device, so two different names for the same device are
        // refused. On false, the lists may already hold the earlier ports.
        if (devices.contains(device)) {
            *error = QStringLiteral("%1 is given twice").arg(ShownPath(device));
            return false;
        }
        names.append(comName ? name.toUpper() : name);
        devices.append(device);
    }
    if (names.isEmpty())
        *error = QStringLiteral("no port was given");
    return !names.isEmpty();
}

} // namespace talvex
