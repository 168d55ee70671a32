// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Arguments.h"

#include "data/PrintableText.h"

#include <QTextStream>

namespace talvex::cli {

namespace {

// talvex-cli prints no help of its options, so one value name serves all.
const QString kValueName = QStringLiteral("VALUE");

// Turns a parse fault into the message that ParseWords returns. Only the unknown option's text is
// passed through EscapeControls before it is shown.
QString FaultText(const CommandLine::Fault &fault)
{
    switch (fault.kind) {
    case CommandLine::Fault::Kind::UnknownOption:
        return QStringLiteral("unknown option %1").arg(EscapeControls(fault.option));
    case CommandLine::Fault::Kind::GivenTwice:
        return QStringLiteral("option %1 is given twice").arg(fault.option);
    case CommandLine::Fault::Kind::NeedsValue:
        return QStringLiteral("option %1 needs a value").arg(fault.option);
    case CommandLine::Fault::Kind::TakesNoValue:
        return QStringLiteral("option %1 takes no value").arg(fault.option);
    }
    // This is reached only when the kind holds a value outside the four cases above; the bare
    // option text then serves as the message.
    return fault.option;
}

} // namespace

int Report(int status, const QString &message)
{
    // A temporary QTextStream flushes when it is destroyed at the end of the statement, so the
    // line is written out before the status is handed back to the caller.
    QTextStream(stderr) << "talvex-cli: " << message << '\n';
    return status;
}

QCommandLineOption ValueOption(const QString &name)
{
    // The description is empty because no help is printed. Every value option shares the single
    // value name.
    return QCommandLineOption(name, QString(), kValueName);
}

QCommandLineOption Flag(const QString &name)
{
    return QCommandLineOption(name);
}

bool ParseWords(const QStringList &words, CommandLine &arguments, QString *error)
{
    CommandLine::Fault fault;
    // `error` is written only when parsing fails; on success it keeps whatever it held before.
    if (arguments.Parse(words, &fault))
        return true;
    *error = FaultText(fault);
    return false;
}

bool ParseExactly(const QStringList &words, int positional, const QString &usage,
                  CommandLine &arguments, QString *error)
{
    if (!ParseWords(words, arguments, error))
        return false;
    // The count is checked only after a successful parse. For example, "diff a.tw" alone yields
    // "usage: talvex-cli diff A.tw B.tw [--lang N]".
    if (arguments.Positional().size() != positional) {
        *error = QStringLiteral("usage: talvex-cli %1").arg(usage);
        return false;
    }
    return true;
}

bool WholeNumber(const CommandLine &arguments, const QString &name, int fallback, int &value,
                 QString *error)
{
    // An absent option yields `fallback` and success. The fallback itself is not held to the
    // non-negative rule.
    if (!arguments.Has(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = arguments.Value(name).toInt(&ok);
    // toInt sets ok to false for text such as "3x" or an empty value, while "-1" parses but is
    // refused as negative. In both cases `value` keeps whatever toInt produced, even though false
    // is returned.
    if (!ok || value < 0) {
        *error = QStringLiteral("--%1 needs a whole number, not \"%2\"")
                     .arg(name, EscapeControls(arguments.Value(name)));
        return false;
    }
    return true;
}

} // namespace talvex::cli
