// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FleetPlan.h"

#include "data/PrintableText.h"
#include "link/PortNames.h"
#include "session/FleetIdCodes.h"

#include <QFileInfo>

namespace talvex {

namespace {

// Fills the refusal and returns false, so a bool function can end with `return Refuse(...)`. The
// refusal is written through without a check, so every caller must pass one.
bool Refuse(FleetRefusal *refusal, FleetRefusal::Field field, const QString &message)
{
    *refusal = {field, message};
    return false;
}

// The device a path names, for finding one device given twice.
QString DeviceIdentity(const QString &device)
{
    // canonicalFilePath follows symbolic links and is empty for a path that does not exist. A
    // missing device is then compared by its absolute path instead, so "./ttyUSB0" and its
    // absolute form still match.
    const QFileInfo info(device);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// A target for each port of the list, with the device the port map gives
// it; devices are compared as canonical paths.
bool ResolvePorts(const QString &list, const PortMap &map, QList<FleetTarget> &targets,
                  QString *error)
{
    // Entry i is the identity of targets[i], which is what lets a match point back to the first
    // port. The two lists line up only when targets starts empty, as it does for the new plan in
    // PlanFleet.
    QStringList identities;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString given = part.trimmed();
        // Only names that PortNumber counts as numbered ports are uppercased, so "com3" becomes
        // "COM3" while a device path keeps its case.
        const QString name = PortNumber(given) > 0 ? given.toUpper() : given;
        const QString device = map.Resolve(name);
        if (device.isEmpty()) {
            *error = QStringLiteral("%1 has no device").arg(EscapeControls(given));
            return false;
        }
        const QString identity = DeviceIdentity(device);
        const qsizetype earlier = identities.indexOf(identity);
        if (earlier >= 0) {
            const FleetTarget &first = targets[earlier];
            *error = QStringLiteral("%1 and %2 are the same device %3")
                         .arg(PortLabel(first.port, first.device), PortLabel(name, device),
                              ShownPath(identity));
            return false;
        }
        targets.append({name, device, QString()});
        identities.append(identity);
    }
    // Reached with no targets only when the list had no parts at all, such as "" or ",,".
    if (targets.isEmpty())
        *error = QStringLiteral("no port was given");
    return !targets.isEmpty();
}

// The code of each radio, in port order; empty codes keep the image's.
bool GiveIdCodes(const FleetIdCodeSource &source, QList<FleetTarget> &targets, QString *error)
{
    const int count = int(targets.size());
    // Every code starts empty. With Kind::None the check stops at the first operand, so each
    // target gets an empty code and later keeps the image's own code.
    QStringList codes(count);
    const bool given = source.kind == FleetIdCodeSource::Kind::None ||
                       (source.kind == FleetIdCodeSource::Kind::Sequence
                            ? IdCodeSequence(source.text, count, codes, error)
                            : ReadIdCodeFile(source.text, count, codes, error));
    // Targets are changed only when every code could be given, so a refusal leaves no code half
    // assigned.
    for (int i = 0; given && i < count; ++i)
        targets[i].idCode = codes[i];
    return given;
}

} // namespace

std::optional<FleetPlan> PlanFleet(const FleetRequest &request, const PortMap &map,
                                   FleetRefusal *refusal)
{
    // Each check is made in turn and only the first problem is reported. A bad password is refused
    // before the ports are even resolved.
    if (!IsValidRadioPassword(request.password)) {
        Refuse(refusal, FleetRefusal::Field::Password,
               QStringLiteral("takes 1 to %1 printable ASCII characters").arg(kRadioPasswordSize));
        return std::nullopt;
    }
    FleetPlan plan;
    QString problem;
    if (!ResolvePorts(request.ports, map, plan.targets, &problem)) {
        Refuse(refusal, FleetRefusal::Field::Ports, problem);
        return std::nullopt;
    }
    if (!GiveIdCodes(request.idCodes, plan.targets, &problem)) {
        Refuse(refusal, FleetRefusal::Field::IdCodes, problem);
        return std::nullopt;
    }
    // The plan name and the log are left empty here; the caller fills in the plan name, and
    // OpenFleetLog adds the log.
    plan.options = {{true, request.password.toLatin1(), {}},
                    request.backupFolder,
                    request.verify,
                    request.allowOtherBand,
                    QString()};
    return plan;
}

bool OpenFleetLog(const QString &path, FleetPlan &plan, FleetRefusal *refusal)
{
    // The log is opened in a local pointer and moved into the plan only once Open succeeds. A
    // refused file therefore leaves plan.log as it was.
    auto log = std::make_unique<FleetLog>();
    TalvexError error;
    if (!log->Open(path, &error))
        return Refuse(refusal, FleetRefusal::Field::Log, error.message);
    plan.log = std::move(log);
    return true;
}

} // namespace talvex
