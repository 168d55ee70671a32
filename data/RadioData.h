// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/MemBlock.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace talvex {

constexpr int kBlockCount = 10;
// The original program's 217 texts and those this program adds (the
// language table names each one).
constexpr int kLanguageTextCount = 409;
constexpr int kPasswordBlockSize = 64;
using LanguageTexts = std::array<QString, kLanguageTextCount>;

// Block indexes with a meaning of their own.
constexpr int kSettingsBlock = 5;
constexpr int kFunctionBlock = 7;
constexpr int kPasswordBlock = 9;

// Block 5 bytes that hold the radio's band limits (16-bit little-endian MHz)
// and the band code.
constexpr int kBandLowByte = 10;
constexpr int kBandHighByte = 12;
constexpr int kBandCodeByte = 47;
constexpr quint16 kNoBandStored = 0xFFFF;

// Band limits in whole MHz as the main window keeps them beside the record.
struct BandWords
{
    quint16 low = 0;
    quint16 high = 0;
};

enum class ResetKind
{
    Initial, // once, when the record is created
    NewData, // File > New
};

// The single in-memory copy of the radio's memory and the settings that
// travel with it.
struct RadioData
{
    qint32 ComPort = 1;
    std::array<MemBlock, kBlockCount> Blocks{};
    std::array<quint8, 2> Spare{};
    qint32 BandLow = 0;
    qint32 BandHigh = 0;
    qint32 Mode = 1;
    LanguageTexts Texts;
    std::array<quint8, kPasswordBlockSize> PasswordCopy{};
    quint8 ReadPassKnown = 0;
    quint8 WritePassKnown = 0;
    QByteArray SystemPassword; // at most 8 characters

    // A record as the program creates it: texts empty, initial defaults.
    RadioData();

    void ResetToDefaults(ResetKind kind, BandWords bandWords);

    const QString &Text(int index) const { return Texts[index]; }
};

} // namespace talvex
