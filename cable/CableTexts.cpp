// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/CableTexts.h"

#include "app/AddedTexts.h"
#include "cable/ChipFamily.h"
#include "data/PrintableText.h"
#include "link/PortMap.h"

namespace talvex {

namespace {

using Kind = CableProblem::Kind;
using State = PortStatus::State;

// Put before every line of a device's block except the first, so the details sit under the node's
// name.
const QString kIndent = QStringLiteral("  ");

// An empty field shows as "-"; any other text has its control characters escaped before it is
// printed.
QString OrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : EscapeControls(text);
}

// Like OrDash, but an empty chip or driver reads as the language's word for unknown instead of a
// dash.
QString OrUnknown(const QString &text, const LanguageTexts &texts)
{
    return text.isEmpty() ? texts[kTextCableUnknown] : EscapeControls(text);
}

// One line per holding process: its escaped command name and its pid, in the order
// kTextCableHeldBy places them.
QString HolderText(const DeviceHolder &holder, const LanguageTexts &texts)
{
    return texts[kTextCableHeldBy].arg(EscapeControls(holder.name), QString::number(holder.pid));
}

// Why `path` could not be opened: the device list and the problems say it
// alike.
QString CannotOpenText(State state, const QString &path, const QString &detail,
                       const LanguageTexts &texts)
{
    const QString shown = ShownPath(path);
    // Absent splits in two: a path for which PortNumber gives 0 or more gets the no-port text, and
    // any other path gets the no-file text.
    switch (state) {
    case State::Absent:
        // A port the system names has no device file.
        if (PortNumber(path) >= 0)
            return texts[kTextCableNoPort].arg(shown);
        return texts[kTextCableNoFile].arg(shown);
    case State::PermissionDenied:
        return texts[kTextPortNoPermission].arg(shown);
    case State::Busy:
        return texts[kTextPortBusy].arg(shown);
    // Every other state, Failed among them, shows the system's own detail with its control
    // characters escaped.
    default:
        return texts[kTextCableCannotOpen].arg(shown, EscapeControls(detail));
    }
}

// Whether this user can open the port, and if not, why.
QString OpeningText(const CableDevice &device, const LanguageTexts &texts)
{
    if (device.openState == State::Available)
        return texts[kTextCableOpens];
    return CannotOpenText(device.openState, device.node, device.openDetail, texts);
}

QStringList DeviceLines(const CableDevice &device, const LanguageTexts &texts)
{
    // The first line names the node and its COMn; where both are the same text, as a Windows
    // "COM3" is, the name appears only once.
    const QString com = device.comPort != 0 ? PortName(device.comPort) : texts[kTextCableNoComPort];
    QStringList lines = {
        com == device.node ? com : QStringLiteral("%1  %2").arg(ShownPath(device.node), com)};
    // Details come from the first case that holds: no device details, a USB adapter, or a non-USB
    // device whose file exists or was never looked at; a device whose file was looked at and is
    // missing gets no detail line here.
    if (device.noDeviceDetails) {
        lines.append(texts[kTextCableNoDetails]);
    } else if (device.usb) {
        lines.append(texts[kTextCableUsb].arg(device.usbId, OrDash(device.maker),
                                              OrDash(device.product), OrDash(device.serialNumber)));
        // An unknown chip or driver shows the unknown word rather than a dash.
        lines.append(texts[kTextCableChip].arg(OrUnknown(device.chip, texts),
                                               OrUnknown(device.driver, texts)));
    } else if (!device.fileKnown || device.file.exists) {
        lines.append(texts[kTextCableNotUsb]);
        // A non-USB device gets a chip line only when its driver is known, and that line shows a
        // dash for the chip.
        if (!device.driver.isEmpty())
            lines.append(texts[kTextCableChip].arg(QStringLiteral("-"), device.driver));
    }
    // Owner, group and ls mode are shown only when the file was looked at and exists.
    if (device.fileKnown && device.file.exists)
        lines.append(texts[kTextCableFile].arg(EscapeControls(device.file.owner),
                                               EscapeControls(device.file.group),
                                               device.file.mode));
    // A port another program holds is no port the user can use, whatever
    // its mode says.
    if (device.openState != State::Available || !device.HeldByOthers())
        lines.append(OpeningText(device, texts));
    // Each holder gets its own line, even on a pseudo-terminal, whose holders HeldByOthers does
    // not count.
    for (const DeviceHolder &holder : device.holders)
        lines.append(HolderText(holder, texts));
    // Starts at 1 so the node's line stays flush and every detail line below it is indented by two
    // spaces.
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i].prepend(kIndent);
    return lines;
}

