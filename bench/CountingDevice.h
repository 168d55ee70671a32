// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialDevice.h"

#include <memory>

namespace talvex::bench {

// Passes every call to the real device and adds up what a perfect line
// would need: the bytes that crossed it and the protocol's own pauses.
class CountingDevice : public SerialDevice
{
public:
    explicit CountingDevice(std::unique_ptr<SerialDevice> device) : m_device(std::move(device)) {}

    struct Totals
    {
        qint64 bytes = 0;
        qint64 pauseMs = 0;
    };
    Totals TakeTotals() { return std::exchange(m_totals, {}); }

    bool Open(const QString &systemLocation) override { return m_device->Open(systemLocation); }
    PortStatus LastOpenFailure() const override { return m_device->LastOpenFailure(); }
    bool Close() override { return m_device->Close(); }
    void SetTimeouts(const SerialTimeouts &timeouts) override { m_device->SetTimeouts(timeouts); }
    void PurgeInput() override { m_device->PurgeInput(); }
    int Write(const quint8 *bytes, int count) override
    {
        return Count(m_device->Write(bytes, count));
    }
    int Read(quint8 *bytes, int count) override { return Count(m_device->Read(bytes, count)); }
    void Pause(int milliseconds) override
    {
        m_totals.pauseMs += milliseconds;
        m_device->Pause(milliseconds);
    }

private:
    int Count(int moved)
    {
        m_totals.bytes += std::max(moved, 0);
        return moved;
    }

    std::unique_ptr<SerialDevice> m_device;
    Totals m_totals;
};

} // namespace talvex::bench
