// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataFile.h"

#include "data/FileInput.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"

#include <QDataStream>
#include <QFileInfo>

namespace talvex {

namespace {

// Writes the two address bytes high first, then the 64 data bytes raw, so each block takes
// kBlockSize (66) bytes in the file whatever the stream's byte order.
void WriteBlock(QDataStream &out, const MemBlock &block)
{
    out << block.addrHigh << block.addrLow;
    out.writeRawData(reinterpret_cast<const char *>(block.data.data()), kBlockDataSize);
}

void ReadBlock(QDataStream &in, MemBlock &block)
{
    in >> block.addrHigh >> block.addrLow;
    in.readRawData(reinterpret_cast<char *>(block.data.data()), kBlockDataSize);
}

// The pieces of the file that come from the record, in file order.
struct FilePieces
{
    qint32 comPort = 0;
    // Only kDataFileBlocks (9) blocks come from the file, so the record's block 9 is never read or
    // written here.
    std::array<MemBlock, kDataFileBlocks> blocks{};
    std::array<quint8, 2> spare{};
    qint32 bandLow = 0;
    qint32 bandHigh = 0;
    qint32 mode = 0;
};

// Reads the fields in EncodeDataFile's order and byte order. Callers pass exactly kDataFileSize
// bytes, so every read finds its bytes: 4 + 9 × 66 + 2 + 3 × 4 = 612.
FilePieces DecodePieces(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    FilePieces pieces;
    in >> pieces.comPort;
    for (MemBlock &block : pieces.blocks)
        ReadBlock(in, block);
    in >> pieces.spare[0] >> pieces.spare[1] >> pieces.bandLow >> pieces.bandHigh >> pieces.mode;
    return pieces;
}

QString ShownName(const QString &path)
{
    return EscapeControls(QFileInfo(path).fileName());
}

// Compares the file's blocks 0-8 with the record's, one address at a time; the first difference
// refuses the file.
bool AddressesMatch(const FilePieces &pieces, const RadioData &data)
{
    for (int k = 0; k < kDataFileBlocks; ++k) {
        if (pieces.blocks[k].Address() != data.Blocks[k].Address())
            return false;
    }
    return true;
}

} // namespace

// For example "radio" becomes "radio.tw", while "radio.tw" is returned unchanged.
QString DataFilePathWithExtension(const QString &path)
{
    return path.contains(kDataFileExtension) ? path : path + kDataFileExtension;
}

QByteArray EncodeDataFile(const RadioData &data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The byte order is set before any write, so the port and the band values go out
    // little-endian, as DecodePieces reads them.
    out.setByteOrder(QDataStream::LittleEndian);
    out << data.ComPort;
    for (int k = 0; k < kDataFileBlocks; ++k)
        WriteBlock(out, data.Blocks[k]);
    out << data.Spare[0] << data.Spare[1] << data.BandLow << data.BandHigh << data.Mode;
    return bytes;
}

bool CheckDataFileWritable(const QString &path, TalvexError *error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const auto refuse = [&](const QString &reason) {
        return Fail(error, QStringLiteral("Cannot save %1: %2.").arg(ShownPath(path), reason));
    };
    // The checks run in this order so that the message names the first thing in the way. The
    // folder must take new files even when the file exists, because the save writes a temporary
    // file there.
    if (!folder.isDir())
        return refuse(
            QStringLiteral("the folder %1 does not exist").arg(ShownPath(folder.filePath())));
    if (file.isDir())
        return refuse(QStringLiteral("it is a folder"));
    if (!folder.isWritable())
        return refuse(
            QStringLiteral("the folder %1 is not writable").arg(ShownPath(folder.filePath())));
    if (file.exists() && !file.isWritable())
        return refuse(QStringLiteral("the file is read-only"));
    // What remains is refusing a target that is a device, a pipe or a socket.
    return CheckSaveTarget(path, error);
}

bool SaveDataFile(const QString &path, const RadioData &data, TalvexError *error)
{
    return SaveFileContents(path, EncodeDataFile(data), error);
}

bool OpenDataFile(const QString &path, RadioData &data, TalvexError *error)
{
    // ReadInputFile gives at most 613 bytes here, so a larger file shows as 613 and is reported as
    // holding "more than 612" bytes.
    const std::optional<QByteArray> bytes = ReadInputFile(path, kDataFileSize, error);
    if (!bytes)
        return false;
    if (bytes->size() != kDataFileSize) {
        const QString held = bytes->size() > kDataFileSize
                                 ? QStringLiteral("more than %1").arg(kDataFileSize)
                                 : QString::number(bytes->size());
        return Fail(error, QStringLiteral("%1 is not a Talvex data file: it holds %2 bytes, "
                                          "a data file holds %3.")
                               .arg(ShownName(path), held)
                               .arg(kDataFileSize));
    }
    const FilePieces pieces = DecodePieces(*bytes);
    if (!AddressesMatch(pieces, data)) {
        return Fail(error, QStringLiteral("%1 is not a Talvex data file: its memory blocks "
                                          "carry unknown radio addresses.")
                               .arg(ShownName(path)));
    }
    // The record changes only after both checks have passed; its texts, its password fields and
    // block 9 keep their values.
    data.ComPort = pieces.comPort;
    std::copy(pieces.blocks.begin(), pieces.blocks.end(), data.Blocks.begin());
    data.Spare = pieces.spare;
    data.BandLow = pieces.bandLow;
    data.BandHigh = pieces.bandHigh;
    data.Mode = pieces.mode;
    return true;
}

} // namespace talvex
