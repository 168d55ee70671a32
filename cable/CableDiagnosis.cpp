// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableDiagnosis.h"

#include <QFileInfo>

namespace talvex {

namespace {

using Kind = CableProblem::Kind;
using State = PortStatus::State;

// udev reads /etc/udev/rules.d first; a file there hides the packaged one.
const QString kLocalRules = QStringLiteral("/etc/udev/rules.d");
// The local fixes go to a file of their own: under the packaged file's name
// (70-talvex-cables.rules) they would hide the packaged rule.
const QString kTalvexRules = QStringLiteral("/etc/udev/rules.d/70-talvex-cable.rules");
const QString kReloadRules = QStringLiteral("sudo udevadm control --reload");

bool IsNamed(const DeviceHolder &holder, const char *name)
{
    return holder.name.startsWith(QLatin1String(name));
}

class Diagnosis
{
public:
    Diagnosis(const CableFacts &facts, QList<CableProblem> &problems)
        : m_facts(facts), m_problems(problems)
    {
    }

    void Device(const CableDevice &device);
    void Adapter(const UsbAdapter &adapter);

private:
    void Access(const CableDevice &device);
    void Group(const CableDevice &device);
    void Holders(const CableDevice &device);
    void Brltty(const QString &device, const QString &usbId, const DeviceHolder &holder,
                bool suspected = false);
    void ModemManager(const CableDevice &device, const DeviceHolder &holder);
    CableProblem *Find(Kind kind, const QString &device);

