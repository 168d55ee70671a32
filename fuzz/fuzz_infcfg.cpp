// SPDX-License-Identifier: GPL-3.0-or-later
// "inf.cfg" as the band box and the range dialog read it.
#include "channels/BandTable.h"
#include "channels/UserRangeFile.h"
#include "fuzz/FuzzInput.h"

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input gets the file name the range reader looks for, in the shared folder.
    const fuzz::InputFile input(UserRangeFile::kFileName, data, size);
    const UserRangeFile file(input.Path());
    BandLimits limits;
    file.ReadSelected(limits);
    UserRangeFile::Contents contents;
    file.LoadOrCreate(contents, nullptr);
    constexpr int kUserRangeMode = 1;
    // Every index of the band list and a lookup by code 0 all read the same input bytes, so each
    // reading path meets them.
    for (int index = 0; index < kBandListSize; ++index)
        GetListBand(kUserRangeMode, index, input.Path(), limits);
    FindBandByCode(kUserRangeMode, 0, input.Path(), limits);
    return 0;
}
