#include "data/PrintableText.h"

#include <QDir>

namespace talvex {

QString EscapeControls(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString ShownPath(const QString &path)
{
    return EscapeControls(QDir::toNativeSeparators(path));
}

} // namespace talvex