    const CableFacts &m_facts;
    QList<CableProblem> &m_problems;
};

void Diagnosis::Device(const CableDevice &device)
{
    Access(device);
    Holders(device);
    if (device.usb) {
        Brltty(device.node, device.usbId, {});
        if (m_facts.modemManagerRuns && !device.modemManagerIgnores)
            ModemManager(device, {});
    }
}

// Why the user cannot open the port, when the reason is not another program.
void Diagnosis::Access(const CableDevice &device)
{
    if (device.openState == State::Available ||
        (device.openState == State::Busy && device.HeldByOthers()))
        return;
    if (device.openState == State::PermissionDenied && device.fileKnown &&
        device.file.GroupMayOpen() && !m_facts.user.superUser &&
        !m_facts.user.groups.contains(device.file.group)) {
        Group(device);
        return;
    }
    CableProblem problem;
    problem.kind = Kind::CannotOpen;
    problem.device = device.node;
    problem.state = device.fileKnown && !device.file.exists ? State::Absent : device.openState;
    problem.detail = device.openDetail;
    m_problems.append(problem);
}

// One line per group, naming every device it keeps closed.
void Diagnosis::Group(const CableDevice &device)
{
    const QString &group = device.file.group;
    const bool listed = m_facts.user.listedGroups.contains(group);
    const Kind kind = listed ? Kind::LoginAgain : Kind::NotInGroup;
    for (CableProblem &problem : m_problems) {
        if (problem.kind == kind && problem.group == group) {
            problem.device += u' ' + device.node;
            return;
        }
    }
    CableProblem problem;
    problem.kind = kind;
    problem.device = device.node;
    problem.user = m_facts.user.name;
    problem.group = group;
    if (!listed)
        problem.fix = JoinGroupCommand(group, m_facts.user.name);
    m_problems.append(problem);
}

// brltty and ModemManager are services the user keeps: each is told how to
// leave the adapter alone, never to go away.
void Diagnosis::Holders(const CableDevice &device)
{
    if (!device.HeldByOthers())
        return;
    for (const DeviceHolder &holder : device.holders) {
        if (IsNamed(holder, "brltty")) {
            Brltty(device.node, device.usbId, holder);
        } else if (IsNamed(holder, "ModemManager")) {
            ModemManager(device, holder);
        } else {
            CableProblem problem;
            problem.kind = Kind::Held;
            problem.device = device.node;
            problem.holder = holder;
            m_problems.append(problem);
        }
    }
}

// A rule that claims the id, or brltty holding the port, is a problem; a
// brltty that runs for a braille display elsewhere is not, unless an adapter
// lost its serial device (`suspected`).
void Diagnosis::Brltty(const QString &device, const QString &usbId, const DeviceHolder &holder,
                       bool suspected)
{
    const auto claim = m_facts.brlttyClaims.constFind(usbId);
    const bool claimed = claim != m_facts.brlttyClaims.cend();
    if (CableProblem *known = Find(Kind::Brltty, device)) {
        if (holder.pid != 0)
            known->holder = holder;
        return;
    }
    if (!claimed && holder.pid == 0 && !suspected)
        return;
    CableProblem problem;
    problem.kind = Kind::Brltty;
    problem.device = device;
    problem.usbId = usbId;
    problem.holder = holder;
    if (claimed) {
        problem.rule = *claim;
        problem.fix = ExemptFromBrlttyCommand(*claim);
    }
    m_problems.append(problem);
}

void Diagnosis::ModemManager(const CableDevice &device, const DeviceHolder &holder)
{
    if (CableProblem *known = Find(Kind::ModemManager, device.node)) {
        if (holder.pid != 0)
            known->holder = holder;
        return;
    }
    CableProblem problem;
    problem.kind = Kind::ModemManager;
    problem.device = device.node;
    problem.holder = holder;
    if (!device.usbId.isEmpty())
        problem.fix = IgnoreByModemManagerCommand(device.usbId);
    m_problems.append(problem);
}

// An adapter without a serial device has no driver, or brltty took it.
void Diagnosis::Adapter(const UsbAdapter &adapter)
{
    CableProblem problem;
    problem.kind = Kind::AdapterWithoutDevice;
    problem.device = adapter.usbId;
    problem.usbId = adapter.usbId;
    problem.chip = adapter.chip;
    m_problems.append(problem);
    Brltty(adapter.usbId, adapter.usbId, {}, m_facts.brlttyRuns);
}

CableProblem *Diagnosis::Find(Kind kind, const QString &device)
{
    for (CableProblem &problem : m_problems) {
        if (problem.kind == kind && problem.device == device)
            return &problem;
    }
    return nullptr;
}

QString LineAddresses(const QList<int> &lines)
{
    QStringList commands;
    for (int line : lines)
        commands.append(QStringLiteral("%1s/^/#/").arg(line));
    return commands.join(u';');
}

} // namespace

QString JoinGroupCommand(const QString &group, const QString &user)
{
    return QStringLiteral("sudo usermod -aG %1 %2").arg(group, user);
}

// The packaged rules stay as they are: a copy in /etc/udev/rules.d, with the
// claiming lines commented out, takes their place.
QString ExemptFromBrlttyCommand(const RuleClaim &rule)
{
    const QFileInfo file(rule.file);
    const QString local = kLocalRules + u'/' + file.fileName();
    QStringList steps;
    if (file.path() != kLocalRules)
        steps.append(QStringLiteral("sudo cp %1 %2/").arg(rule.file, kLocalRules));
    steps.append(QStringLiteral("sudo sed -i '%1' %2").arg(LineAddresses(rule.lines), local));
    steps.append(kReloadRules);
    return steps.join(QStringLiteral(" && "));
}

QString IgnoreByModemManagerCommand(const QString &usbId)
{
    const QString rule = QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\", "
                                        "ENV{ID_MM_DEVICE_IGNORE}=\"1\"")
                             .arg(usbId.section(u':', 0, 0), usbId.section(u':', 1, 1));
    return QStringLiteral("echo '%1' | sudo tee -a %2 && %3").arg(rule, kTalvexRules, kReloadRules);
}

CableReport Diagnose(QList<CableDevice> devices, const CableFacts &facts)
{
    CableReport report;
    report.devices = std::move(devices);
    Diagnosis diagnosis(facts, report.problems);
    bool anyAdapter = !facts.adaptersWithoutDevice.isEmpty();
    for (const CableDevice &device : report.devices) {
        anyAdapter = anyAdapter || device.usb;
        if (device.MayBeCable())
            diagnosis.Device(device);
    }
    for (const UsbAdapter &adapter : facts.adaptersWithoutDevice)
        diagnosis.Adapter(adapter);
    if (!anyAdapter && !report.Usable()) {
        CableProblem none;
        none.kind = Kind::NoAdapter;
        report.problems.append(none);
    }
    return report;
}

} // namespace talvex
