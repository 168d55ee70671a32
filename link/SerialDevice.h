// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/PortStatus.h"

#include <QString>

namespace talvex {

// The five serial time-out values in milliseconds, with the meaning the
// radio's programming protocol was designed around: with readInterval and
// readTotalPerByte 0 a read waits at most readTotalConstant for all requested
// bytes and returns what arrived; otherwise a read also ends when more than
// readInterval passes between two bytes, and waits at most
// readTotalPerByte * count + readTotalConstant in all.
struct SerialTimeouts
{
    int readInterval = 0;
    int readTotalPerByte = 0;
    int readTotalConstant = 0;
    int writeTotalPerByte = 0;
    int writeTotalConstant = 0;

    friend bool operator==(const SerialTimeouts &, const SerialTimeouts &) = default;
};

// A serial device as the clone protocol needs it. The system's own
// (SystemSerial.h) runs on Qt Serial Port, or on Win32 on Windows; tests use
// a scripted fake. Every call blocks.
class SerialDevice
{
public:
    virtual ~SerialDevice() = default;

    // Opens the device by its system location (a path, or COMn on Windows)
    // and sets 9600 baud, 8 data bits, no parity, 2 stop bits and DTR on.
    // Driver queue sizes are left as the system has them (the replies are
    // far smaller). Settings the device refuses are ignored; only a failure
    // to open returns false.
    virtual bool Open(const QString &systemLocation) = 0;
    // Why the last Open failed: absent, busy, not permitted, or otherwise;
    // `port` is left 0.
    virtual PortStatus LastOpenFailure() const = 0;
    virtual bool Close() = 0;
    virtual void SetTimeouts(const SerialTimeouts &timeouts) = 0;
    // Discards unread input; the transmit side is untouched.
    virtual void PurgeInput() = 0;
    virtual int Write(const quint8 *bytes, int count) = 0;
    virtual int Read(quint8 *bytes, int count) = 0;
    virtual void Pause(int milliseconds) = 0;
};

} // namespace talvex
