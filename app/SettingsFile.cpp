// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFile.h"

#include "app/TextLines.h"
#include "data/FileInput.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"

#include <QBuffer>

#include <algorithm>
#include <limits>

namespace talvex {

namespace {

constexpr qsizetype kLineLimit = 269;
// Far more than the settings take; what lies beyond is not read.
constexpr qint64 kSettingsFileLimit = 64 * 1024;
constexpr char kLineEnd[] = "\r\n";
constexpr char kPasswordKey[] = "PASS=";
constexpr char kBackupKey[] = "Backup=";
constexpr char kVerifyKey[] = "Verify=";
constexpr qsizetype kPasswordKeySize = sizeof(kPasswordKey) - 1;
constexpr qsizetype kLineEndSize = sizeof(kLineEnd) - 1;
constexpr qsizetype kPasswordLineSize = kPasswordKeySize + kSystemPasswordLength + kLineEndSize;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number that starts at the line's first digit, 0 without one. Numbers
// too large for an int stay at the largest int instead of wrapping around.
int ReadNumber(const QByteArray &line)
{
    const auto digit = std::find_if(line.begin(), line.end(), IsDigit);
    qint64 value = 0;
    for (auto it = digit; it != line.end() && IsDigit(*it); ++it)
        value = std::min<qint64>(value * 10 + (*it - '0'), std::numeric_limits<int>::max());
    return int(value);
}

// The stored bytes run from right after "PASS=" to a comma, a line end or
// 8 bytes, whichever comes first.
QByteArray ReadPassword(const QByteArray &line)
{
    QByteArray stored = line.mid(kPasswordKeySize, kSystemPasswordLength);
    const auto end = std::find_if(stored.begin(), stored.end(),
                                  [](char c) { return c == ',' || c == '\r' || c == '\n'; });
    stored.truncate(end - stored.begin());
    const QByteArray password = UnscrambleSystemPassword(stored);
    return IsValidSystemPassword(password) ? password : QByteArray(kMasterSystemPassword);
}

// Applies one line by its first character; false for a line of no meaning.
bool ApplyLine(const QByteArray &line, RadioData &data, StoredSettings &settings)
{
    switch (line.isEmpty() ? '\0' : line.front()) {
    case 'C':
        data.ComPort = ReadNumber(line);
        return true;
    case 'D':
        settings.language = ReadNumber(line);
        return true;
    case 'M':
        data.Mode = ReadNumber(line);
        return true;
    case 'P':
        data.SystemPassword = ReadPassword(line);
        return true;
    default:
        return false;
    }
}

// Any value but 0 keeps the step on, so that a damaged line never drops a
// safety step.
bool ReadSwitch(const QByteArray &line, const char *key, bool &value)
{
    if (!line.startsWith(key))
        return false;
    value = line.mid(qstrlen(key)).trimmed() != "0";
    return true;
}

// Lines older readers pass over; they never count as recognised.
void ApplySafetyLine(const QByteArray &line, WriteSafetyChoice &safety)
{
    if (!ReadSwitch(line, kBackupKey, safety.backup))
        ReadSwitch(line, kVerifyKey, safety.verify);
}

QByteArray SwitchLine(const char *key, bool value)
{
    return key + QByteArray(value ? "1" : "0") + kLineEnd;
}

bool FailInvalidPassword(TalvexError *error)
{
    return Fail(error, QStringLiteral("The system password must be 1 to 8 printable characters."));
}

// True when the file ends with "PASS=", 8 bytes without a line end, and CR LF
// as a line of its own, starting at `lineStart`.
bool EndsWithPasswordLine(QIODevice &file, qint64 lineStart)
{
    const qint64 readFrom = std::max<qint64>(lineStart - 1, 0);
    if (!file.seek(readFrom))
        return false;
    QByteArray tail = file.read(kPasswordLineSize + 1);
    if (lineStart > 0) {
        if (!tail.startsWith('\n'))
            return false;
        tail.remove(0, 1);
    }
    const QByteArray stored = tail.mid(kPasswordKeySize, kSystemPasswordLength);
    return tail.size() == kPasswordLineSize && tail.startsWith(kPasswordKey) &&
           tail.endsWith(kLineEnd) && !stored.contains('\r') && !stored.contains('\n');
}

} // namespace

StoredSettings ReadSettingsFile(const QString &path, RadioData &data)
{
    StoredSettings settings;
    std::optional<QByteArray> bytes = ReadInputFile(path, kSettingsFileLimit, nullptr);
    if (!bytes)
        return settings;
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    while (const std::optional<QByteArray> line = ReadCappedLine(file, kLineLimit)) {
        if (ApplyLine(*line, data, settings))
            ++settings.recognisedLines;
        else
            ApplySafetyLine(*line, settings.safety);
    }
    // Without a password line (two "C" lines instead, say) the file still
    // counts four lines; the password must read as the master one, or the
    // settings could never be written back on leaving.
    if (!IsValidSystemPassword(data.SystemPassword))
        data.SystemPassword = kMasterSystemPassword;
    return settings;
}

// The password line goes last: UpdateStoredPassword rewrites it in place.
bool WriteSettings(const QString &path, int comPort, int language, int mode,
                   const QByteArray &password, TalvexError *error, WriteSafetyChoice safety)
{
    if (!IsValidSystemPassword(password))
        return FailInvalidPassword(error);
    const QByteArray text = "Com=COM" + QByteArray::number(comPort) + kLineEnd +
                            "DefaultLanguage=" + QByteArray::number(language) + kLineEnd +
                            "Mode=" + QByteArray::number(mode) + kLineEnd +
                            SwitchLine(kBackupKey, safety.backup) +
                            SwitchLine(kVerifyKey, safety.verify) + kPasswordKey +
                            ScrambleSystemPassword(password) + kLineEnd;
    return SaveFileContents(path, text, error);
}

bool UpdateStoredPassword(const QString &path, const QByteArray &password, TalvexError *error)
{
    if (!IsValidSystemPassword(password))
        return FailInvalidPassword(error);
    if (!CheckSaveTarget(path, error))
        return false;
    std::optional<QByteArray> bytes = ReadInputFile(path, kSettingsFileLimit, error);
    if (!bytes)
        return false;
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    const qint64 lineStart = file.size() - kPasswordLineSize;
    if (bytes->size() > kSettingsFileLimit || lineStart < 0 ||
        !EndsWithPasswordLine(file, lineStart)) {
        return Fail(error, QStringLiteral("The settings file %1 does not end with its password "
                                          "line; nothing was changed.")
                               .arg(ShownPath(path)));
    }
    file.close();
    const QByteArray stored = ScrambleSystemPassword(password);
    bytes->replace(lineStart + kPasswordKeySize, stored.size(), stored);
    return SaveFileContents(path, *bytes, error);
}

int DefaultLanguageForLocale(const QLocale &locale)
{
    constexpr int kSimplifiedChinese = 0;
    constexpr int kTraditionalChinese = 1;
    constexpr int kEnglish = 2;
    if (locale.language() != QLocale::Chinese)
        return kEnglish;
    switch (locale.script()) {
    case QLocale::SimplifiedHanScript:
        return kSimplifiedChinese;
    case QLocale::TraditionalHanScript:
        return kTraditionalChinese;
    default:
        break;
    }
    switch (locale.territory()) {
    case QLocale::Taiwan:
    case QLocale::HongKong:
    case QLocale::Macao:
        return kTraditionalChinese;
    default:
        return kSimplifiedChinese;
    }
}

} // namespace talvex