// Joins the rule's line numbers with single spaces: {12, 40} gives "12 40".
QString LineNumbers(const QList<int> &lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers.append(QString::number(line));
    return numbers.join(u' ');
}

// A known holder gives the holds sentence; with neither a holder nor a rule only the runs sentence
// is added; with a rule and no holder there is no first sentence. Then either the
// kTextCableBrlttyConf sentence, or the rule's file, lines and USB id followed by the fix.
QString BrlttyText(const CableProblem &problem, const LanguageTexts &texts)
{
    const QString device = ShownPath(problem.device);
    QStringList sentences;
    if (problem.holder.pid != 0)
        sentences.append(texts[kTextCableBrlttyHolds].arg(device));
    else if (problem.rule.file.isEmpty())
        sentences.append(texts[kTextCableBrlttyRuns].arg(device));
    if (problem.rule.file.isEmpty()) {
        sentences.append(texts[kTextCableBrlttyConf]);
    } else {
        sentences.append(texts[kTextCableBrlttyRule].arg(
            ShownPath(problem.rule.file), LineNumbers(problem.rule.lines), problem.usbId));
        sentences.append(texts[kTextCableBrlttyFix].arg(problem.fix));
    }
    return sentences.join(u' ');
}

// A known holder picks the holds wording over the kTextCableModemManager one; the fix sentence is
// added only when a fix command was found.
QString ModemManagerText(const CableProblem &problem, const LanguageTexts &texts)
{
    const QString device = ShownPath(problem.device);
    const QString finding = problem.holder.pid != 0 ? texts[kTextCableModemHolds].arg(device)
                                                    : texts[kTextCableModemManager].arg(device);
    if (problem.fix.isEmpty())
        return finding;
    return finding + u' ' + texts[kTextCableFixReplug].arg(problem.fix);
}

// "COM4 (PL2303 067b:2303)", or the adapter alone when it has no port.
QString AdapterLabel(const CableProblem &problem)
{
    // An empty chip or id is dropped so no stray space remains: chip "PL2303" with id "067b:2303"
    // gives "PL2303 067b:2303", and the id alone gives "067b:2303".
    QStringList adapter = {problem.chip, problem.usbId};
    adapter.removeAll(QString());
    const QString what = adapter.join(u' ');
    // The device field holds the USB id when the adapter has no port; in that case only the
    // adapter part is shown.
    const QString port =
        problem.device == problem.usbId ? QString() : EscapeControls(problem.device);
    // With one side empty the other stands alone, so both empty gives an empty label.
    if (port.isEmpty() || what.isEmpty())
        return port + what;
    return QStringLiteral("%1 (%2)").arg(port, what);
}

// The install sentence is added only when a driver for the chip family is known.
QString NoDriverText(const CableProblem &problem, const LanguageTexts &texts)
{
    QString text = texts[kTextCableWinNoDriver].arg(AdapterLabel(problem));
    if (!problem.neededDriver.isEmpty())
        text += u' ' + texts[kTextCableWinInstall].arg(problem.neededDriver);
    return text;
}

QString DriverRefusedText(const CableProblem &problem, const LanguageTexts &texts)
{
    QStringList sentences = {texts[kTextCableWinRefused].arg(AdapterLabel(problem))};
    // Only the PL2303 family gets its three extra sentences; every other chip gets the
    // kTextCableWinReplug sentence instead.
    if (problem.chip == QLatin1String(kPl2303Family))
        sentences << texts[kTextCableWinPl2303] << texts[kTextCableWinPl2303Fix]
                  << texts[kTextCableWinPickDriver];
    else
        sentences << texts[kTextCableWinReplug];
    return sentences.join(u' ');
}

