// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/SerialDevice.h"

namespace talvex {

// The serial device on Win32's own calls, where Qt Serial Port is not to be
// had. The five time-out values are Windows' COMMTIMEOUTS as they stand, so
// each read and write waits exactly as the protocol's time-outs mean.
class Win32SerialDevice : public SerialDevice
{
public:
    Win32SerialDevice() = default;
    ~Win32SerialDevice() override;
    Win32SerialDevice(const Win32SerialDevice &) = delete;
    Win32SerialDevice &operator=(const Win32SerialDevice &) = delete;

    // `systemLocation` is a port name ("COM12") or a path in the device
    // namespace ("\\.\COM12").
    bool Open(const QString &systemLocation) override;
    PortStatus LastOpenFailure() const override { return m_openFailure; }
    bool Close() override;
    void SetTimeouts(const SerialTimeouts &timeouts) override;
    void PurgeInput() override;
    int Write(const quint8 *bytes, int count) override;
    int Read(quint8 *bytes, int count) override;
    void Pause(int milliseconds) override;

private:
    bool IsOpen() const;

    void *m_handle = nullptr; // the Win32 HANDLE while open
    SerialTimeouts m_timeouts;
    PortStatus m_openFailure;
};

// A text the system gave with its size in bytes: a registry value or a
// device property need not end in a zero, and may end in several.
QString SystemText(const wchar_t *text, unsigned long bytes);

// Why a port could not be opened, from the system's error code for it
// (GetLastError): Windows denies access to a port another program holds.
PortStatus ClassifyOpenError(const QString &location, unsigned long error);

} // namespace talvex
