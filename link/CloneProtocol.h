// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

namespace talvex::clone {

// Bytes of the radio's clone protocol. All frames are raw bytes without
// checksum; addresses are two bytes, high byte first.
constexpr quint8 kAck = 0x06;
constexpr quint8 kIdentRequest = 0x02;
constexpr quint8 kReadCommand = 0x52;  // 'R'
constexpr quint8 kWriteCommand = 0x57; // 'W', also the first byte of a read reply
constexpr quint8 kBlockLength = 0x40;  // 64 data bytes per read
constexpr quint8 kPieceLength = 0x10;  // 16 data bytes per write
constexpr quint8 kEnd = 0x45;          // 'E'
constexpr std::array<quint8, 7> kWakeUp = {0x18, 0x18, 0x39, 0x09, 0x12, 0x36, 0x1C};

constexpr int kIdentSize = 8;
constexpr int kReadReplySize = 4 + kBlockLength;
constexpr int kPieceSize = kPieceLength;
constexpr int kEndRepeats = 4;

// Radio memory address of the login password (eight bytes).
constexpr quint16 kPasswordAddress = 0x07C0;

} // namespace talvex::clone
