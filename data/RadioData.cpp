// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RadioData.h"

namespace talvex {

namespace {

// Every byte of every block is first set to this value; the presets and the band words then
// overwrite some bytes of block 5.
constexpr quint8 kErased = 0xFF;

// Radio addresses of the ten blocks; 6, 7 and 8 are deliberately not in
// ascending order.
constexpr std::array<quint16, kBlockCount> kBlockAddresses = {
    0x0000, 0x0010, 0x0050, 0x0090, 0x00D0, 0x0710, 0x0110, 0x07B0, 0x0160, 0x07C0};

// Block 5 as a new record carries it; bytes not listed stay erased.
struct PresetByte
{
    int offset;
    quint8 value;
};
constexpr PresetByte kSettingsPresets[] = {
    {0, 10}, {1, 5},     {2, 1},     {3, 0},     {4, 1},     {5, 0},     {6, 0},
    {7, 0},  {8, 1},     {15, 0},    {16, 1},    {17, 2},    {18, 3},    {19, 4},
    {20, 5}, {21, 6},    {32, 5},    {33, 0xAC}, {34, 0},    {35, 1},    {45, 0},
    {46, 0}, {47, 0xF4}, {48, 0x37}, {49, 0x30}, {50, 0x31}, {51, 0x33}, {52, 0x50},
};

constexpr qint32 kInitialBandLow = 136;
constexpr qint32 kInitialBandHigh = 650;
constexpr quint16 kInitialStoredBandLow = 136;
constexpr quint16 kInitialStoredBandHigh = 520;
constexpr qint32 kInitialMode = 1;

} // namespace

RadioData::RadioData()
{
    ResetToDefaults(ResetKind::Initial, BandWords{});
}

void RadioData::ResetToDefaults(ResetKind kind, BandWords bandWords)
{
    // Every call rewrites all ten blocks, addresses included. Texts, passwords, Spare and the
    // password copy are not touched.
    for (int k = 0; k < kBlockCount; ++k) {
        Blocks[k].SetAddress(kBlockAddresses[k]);
        Blocks[k].data.fill(kErased);
    }
    MemBlock &settings = Blocks[kSettingsBlock];
    for (const PresetByte &preset : kSettingsPresets)
        settings.data[preset.offset] = preset.value;
    settings.SetWord(kBandLowByte, bandWords.low);
    settings.SetWord(kBandHighByte, bandWords.high);
    ComPort = 1;

    // A NewData reset keeps BandLow, BandHigh and Mode as they were; only Initial sets them. The
    // stored upper limit (520) then differs from BandHigh (650).
    if (kind == ResetKind::Initial) {
        BandLow = kInitialBandLow;
        BandHigh = kInitialBandHigh;
        Mode = kInitialMode;
        // With Initial the given band words are overwritten. SetWord puts the low byte first: 136
        // (0x0088) goes to bytes 10-11 as 0x88, 0x00, and 520 (0x0208) goes to bytes 12-13 as
        // 0x08, 0x02.
        settings.SetWord(kBandLowByte, kInitialStoredBandLow);
        settings.SetWord(kBandHighByte, kInitialStoredBandHigh);
    }
}

} // namespace talvex
