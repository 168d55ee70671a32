// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/OriginalTexts.h"

#include <QByteArray>
#include <QString>

namespace talvex {

// The system password guards the band table maintenance. It is 1 to 8
// printable ASCII characters; the master password is always accepted besides
// the stored one and is also what a new or broken settings file gets.
constexpr int kSystemPasswordLength = 8;
inline constexpr char kMasterSystemPassword[] = "47190562";

bool IsValidSystemPassword(const QByteArray &password);

// The settings file form: always 8 bytes, byte i raised by 65 + i (mod 256);
// a shorter password is padded with zero bytes first. For a valid password
// the result never holds a comma, a line end or a zero byte.
QByteArray ScrambleSystemPassword(const QByteArray &password);
// The reverse of the above for up to 8 stored bytes; the text ends at the
// first zero (the padding).
QByteArray UnscrambleSystemPassword(const QByteArray &stored);

// Opening the system settings: the entry must equal the master password or
// the stored one. An empty entry never opens them.
bool AcceptsSystemPassword(const QByteArray &stored, const QString &entry);

enum class PasswordChange
{
    Accepted,
    WrongOldPassword,   // kTextWrongOldPassword
    EntriesDiffer,      // kTextNewPasswordRejected
    InvalidNewPassword, // kTextNewPasswordRejected: not 1 to 8 printable ASCII characters
};

// The change-password dialog's checks, in the order the user is told about
// them. On Accepted the new password is `newEntry` as ASCII bytes.
PasswordChange CheckPasswordChange(const QByteArray &stored, const QString &oldEntry,
                                   const QString &newEntry, const QString &repeatEntry);

// The language text of the message for a refused change; -1 for Accepted.
int PasswordChangeMessageText(PasswordChange result);

} // namespace talvex
