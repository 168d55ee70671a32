// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/SystemPassword.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace talvex {

// "sys.ini": the lines "Com=COM<n>", "DefaultLanguage=<n>", "Mode=<n>",
// "Backup=0|1", "Verify=0|1" and last "PASS=<8 scrambled bytes>", each ended
// by CR LF, in the current directory. Older readers count only the four
// lines starting with C, D, M or P and pass over the other two.
inline constexpr char kSettingsFileName[] = "sys.ini";
constexpr int kSettingsLineCount = 4;

// The safety steps of a write the user may turn off: both on unless the
// file turns them off.
struct WriteSafetyChoice
{
    bool backup = true;
    bool verify = true;

    bool operator==(const WriteSafetyChoice &) const = default;
};

struct StoredSettings
{
    int recognisedLines = 0;     // lines starting with C, D, M or P
    std::optional<int> language; // the last 'D' line, when there was one
    WriteSafetyChoice safety;    // the last "Backup=" and "Verify=" lines

    // Anything but exactly the four lines (a missing file, a line too few, a
    // repeated line) makes start-up store the master password and rewrite
    // the file.
    bool IsComplete() const { return recognisedLines == kSettingsLineCount; }
};

// Sets ComPort, Mode and SystemPassword of `data` from the lines found;
// fields without a line keep their values. A missing file reads as empty. A
// stored password that is not a valid system password (empty, say), or no
// password line at all, gives the master password, so that an empty entry
// can never open the system settings and the file can always be written.
// A "Backup=" or "Verify=" line turns its step off only with the value 0.
StoredSettings ReadSettingsFile(const QString &path, RadioData &data);

// Writes the six lines, creating the file when it is missing. The previous
// file stays intact when writing fails. The password must be valid.
bool WriteSettings(const QString &path, int comPort, int language, int mode,
                   const QByteArray &password, TalvexError *error, WriteSafetyChoice safety = {});

// Replaces only the password of an existing settings file whose last line is
// "PASS=" with 8 stored bytes and CR LF; any other file is left alone and
// the failure reported.
bool UpdateStoredPassword(const QString &path, const QByteArray &password, TalvexError *error);

// Language column for a system locale: 0 simplified Chinese, 1 traditional
// Chinese, 2 anything else.
int DefaultLanguageForLocale(const QLocale &locale);

} // namespace talvex
