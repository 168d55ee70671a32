// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/RadioPassword.h"

#include "data/PrintableText.h"

#include <algorithm>

namespace talvex {

namespace {

// SetTarget writes the eight password bytes here in the password block's data, and
// SentRadioPassword reads them back from here.
constexpr quint8 kPadding = 0xFF;
constexpr int kTargetOffset = 16;

// Only Accept lets the transfer go on; only Refuse asks for the error box.
PasswordVerdict Accept()
{
    return {1, false};
}
PasswordVerdict Refuse()
{
    return {0, true};
}
PasswordVerdict RefuseSilently()
{
    return {0, false};
}

// With the flag set, the remembered password stands in for the typed one.
PasswordVerdict CheckRemembered(const RadioPasswordBytes &radio, const QByteArray &saved)
{
    // An unset radio is matched against the default password, as a typed login would be in the
    // first check.
    const QByteArray expected =
        IsRadioPasswordUnset(radio) ? kDefaultRadioPassword : RadioPasswordText(radio);
    return saved == expected ? Accept() : Refuse();
}

void SetTarget(RadioData &data, const RadioPasswordBytes &bytes)
{
    std::copy(bytes.begin(), bytes.end(), data.Blocks[kPasswordBlock].data.begin() + kTargetOffset);
}

} // namespace

bool IsValidRadioPassword(const QString &text)
{
    return IsPasswordText(text, kRadioPasswordSize);
}

RadioPasswordBytes RadioPasswordFromBlock(const std::array<quint8, kPasswordBlockSize> &block)
{
    RadioPasswordBytes password;
    std::copy_n(block.begin(), kRadioPasswordSize, password.begin());
    return password;
}

bool IsRadioPasswordUnset(const RadioPasswordBytes &password)
{
    const auto all = [&](quint8 value) {
        return std::all_of(password.begin(), password.end(), [&](quint8 b) { return b == value; });
    };
    // Eight 0xFF or eight 0x00 count as unset; a mix of the two does not.
    return all(0xFF) || all(0x00);
}

QByteArray RadioPasswordText(const RadioPasswordBytes &password)
{
    QByteArray text;
    for (quint8 byte : password) {
        // Either byte ends the text, so 'a','b',0x00,'c' gives "ab" and an unset password gives an
        // empty array.
        if (byte == 0xFF || byte == 0x00)
            break;
        text.append(char(byte));
    }
    return text;
}

RadioPasswordBytes PaddedRadioPassword(const QByteArray &text)
{
    RadioPasswordBytes bytes;
    bytes.fill(kPadding);
    // Text longer than eight bytes is cut to its first eight; empty text gives eight 0xFF, which
    // IsRadioPasswordUnset treats as unset.
    std::copy_n(text.begin(), std::min<qsizetype>(text.size(), kRadioPasswordSize), bytes.begin());
    return bytes;
}

PasswordVerdict CheckReadPassword(const RadioPasswordBytes &radio, const PasswordEntry &entry,
                                  RadioData &data, QByteArray &saved)
{
    if (!entry.confirmed)
        return RefuseSilently();
    // Once a read was accepted, the typed login is ignored and only `saved` is checked.
    if (data.ReadPassKnown == 1)
        return CheckRemembered(radio, saved);
    if (IsRadioPasswordUnset(radio)) {
        // A wrong login for a radio without a password refuses silently; a wrong one for a set
        // password shows the box.
        if (entry.login != kDefaultRadioPassword)
            return RefuseSilently();
        saved = kDefaultRadioPassword;
    } else {
        if (entry.login != RadioPasswordText(radio))
            return Refuse();
        saved = entry.login;
    }
    data.ReadPassKnown = 1;
    return Accept();
}

PasswordVerdict CheckWritePassword(const RadioPasswordBytes &radio, const PasswordEntry &entry,
                                   RadioData &data, QByteArray &saved)
{
    if (!entry.confirmed)
        return RefuseSilently();
    const bool unset = IsRadioPasswordUnset(radio);
    const bool keepPassword = entry.newPassword.isEmpty();
    if (data.WritePassKnown == 1) {
        // On the remembered path the target is rewritten before `saved` is checked, and is left as
        // it was for an unset radio.
        if (!unset)
            SetTarget(data, keepPassword ? radio : PaddedRadioPassword(entry.newPassword));
        return CheckRemembered(radio, saved);
    }
    if (unset) {
        // The target is set before the login is checked, so it holds the default or new password
        // even when the login is refused.
        SetTarget(data,
                  PaddedRadioPassword(keepPassword ? kDefaultRadioPassword : entry.newPassword));
        if (entry.login != kDefaultRadioPassword)
            return RefuseSilently();
        saved = kDefaultRadioPassword;
    } else {
        if (entry.login != RadioPasswordText(radio))
            return Refuse();
        if (keepPassword) {
            RadioPasswordBytes kept = radio;
            // Kept padding becomes 0x00: 'a','b' then six 0xFF is sent as 'a','b' then six 0x00,
            // whose text is still "ab".
            std::replace(kept.begin(), kept.end(), quint8(0xFF), quint8(0x00));
            SetTarget(data, kept);
            saved = RadioPasswordText(radio);
        } else {
            SetTarget(data, PaddedRadioPassword(entry.newPassword));
        }
    }
    data.WritePassKnown = 1;
    return Accept();
}

RadioPasswordBytes SentRadioPassword(const RadioData &data)
{
    RadioPasswordBytes sent;
    std::copy_n(data.Blocks[kPasswordBlock].data.begin() + kTargetOffset, kRadioPasswordSize,
                sent.begin());
    return sent;
}

} // namespace talvex
