// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Win32SerialDevice.h"

#include "link/PortMap.h"
#include "link/SystemSerial.h"

#include <QVarLengthArray>

#include <windows.h>

namespace talvex {

namespace {

constexpr DWORD kBaudRate = 9600;
const QString kDeviceNamespace = QStringLiteral("\\\\.\\");
// Windows lists the name of every serial port whose driver runs here.
const wchar_t kSerialCommKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
// The longest value name the registry allows, and far more than a port name.
constexpr DWORD kLongestValueName = 16384;
constexpr DWORD kLongestPortName = 256;

PortStatus OpenFailure(const QString &location, PortStatus::State state, const QString &detail)
{
    PortStatus status;
    status.device = location;
    status.state = state;
    status.detail = detail;
    return status;
}

// "COM12" must be opened as "\\.\COM12": the plain name works up to COM9 only.
QString DevicePath(const QString &location)
{
    return location.startsWith(QLatin1String("\\\\")) ? location : kDeviceNamespace + location;
}

// 9600 8N2 with DTR on, and RTS on as a tty opened elsewhere has it (some
// cables draw their power from these lines). No flow control and no abort
// on a line error, whatever another program left set: either would stop the
// exchange without a word.
void SetLine(DCB &dcb)
{
    dcb.BaudRate = kBaudRate;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = TWOSTOPBITS;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fNull = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fAbortOnError = FALSE;
}

COMMTIMEOUTS CommTimeouts(const SerialTimeouts &timeouts)
{
    COMMTIMEOUTS values{};
    values.ReadIntervalTimeout = DWORD(timeouts.readInterval);
    values.ReadTotalTimeoutMultiplier = DWORD(timeouts.readTotalPerByte);
    values.ReadTotalTimeoutConstant = DWORD(timeouts.readTotalConstant);
    values.WriteTotalTimeoutMultiplier = DWORD(timeouts.writeTotalPerByte);
    values.WriteTotalTimeoutConstant = DWORD(timeouts.writeTotalConstant);
    return values;
}

} // namespace

QString SystemText(const wchar_t *text, unsigned long bytes)
{
    QString result = QString::fromWCharArray(text, int(bytes / sizeof(wchar_t)));
    while (result.endsWith(QChar(0)))
        result.chop(1);
    return result;
}

PortStatus ClassifyOpenError(const QString &location, unsigned long error)
{
    using State = PortStatus::State;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DEV_NOT_EXIST: // unplugged since it was listed
        return OpenFailure(location, State::Absent, QStringLiteral("absent: no such port"));
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return OpenFailure(location, State::Busy,
                           QStringLiteral("busy: in use by another program"));
    default:
        return OpenFailure(location, State::Failed,
                           QStringLiteral("cannot open: %1").arg(qt_error_string(int(error))));
    }
}

Win32SerialDevice::~Win32SerialDevice()
{
    Close();
}

bool Win32SerialDevice::IsOpen() const
{
    return m_handle != nullptr;
}

bool Win32SerialDevice::Open(const QString &systemLocation)
{
    if (IsOpen())
        Close();
    const QString path = DevicePath(systemLocation);
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                    0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_openFailure = ClassifyOpenError(systemLocation, GetLastError());
        return false;
    }
    // A file or another device opens too, but has no line to set: it must
    // never be taken for a port and written to.
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    if (!GetCommState(handle, &dcb)) {
        CloseHandle(handle);
        m_openFailure = OpenFailure(systemLocation, PortStatus::State::Failed,
                                    QStringLiteral("cannot open: not a serial port"));
        return false;
    }
    SetLine(dcb);
    SetCommState(handle, &dcb);
    m_handle = handle;
    SetTimeouts(m_timeouts);
    return true;
}

bool Win32SerialDevice::Close()
{
    if (!IsOpen())
        return false;
    const bool closed = CloseHandle(m_handle);
    m_handle = nullptr;
    return closed;
}

void Win32SerialDevice::SetTimeouts(const SerialTimeouts &timeouts)
{
    m_timeouts = timeouts;
    if (!IsOpen())
        return;
    COMMTIMEOUTS values = CommTimeouts(timeouts);
    SetCommTimeouts(m_handle, &values);
}

void Win32SerialDevice::PurgeInput()
{
    if (IsOpen())
        PurgeComm(m_handle, PURGE_RXCLEAR);
}

// With the write time-outs set, the driver gives up on what it could not
// send in time, so nothing trails into the next frame.
int Win32SerialDevice::Write(const quint8 *bytes, int count)
{
    if (!IsOpen() || count <= 0)
        return 0;
    DWORD written = 0;
    if (!WriteFile(m_handle, bytes, DWORD(count), &written, nullptr))
        return 0;
    return int(written);
}

int Win32SerialDevice::Read(quint8 *bytes, int count)
{
    if (!IsOpen() || count <= 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_handle, bytes, DWORD(count), &read, nullptr))
        return 0;
    return int(read);
}

void Win32SerialDevice::Pause(int milliseconds)
{
    if (milliseconds > 0)
        Sleep(DWORD(milliseconds));
}

std::unique_ptr<SerialDevice> NewSystemSerialDevice()
{
    return std::make_unique<Win32SerialDevice>();
}

// No key means no serial port: Windows makes it with the first one.
QStringList SystemSerialPorts()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return {};
    QStringList names;
    QVarLengthArray<wchar_t, 256> valueName(kLongestValueName);
    wchar_t data[kLongestPortName];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kLongestValueName;
        DWORD dataBytes = sizeof(data);
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, index, valueName.data(), &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE *>(data), &dataBytes);
        // A value too long for a port name is passed over; any other error
        // ends the list.
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        if (type == REG_SZ) {
            const QString name = SystemText(data, dataBytes);
            if (!name.isEmpty())
                names.append(name);
        }
    }
    RegCloseKey(key);
    names.removeDuplicates();
    return OrderSerialDevices(names);
}

} // namespace talvex
