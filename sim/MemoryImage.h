// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TalvexError.h"

#include <QByteArray>
#include <QString>

namespace talvex::sim {

// The radio's 2 KiB of programmable memory. Addresses wrap within the image,
// as the radio decodes only the low eleven address bits.
class MemoryImage
{
public:
    static constexpr int kSize = 2048;

    // A radio fresh from the factory: every byte 0xFF.
    MemoryImage();

    // Loads a raw image from radio address 0. A missing file keeps the fresh
    // image; a file of any other size than kSize is refused.
    bool Load(const QString &path, TalvexError *error);
    // Replaces the file in one step, so a crash never leaves half an image.
    bool Save(const QString &path, TalvexError *error);

    QByteArray Read(int address, int count) const;
    void Write(int address, const QByteArray &bytes);

private:
    static int Wrap(int address) { return address & (kSize - 1); }

    QByteArray m_bytes;
};

constexpr int kPasswordSize = 8;

// The eight password bytes as a radio stores them: the characters as single
// bytes, then 0xFF up to eight bytes. The text must already be valid.
QByteArray EncodePassword(const QString &text);

} // namespace talvex::sim