// The text is chosen by kind; NotInGroup always appends its fix, while Brltty and ModemManager add
// a fix only as their helpers decide.
QString ProblemText(const CableProblem &problem, const LanguageTexts &texts)
{
    switch (problem.kind) {
    case Kind::NotInGroup:
        return texts[kTextCableNotInGroup].arg(problem.user, problem.group,
                                               ShownPath(problem.device)) +
               u' ' + texts[kTextCableFixLogin].arg(problem.fix);
    case Kind::LoginAgain:
        return texts[kTextCableLoginAgain].arg(problem.user, problem.group);
    case Kind::Brltty:
        return BrlttyText(problem, texts);
    case Kind::ModemManager:
        return ModemManagerText(problem, texts);
    case Kind::Held:
        return texts[kTextCableHeld].arg(ShownPath(problem.device),
                                         EscapeControls(problem.holder.name),
                                         QString::number(problem.holder.pid));
    case Kind::CannotOpen:
        return CannotOpenText(problem.state, problem.device, problem.detail, texts);
    case Kind::AdapterWithoutDevice:
        return texts[kTextCableNoTty].arg(problem.chip, problem.usbId);
    case Kind::NoAdapter:
        return texts[kTextCableNoAdapter];
    case Kind::NoDriver:
        return NoDriverText(problem, texts);
    case Kind::DriverRefused:
        return DriverRefusedText(problem, texts);
    case Kind::DeviceProblem:
        return texts[kTextCableWinProblem].arg(QString::number(problem.problemCode),
                                               AdapterLabel(problem));
    }
    // Reached only for a value outside the enum's kinds, which then gives an empty text.
    return {};
}

} // namespace

// Builds a heading (or the no-devices text), then each device's block, one blank line, then either
// the no-problem line or the problems heading followed by each problem as a "- " bullet.
QStringList CableReportLines(const CableReport &report, const LanguageTexts &texts)
{
    QStringList lines;
    if (report.devices.isEmpty())
        lines.append(texts[kTextCableNoDevices]);
    else
        lines.append(texts[kTextCableDevices]);
    for (const CableDevice &device : report.devices)
        lines += DeviceLines(device, texts);
    lines.append(QString());
    if (report.problems.isEmpty()) {
        lines.append(texts[kTextCableNoProblem]);
        return lines;
    }
    lines.append(texts[kTextCableProblems]);
    for (const CableProblem &problem : report.problems)
        lines.append(QStringLiteral("- ") + ProblemText(problem, texts));
    return lines;
}

// Refused ports alone add no line here; they only keep the no-port text from being shown.
QStringList SearchSeenLines(const SearchSeen &seen, const LanguageTexts &texts)
{
    if (seen.refused.isEmpty() && seen.heard.isEmpty())
        return {texts[kTextSearchNoPort]};
    QStringList lines;
    QStringList silent;
    // Ports that sent bytes each get a line with the bytes in upper-case hex, so 0x0a 0xff shows
    // as "0A FF"; silent ports are gathered for one shared line.
    for (const PortHeard &heard : seen.heard) {
        const QString label = PortLabel(heard.port, heard.device);
        if (heard.bytes.isEmpty())
            silent.append(label);
        else
            lines.append(texts[kTextSearchGarbage].arg(
                label, QString::fromLatin1(heard.bytes.toHex(' ').toUpper())));
    }
    // The garbage hint follows those lines once, and the silent hint follows the silent line once.
    if (!lines.isEmpty())
        lines.append(texts[kTextSearchGarbageHint]);
    if (!silent.isEmpty()) {
        lines.append(texts[kTextSearchSilent].arg(silent.join(QStringLiteral(", "))));
        lines.append(texts[kTextSearchSilentHint]);
    }
    return lines;
}

QString VerifyFailedText(int address, const LanguageTexts &texts)
{
    // Address 1984 gives "7c0", which is upper-cased and padded to four digits, giving "0x07C0";
    // an address above 0xFFFF keeps all its digits.
    const QString hex = QString::number(address, 16).toUpper().rightJustified(4, u'0');
    return texts[kTextVerifyFailed].arg(QStringLiteral("0x") + hex);
}

QStringList RefusedPortLines(const QList<PortStatus> &ports, const LanguageTexts &texts,
                             bool otherReasons)
{
    QStringList lines;
    bool permission = false;
    // Lines keep the order of the ports; permission and busy refusals always get a line, other
    // refusals only with otherReasons.
    for (const PortStatus &port : ports) {
        if (port.state == PortStatus::State::PermissionDenied) {
            lines.append(texts[kTextPortNoPermission].arg(port.device));
            permission = true;
        } else if (port.state == PortStatus::State::Busy) {
            lines.append(texts[kTextPortBusy].arg(port.device));
        } else if (otherReasons) {
            lines.append(RefusedPortLine(port));
        }
    }
    // The group fix is added once, at the end, when at least one port was denied permission.
    if (permission)
        lines.append(texts[kTextPortFixPermission]);
    return lines;
}

} // namespace talvex
