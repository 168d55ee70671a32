// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableDoctor.h"

#include "cable/WindowsDiagnosis.h"
#include "link/PortNames.h"
#include "link/SystemSerial.h"
#include "link/Win32SerialDevice.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

// The property keys are defined here, not only declared.
#include <initguid.h>

#include <devpkey.h>

namespace talvex {

namespace {

// Far more than any device text or registry value a port carries.
constexpr DWORD kLongestText = 1024;

QString InstanceId(DEVINST instance)
{
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (CM_Get_Device_IDW(instance, id, MAX_DEVICE_ID_LEN + 1, 0) != CR_SUCCESS)
        return {};
    return QString::fromWCharArray(id);
}

bool IsWholeUsbDevice(const QString &id)
{
    return id.startsWith(QLatin1String("USB\\"), Qt::CaseInsensitive) &&
           !id.contains(QLatin1String("&MI_"), Qt::CaseInsensitive);
}

// The USB device a device belongs to: itself, or the parent of a composite
// device's interface or of the port FTDI's bus driver makes. Nothing further
// up: a Bluetooth port's radio may sit on USB, yet the port is no USB adapter.
QString UsbDeviceOf(DEVINST instance, const QString &id)
{
    if (IsWholeUsbDevice(id))
        return id;
    const bool child = id.startsWith(QLatin1String("USB\\"), Qt::CaseInsensitive) ||
                       id.startsWith(QLatin1String("FTDIBUS\\"), Qt::CaseInsensitive);
    DEVINST parent = 0;
    if (!child || CM_Get_Parent(&parent, instance, 0) != CR_SUCCESS)
        return {};
    const QString parentId = InstanceId(parent);
    return IsWholeUsbDevice(parentId) ? parentId : QString();
}

int ProblemCode(DEVINST instance)
{
    ULONG status = 0;
    ULONG problem = 0;
    if (CM_Get_DevNode_Status(&status, &problem, instance, 0) != CR_SUCCESS ||
        !(status & DN_HAS_PROBLEM))
        return 0;
    return int(problem);
}

QString RegistryProperty(HDEVINFO list, SP_DEVINFO_DATA &device, DWORD property)
{
    wchar_t buffer[kLongestText] = {};
    DWORD type = 0;
    DWORD bytes = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(list, &device, property, &type,
                                           reinterpret_cast<BYTE *>(buffer), sizeof(buffer),
                                           &bytes) ||
        type != REG_SZ)
        return {};
    return SystemText(buffer, bytes);
}

QString StringProperty(HDEVINFO list, SP_DEVINFO_DATA &device, const DEVPROPKEY &key)
{
    wchar_t buffer[kLongestText] = {};
    DEVPROPTYPE type = 0;
    DWORD bytes = 0;
    if (!SetupDiGetDevicePropertyW(list, &device, &key, &type, reinterpret_cast<BYTE *>(buffer),
                                   sizeof(buffer), &bytes, 0) ||
        type != DEVPROP_TYPE_STRING)
        return {};
    return SystemText(buffer, bytes);
}

// The COM port the Ports class installer gave the device ("LPT1" is no COM
// port, and is left out).
QString PortNameOf(HDEVINFO list, SP_DEVINFO_DATA &device)
{
    const HKEY key =
        SetupDiOpenDevRegKey(list, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    wchar_t buffer[kLongestText] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(buffer);
    const LONG result = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                         reinterpret_cast<BYTE *>(buffer), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return {};
    const QString name = SystemText(buffer, bytes);
    return ComPortNumber(name, kLastWindowsPort) != 0 ? name : QString();
}

void AddDetails(HDEVINFO list, SP_DEVINFO_DATA &data, WindowsDevice &device)
{
    device.maker = RegistryProperty(list, data, SPDRP_MFG);
    device.product = StringProperty(list, data, DEVPKEY_Device_BusReportedDeviceDesc);
    if (device.product.isEmpty())
        device.product = RegistryProperty(list, data, SPDRP_DEVICEDESC);
    device.service = RegistryProperty(list, data, SPDRP_SERVICE);
    device.driverVersion = StringProperty(list, data, DEVPKEY_Device_DriverVersion);
    device.problemCode = ProblemCode(data.DevInst);
}

// Every device that is plugged in and is a COM port or on USB: the ports
// with their adapters, and the adapters that did not become ports.
QList<WindowsDevice> ReadDeviceList()
{
    const HDEVINFO list =
        SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
    if (list == INVALID_HANDLE_VALUE)
        return {};
    QList<WindowsDevice> devices;
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof(data);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(list, index, &data); ++index) {
        WindowsDevice device;
        device.instanceId = InstanceId(data.DevInst);
        device.usbInstanceId = UsbDeviceOf(data.DevInst, device.instanceId);
        device.portName = PortNameOf(list, data);
        if (device.portName.isEmpty() && device.usbInstanceId.isEmpty())
            continue;
        AddDetails(list, data, device);
        devices.append(device);
    }
    SetupDiDestroyDeviceInfoList(list);
    return devices;
}

} // namespace

CableReport ExamineCables(const CableSources &sources)
{
    const auto probe = sources.probe ? sources.probe
                                     : [](const QString &port) { return ProbePortDevice(0, port); };
    return DiagnoseWindows({SystemSerialPorts(), ReadDeviceList()}, probe);
}

} // namespace talvex
