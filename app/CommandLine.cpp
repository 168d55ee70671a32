// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCommandLineParser>

namespace talvex {

namespace {

// The long mark must be tested before the short one, since every "--" word also starts with "-".
const QString kLongMark = QStringLiteral("--");
const QString kShortMark = QStringLiteral("-");

bool IsLongOption(const QString &word)
{
    return word.startsWith(kLongMark);
}

} // namespace

CommandLine::CommandLine(QList<QCommandLineOption> options) : m_options(std::move(options)) {}

bool CommandLine::Parse(const QStringList &words, Fault *fault)
{
    // Both are cleared first, so a second Parse keeps nothing from the first.
    m_positional.clear();
    m_values.clear();
    for (qsizetype index = 0; index < words.size(); ++index) {
        const QString &word = words[index];
        // Only a two-character word such as "-h", whose letter names a known option, is a short
        // option; "-", "-5" and "-hv" stay positional.
        const bool shortOption = word.size() == kShortMark.size() + 1 &&
                                 word.startsWith(kShortMark) && Find(word.mid(kShortMark.size()));
        if (!IsLongOption(word) && !shortOption)
            m_positional.append(word);
        else if (!TakeOption(words, index, fault))
            return false;
    }
    return true;
}

// `index` is shared with Parse's loop, so a value taken from the next word is not read again as a
// word of its own.
bool CommandLine::TakeOption(const QStringList &words, qsizetype &index, Fault *fault)
{
    const QString &word = words[index];
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // For "--speed=9600" the typed name is "--speed" and the value is "9600"; only the first "="
    // splits.
    const QString typed = equals < 0 ? word : word.left(equals);
    const QCommandLineOption *option =
        Find(typed.mid(IsLongOption(typed) ? kLongMark.size() : kShortMark.size()));
    const auto refuse = [fault, &typed](Fault::Kind kind) {
        *fault = {kind, typed};
        return false;
    };
    if (!option)
        return refuse(Fault::Kind::UnknownOption);
    // Every spelling of an option is stored under its first name, so "-h" after "--help" is caught
    // as GivenTwice.
    const QString key = option->names().constFirst();
    if (m_values.contains(key))
        return refuse(Fault::Kind::GivenTwice);
    if (option->valueName().isEmpty()) {
        if (equals >= 0)
            return refuse(Fault::Kind::TakesNoValue);
        // A flag is stored with an empty value so that Has finds it.
        m_values.insert(key, QString());
    } else if (equals >= 0) {
        m_values.insert(key, word.mid(equals + 1));
    } else if (index + 1 < words.size() && !IsLongOption(words[index + 1])) {
        m_values.insert(key, words[++index]);
    } else {
        return refuse(Fault::Kind::NeedsValue);
    }
    return true;
}

const QCommandLineOption *CommandLine::Find(const QString &name) const
{
    // The first option in list order that carries the name wins.
    for (const QCommandLineOption &option : m_options) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

bool CommandLine::Has(const QString &name) const
{
    const QCommandLineOption *option = Find(name);
    return option && m_values.contains(option->names().constFirst());
}

QString CommandLine::Value(const QString &name) const
{
    const QCommandLineOption *option = Find(name);
    // An empty result cannot tell a flag that was given from an option that was not; Has does.
    return option ? m_values.value(option->names().constFirst()) : QString();
}

QString CommandLine::HelpText(const QString &description) const
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addOptions(m_options);
    return parser.helpText();
}

} // namespace talvex
