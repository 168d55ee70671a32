// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SystemPassword.h"

#include "data/PrintableText.h"

namespace talvex {

namespace {

// Each byte is raised by this base plus its index. For "ab", byte 0 becomes 97 + 65 = 162, byte 1
// becomes 98 + 65 + 1 = 164, and the zero padding at index 2 becomes 67.
constexpr int kScrambleBase = 65;

} // namespace

bool IsValidSystemPassword(const QByteArray &password)
{
    return IsPasswordText(QString::fromLatin1(password), kSystemPasswordLength);
}

QByteArray ScrambleSystemPassword(const QByteArray &password)
{
    // With truncate set, a shorter password is padded with zero bytes and a longer one is cut, so
    // the loop below always has 8 bytes to work on.
    QByteArray stored = password.leftJustified(kSystemPasswordLength, '\0', true);
    for (int i = 0; i < kSystemPasswordLength; ++i)
        stored[i] = char(quint8(stored[i]) + kScrambleBase + i);
    return stored;
}

QByteArray UnscrambleSystemPassword(const QByteArray &stored)
{
    // Bytes past the eighth are ignored. A shorter stored run is unscrambled only as far as it
    // goes.
    QByteArray password = stored.left(kSystemPasswordLength);
    for (int i = 0; i < password.size(); ++i)
        password[i] = char(quint8(password[i]) - kScrambleBase - i);
    // Padding bytes come back as zero, so cutting at the first zero restores the original length.
    // With no zero, all 8 bytes are kept.
    const qsizetype end = password.indexOf('\0');
    if (end >= 0)
        password.truncate(end);
    return password;
}

bool AcceptsSystemPassword(const QByteArray &stored, const QString &entry)
{
    // Without this, an empty entry would match a stored password that unscrambles to nothing.
    if (entry.isEmpty())
        return false;
    return entry == QLatin1String(kMasterSystemPassword) || entry == QLatin1String(stored);
}

PasswordChange CheckPasswordChange(const QByteArray &stored, const QString &oldEntry,
                                   const QString &newEntry, const QString &repeatEntry)
{
    // The old entry passes by the same rule as opening the settings, so the master password also
    // allows a change.
    if (!AcceptsSystemPassword(stored, oldEntry))
        return PasswordChange::WrongOldPassword;
    if (newEntry != repeatEntry)
        return PasswordChange::EntriesDiffer;
    // A typed entry may hold any character; only printable ASCII ones can
    // be kept in the settings file.
    if (!IsPasswordText(newEntry, kSystemPasswordLength))
        return PasswordChange::InvalidNewPassword;
    return PasswordChange::Accepted;
}

int PasswordChangeMessageText(PasswordChange result)
{
    switch (result) {
    case PasswordChange::WrongOldPassword:
        return kTextWrongOldPassword;
    case PasswordChange::EntriesDiffer:
    case PasswordChange::InvalidNewPassword:
        return kTextNewPasswordRejected;
    case PasswordChange::Accepted:
        break;
    }
    return -1;
}

} // namespace talvex
