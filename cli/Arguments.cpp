// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Arguments.h"

#include "data/PrintableText.h"

namespace talvex::cli {

namespace {

const QString kOptionMark = QStringLiteral("--");

bool IsOption(const QString &word)
{
    return word.startsWith(kOptionMark);
}

} // namespace

bool Arguments::Parse(const QStringList &words, const QStringList &known, QString *error,
                      const QStringList &flags)
{
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (!IsOption(word)) {
            m_positional.append(word);
            continue;
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString option = equals < 0 ? word : word.left(equals);
        const QString name = option.mid(kOptionMark.size());
        if (flags.contains(name) && equals < 0 && !m_options.contains(name)) {
            m_options.insert(name, QString());
            continue;
        }
        if (!known.contains(name)) {
            *error = QStringLiteral("unknown option %1").arg(EscapeControls(option));
            return false;
        }
        if (m_options.contains(name)) {
            *error = QStringLiteral("option %1 is given twice").arg(option);
            return false;
        }
        // A value that starts with "--" can only be given as --name=value.
        if (equals >= 0) {
            m_options.insert(name, word.mid(equals + 1));
        } else if (i + 1 < words.size() && !IsOption(words[i + 1])) {
            m_options.insert(name, words[++i]);
        } else {
            *error = QStringLiteral("option %1 needs a value").arg(option);
            return false;
        }
    }
    return true;
}

bool Arguments::Count(const QString &name, int fallback, int &value, QString *error) const
{
    if (!Has(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = Value(name).toInt(&ok);
    if (!ok || value < 0) {
        *error = QStringLiteral("--%1 needs a whole number, not \"%2\"")
                     .arg(name, EscapeControls(Value(name)));
        return false;
    }
    return true;
}

} // namespace talvex::cli
