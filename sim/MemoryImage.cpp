// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/MemoryImage.h"

#include "data/FileInput.h"
#include "data/FileSave.h"

#include <QFile>

namespace talvex::sim {

namespace {
constexpr char kErasedByte = char(0xFF);
} // namespace

MemoryImage::MemoryImage() : m_bytes(kSize, kErasedByte) {}

bool MemoryImage::Load(const QString &path, TalvexError *error)
{
    // A missing file is not an error: the image keeps its current bytes and Load succeeds.
    if (!QFile::exists(path))
        return true;
    const std::optional<QByteArray> bytes = ReadInputFile(path, kSize, error);
    if (!bytes)
        return false;
    // A file longer than kSize is reported as more than kSize, without its length; a shorter one
    // is reported with its exact length.
    if (bytes->size() != kSize)
        return Fail(error,
                    QStringLiteral("memory image %1 holds %2 bytes; it must hold exactly %3")
                        .arg(path)
                        .arg(bytes->size() > kSize ? QStringLiteral("more than %1").arg(kSize)
                                                   : QString::number(bytes->size()))
                        .arg(kSize));
    // The image changes only after the size check, so a refused file leaves it as it was.
    m_bytes = *bytes;
    return true;
}

bool MemoryImage::Save(const QString &path, TalvexError *error)
{
    return SaveFileContents(path, m_bytes, error);
}

QByteArray MemoryImage::Read(int address, int count) const
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = m_bytes.at(Wrap(address + i));
    return bytes;
}

void MemoryImage::Write(int address, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        m_bytes[Wrap(address + i)] = bytes.at(i);
}

QByteArray EncodePassword(const QString &text)
{
    // Text past eight characters is dropped; "abc" becomes its three bytes followed by five 0xFF.
    QByteArray bytes = text.left(kPasswordSize).toLatin1();
    bytes.append(kPasswordSize - bytes.size(), kErasedByte);
    return bytes;
}

} // namespace talvex::sim
