// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/WriteBackup.h"

#include "data/DataFile.h"
#include "data/PrintableText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace talvex {

QString DefaultBackupFolder(const RadioSession &session)
{
    // Under the settings folder, whichever folder DataFolders chose.
    return QDir(session.Folders().SettingsFolder())
        .filePath(QString::fromLatin1(kBackupFolderName));
}

QString IdentificationHex(const RadioFound &found)
{
    // Each identification byte becomes two hex digits, as 0xF3 gives "F3".
    const QByteArray ident(reinterpret_cast<const char *>(found.ident.data()),
                           qsizetype(found.ident.size()));
    return QString::fromLatin1(ident.toHex().toUpper());
}

QString BackupFileName(const QDateTime &when, const QString &port, const RadioFound &found)
{
    // QFileInfo keeps only the last path part: "/dev/ttyUSB0" gives "ttyUSB0", while "COM3" stays
    // as it is.
    return when.toString(QStringLiteral("yyyy-MM-dd_HHmmss_")) + QFileInfo(port).fileName() +
           QLatin1Char('_') + IdentificationHex(found) + kDataFileExtension;
}

RadioData RadioAsRead(const RadioData &record, const RadioFound &found, const RadioImage &radio)
{
    RadioData copy = record;
    // The radio's blocks replace the record's first blocks; every other field stays the record's
    // until port and band follow.
    std::copy(radio.blocks.begin(), radio.blocks.end(), copy.Blocks.begin());
    if (found.comPort != 0)
        copy.ComPort = found.comPort;
    copy.BandLow = found.band.low;
    copy.BandHigh = found.band.high;
    return copy;
}

// The blocks a read brings overlap (the end of block 0 is the start of
// block 1), so a byte sent to an address lands in every block that holds it.
RadioData RadioAsWritten(const RadioData &asRead, const RadioData &record)
{
    RadioData after = asRead;
    // Every byte each sent block writes is placed into each block whose window covers its address;
    // where two sent blocks cover one address, the higher-numbered block's byte stays, since it is
    // applied later.
    for (int sent = 0; sent <= kSettingsBlock; ++sent) {
        const MemBlock &from = record.Blocks[sent];
        for (int i = 0; i < WrittenBytes(sent); ++i) {
            const int address = from.Address() + i;
            for (int k = 0; k <= kSettingsBlock; ++k) {
                MemBlock &to = after.Blocks[k];
                if (address >= to.Address() && address < to.Address() + kBlockDataSize)
                    to.data[address - to.Address()] = from.data[i];
            }
        }
    }
    return after;
}

bool SaveBackup(const QString &folder, const QString &port, const RadioSession &session,
                const RadioFound &found, const RadioImage &radio, QString *path, TalvexError *error)
{
    if (!QDir().mkpath(folder))
        return Fail(error,
                    QStringLiteral("Cannot create the backup folder %1").arg(ShownPath(folder)));
    const QString name = BackupFileName(QDateTime::currentDateTime(), port, found);
    QString target = QDir(folder).filePath(name);
    // A taken name gets a counter before the extension, first "_1", then "_2" and so on, until a
    // free name is found.
    for (int copy = 1; QFileInfo::exists(target); ++copy)
        target = QDir(folder).filePath(name.chopped(kDataFileExtension.size()) +
                                       QStringLiteral("_%1").arg(copy) + kDataFileExtension);
    // The backup holds the radio's memory, not the record; path is set only after the save
    // succeeds.
    if (!SaveDataFile(target, RadioAsRead(session.data, found, radio), error))
        return false;
    if (path)
        *path = target;
    return true;
}

} // namespace talvex
