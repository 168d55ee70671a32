// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace talvex {

// The words of a command line, read by one rule for every program: a word
// that starts with "--" is an option, given as "--name value" or
// "--name=value" (only the latter for a value that starts with "--", so that
// a forgotten value never swallows the next option); an option with a
// one-letter name may be given as "-h"; each option at most once; every
// other word is positional. An option takes a value when it has a value
// name.
//
// Qt's own parser takes the word after an option as its value whatever it
// is, reads "-x" as an option and lets an option repeat, and words its
// faults its own way, so it serves here only for the help text.
class CommandLine
{
public:
    // What stopped the parse: the first fault in the order of the words.
    struct Fault
    {
        enum class Kind
        {
            UnknownOption,
            GivenTwice,
            NeedsValue,
            TakesNoValue,
        };
        Kind kind = Kind::UnknownOption;
        QString option; // as typed, up to any "=": "--speed"
    };

    explicit CommandLine(QList<QCommandLineOption> options);

    bool Parse(const QStringList &words, Fault *fault);

    const QStringList &Positional() const { return m_positional; }
    // By any of the option's names.
    bool Has(const QString &name) const;
    QString Value(const QString &name) const;
    bool Has(const QCommandLineOption &option) const { return Has(option.names().constFirst()); }
    QString Value(const QCommandLineOption &option) const
    {
        return Value(option.names().constFirst());
    }

    // Qt's help of the options: the usage line, `description`, then each
    // option with its value name and description.
    QString HelpText(const QString &description) const;

private:
    const QCommandLineOption *Find(const QString &name) const;
    bool TakeOption(const QStringList &words, qsizetype &index, Fault *fault);

    QList<QCommandLineOption> m_options;
    QStringList m_positional;
    QMap<QString, QString> m_values; // by the option's first name
};

} // namespace talvex
