// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/PrintableText.h"

#include <QDir>

#include <algorithm>

namespace talvex {

// Length counts UTF-16 units. Any character outside space to '~' fails the check, and so does an
// empty text.
bool IsPasswordText(QStringView text, qsizetype maxLength)
{
    const auto printable = [](QChar c) { return IsPrintableAscii(c.unicode()); };
    return !text.isEmpty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), printable);
}

// Other_Control covers the C0 controls, DEL and the C1 controls. Each is written as two lower-case
// hex digits, so ESC (0x1B) becomes "\x1b".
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

QString ShownField(QStringView text)
{
    if (text.size() <= kShownFieldLength)
        return EscapeControls(text);
    qsizetype cut = kShownFieldLength;
    // A cut just after a high surrogate would split a pair, so the cut moves one unit back and the
    // shown text holds 39 units.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return EscapeControls(text.first(cut)) + QChar(0x2026);
}

QString QuotedField(QStringView text)
{
    return QStringLiteral("\"%1\"").arg(ShownField(text));
}

QString ShownPath(const QString &path)
{
    return EscapeControls(QDir::toNativeSeparators(path));
}

} // namespace talvex
