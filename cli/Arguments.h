// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace talvex::cli {

// Exit statuses of talvex-cli.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // radio not found, password refused, transfer failed
constexpr int kExitUsage = 2;     // usage or file error
constexpr int kExitDifferent = 1; // diff: the files differ

// The arguments after the verb: "--name value" options and positional words.
class Arguments
{
public:
    // Splits the words: "--name value" or "--name=value" (for a value that
    // starts with "--"), each option at most once and only those named in
    // `known`; anything else is a positional word. Options named in `flags`
    // take no value.
    bool Parse(const QStringList &words, const QStringList &known, QString *error,
               const QStringList &flags = {});

    const QStringList &Positional() const { return m_positional; }
    bool Has(const QString &name) const { return m_options.contains(name); }
    QString Value(const QString &name) const { return m_options.value(name); }
    // A non-negative whole number; false with a message when it is not one.
    bool Count(const QString &name, int fallback, int &value, QString *error) const;

private:
    QStringList m_positional;
    QMap<QString, QString> m_options;
};

} // namespace talvex::cli
