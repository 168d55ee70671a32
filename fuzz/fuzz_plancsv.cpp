// SPDX-License-Identifier: GPL-3.0-or-later
// A channel plan file as the programs read it; an accepted plan must fill
// a record that its own check then permits, or say why it cannot.
#include "plan/PlanCheck.h"
#include "plan/PlanFill.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using namespace talvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    file.open(QIODevice::ReadOnly);
    ChannelPlan plan;
    if (!ReadChannelPlan(file, plan, nullptr))
        return 0;
    RadioData record;
    record.BandLow = 0;
    record.BandHigh = 999;
    if (FillFromPlan(record, plan, {}))
        return 0;
    if (!NotPermittedChannels(CheckAgainstPlan(record, plan)).isEmpty())
        std::abort();
    return 0;
}
