// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialDevice.h"

#include <memory>

class QSerialPort;

namespace talvex {

// The real serial device on Qt Serial Port, for use without an event loop:
// every call blocks on the waitFor... functions. The QSerialPort lives only
// while the device is open and is made by Open, so it belongs to the thread
// that opens the device; open, use and close it on that one thread.
class QtSerialDevice : public SerialDevice
{
public:
    QtSerialDevice();
    ~QtSerialDevice() override;

    bool Open(const QString &systemLocation) override;
    PortStatus LastOpenFailure() const override { return m_openFailure; }
    bool Close() override;
    void SetTimeouts(const SerialTimeouts &timeouts) override;
    void PurgeInput() override;
    int Write(const quint8 *bytes, int count) override;
    int Read(quint8 *bytes, int count) override;
    void Pause(int milliseconds) override;

private:
    int TakeBuffered(quint8 *bytes, int count);

    std::unique_ptr<QSerialPort> m_port;
    SerialTimeouts m_timeouts;
    PortStatus m_openFailure;
};

} // namespace talvex
