// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace talvex {

// Printable ASCII: space to '~'. Passwords the radio and the settings file
// keep are made of these.
constexpr char32_t kFirstPrintableAscii = 0x20;
constexpr char32_t kLastPrintableAscii = 0x7E;

constexpr bool IsPrintableAscii(char32_t c)
{
    return c >= kFirstPrintableAscii && c <= kLastPrintableAscii;
}

// Whether `text` is 1 to `maxLength` printable ASCII characters: what a
// password may be, in the radio and in the settings file alike.
bool IsPasswordText(QStringView text, qsizetype maxLength);

// Text from a file or the command line made safe to show in a message: each
// control character (a bell, an escape sequence, a line end) becomes "\xNN",
// so that it can neither act on the terminal nor hide in a message box.
QString EscapeControls(QStringView text);

// A field of a file quoted in a message: controls escaped, and a field
// longer than kShownFieldLength characters cut there with an ellipsis, so
// that a huge field cannot swamp the message.
constexpr qsizetype kShownFieldLength = 40;
QString ShownField(QStringView text);
// The same in double quotes.
QString QuotedField(QStringView text);

// A file path for a message: in the system's own form, controls escaped.
QString ShownPath(const QString &path);

} // namespace talvex
