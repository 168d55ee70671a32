#include "cli/Arguments.h"

namespace talvex::cli {

bool Arguments::Parse(const QStringList &words, const QStringList &known, QString *error)
{
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (!word.startsWith(QLatin1String("--"))) {
            m_positional.append(word);
            continue;
        }
        const QString name = word.mid(2);
        if (!known.contains(name)) {
            *error = QStringLiteral("unknown option %1").arg(word);
            return false;
        }
        if (i + 1 >= words.size()) {
            *error = QStringLiteral("option %1 needs a value").arg(word);
            return false;
        }
        m_options.insert(name, words[++i]);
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
        *error = QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(name, Value(name));
        return false;
    }
    return true;
}

} // namespace talvex::cli
