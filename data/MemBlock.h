// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

namespace talvex {

constexpr int kBlockDataSize = 64;
constexpr int kBlockSize = 2 + kBlockDataSize;

// One 64-byte block of radio memory with its own radio address in front.
struct MemBlock
{
    quint8 addrHigh = 0;
    quint8 addrLow = 0;
    std::array<quint8, kBlockDataSize> data{};

    quint16 Address() const { return quint16(addrHigh << 8 | addrLow); }
    void SetAddress(quint16 address)
    {
        addrHigh = quint8(address >> 8);
        addrLow = quint8(address & 0xFF);
    }
    quint16 Word(int offset) const { return quint16(data[offset] | data[offset + 1] << 8); }
    void SetWord(int offset, quint16 value)
    {
        data[offset] = quint8(value & 0xFF);
        data[offset + 1] = quint8(value >> 8);
    }
    bool operator==(const MemBlock &) const = default;
};

} // namespace talvex
