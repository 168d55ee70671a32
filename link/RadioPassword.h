// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RadioData.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace talvex {

// The radio's eight-byte login password as it lies at radio address 0x07C0:
// the typed characters, then 0xFF up to eight bytes.
constexpr int kRadioPasswordSize = 8;
using RadioPasswordBytes = std::array<quint8, kRadioPasswordSize>;

// What the user types when the radio has no password.
inline const QByteArray kDefaultRadioPassword = QByteArrayLiteral("52064913");

// What a password box or the command line may store as the radio's password:
// 1 to 8 printable ASCII characters. Any other byte could end the stored
// password early (0xFF, 0x00) or be impossible to type on the radio, which
// would lock the user out.
bool IsValidRadioPassword(const QString &text);

RadioPasswordBytes RadioPasswordFromBlock(const std::array<quint8, kPasswordBlockSize> &block);
// Unset: all eight bytes 0xFF or all eight 0x00.
bool IsRadioPasswordUnset(const RadioPasswordBytes &password);
// The bytes up to the first 0xFF or 0x00.
QByteArray RadioPasswordText(const RadioPasswordBytes &password);
// The characters followed by 0xFF up to eight bytes, as a radio stores them.
RadioPasswordBytes PaddedRadioPassword(const QByteArray &text);

// What the password dialog gave back.
struct PasswordEntry
{
    bool confirmed = false;   // OK rather than Cancel
    QByteArray login;         // the login field
    QByteArray newPassword;   // the write dialog's second field
    bool loginEdited = false; // the user changed the login field
};

// The answer to the worker's request: 1 lets the transfer go on. When
// showErrorBox is set, the password-error box has to be shown.
struct PasswordVerdict
{
    int result = 0;
    bool showErrorBox = false;
};

// The checks run before every read and write. `saved` is the login password
// last accepted during this run of the program; the flags live in the record.
// The write check prepares the password bytes the write sends to the radio
// (block 9 data bytes 16 to 23).
PasswordVerdict CheckReadPassword(const RadioPasswordBytes &radio, const PasswordEntry &entry,
                                  RadioData &data, QByteArray &saved);
PasswordVerdict CheckWritePassword(const RadioPasswordBytes &radio, const PasswordEntry &entry,
                                   RadioData &data, QByteArray &saved);
// The password bytes the write check prepared, which the write sends.
RadioPasswordBytes SentRadioPassword(const RadioData &data);

} // namespace talvex
