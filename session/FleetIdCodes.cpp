// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FleetIdCodes.h"

#include "channels/DtmfCodec.h"
#include "data/FileInput.h"
#include "data/PrintableText.h"
#include "settings/FunSettings.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>

namespace talvex {

namespace {

const QChar kCommentMark = QLatin1Char('#');
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// Longer than any code with room for spaces around it; a longer line is
// refused without reading it whole.
constexpr qint64 kLongestLine = 256;
// Lines for thousands of radios, comments included.
constexpr qint64 kLongestList = 1024 * 1024;

// Why a text cannot be a DTMF code; empty when it can.
QString CodeFault(const QString &code)
{
    if (IsDtmfCodeText(code))
        return {};
    // Length is tested before the characters, so a text that is too long gets the length message
    // even if it also holds a bad character.
    if (code.size() > kDtmfDigits)
        return QStringLiteral("%1 has %2 characters; a DTMF code holds at most %3")
            .arg(EscapeControls(code))
            .arg(code.size())
            .arg(kDtmfDigits);
    for (QChar c : code) {
        if (DtmfCharToCode(c) == kNoDtmfCode)
            return QStringLiteral("%1 holds \"%2\", which has no DTMF code (0-9, A-D, * and # "
                                  "have one)")
                .arg(EscapeControls(code), EscapeControls(QString(c)));
    }
    return {};
}

// `error` must not be null; every caller in this file passes its own `error` through.
bool Refuse(QString *error, const QString &message)
{
    *error = message;
    return false;
}

} // namespace

bool IdCodeSequence(const QString &startAndStep, int count, QStringList &codes, QString *error)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+)(?::([0-9]+))?$"));
    // Surrounding spaces are allowed: " 0098:2 " gives START "0098" and STEP "2".
    const QRegularExpressionMatch match = form.match(startAndStep.trimmed());
    if (!match.hasMatch())
        return Refuse(error, QStringLiteral("the sequence %1 is not START or START:STEP in "
                                            "decimal digits")
                                 .arg(EscapeControls(startAndStep)));
    const QString start = match.captured(1);
    const QString step = match.captured(2);
    // Widths are checked on the digit texts before conversion, so a 20-digit START is refused by
    // CodeFault's length message instead of overflowing toULongLong.
    if (start.size() > kDtmfDigits || step.size() > kDtmfDigits)
        return Refuse(error, CodeFault(start.size() > kDtmfDigits ? start : step));
    const quint64 increment = step.isEmpty() ? 1 : step.toULongLong();
    if (increment == 0)
        return Refuse(error, QStringLiteral("the step of the sequence must be 1 or more"));
    // Each value stays below 10^16 before the step is added, so nothing
    // overflows: the first one too long is refused.
    quint64 value = start.toULongLong();
    // Cleared first; a refusal can leave the codes made so far, and a success leaves exactly
    // `count` entries.
    codes.clear();
    for (int radio = 0; radio < count; ++radio, value += increment) {
        // Padding never truncates: START "0098" gives "0098", "0099", "0100", and START "99" gives
        // "99", "100".
        const QString code = QString::number(value).rightJustified(start.size(), QLatin1Char('0'));
        // With a 16-digit START of all nines and count 2, the second value 10^16 has 17 digits and
        // is refused, naming radio 2.
        if (code.size() > kDtmfDigits)
            return Refuse(
                error, QStringLiteral("radio %1 would get %2").arg(radio + 1).arg(CodeFault(code)));
        codes.append(code);
    }
    return true;
}

bool ReadIdCodeList(QIODevice &source, int count, QStringList &codes, QString *error)
{
    codes.clear();
    QHash<QString, int> lineOfCode;
    // lineNumber counts every line, blank and comment lines included, so messages match the file;
    // reading stops once `count` codes are held.
    for (int lineNumber = 1; codes.size() < count && !source.atEnd(); ++lineNumber) {
        // readLine returns at most kLongestLine - 1 bytes, so a chunk without its newline while
        // input remains is an overlong line.
        QByteArray bytes = source.readLine(kLongestLine);
        // The byte order mark is stripped only from the first line, so the first code compares
        // like the rest.
        if (lineNumber == 1 && bytes.startsWith(kByteOrderMark))
            bytes.remove(0, kByteOrderMark.size());
        // A last line without a newline at the end of the input is accepted.
        if (!bytes.endsWith('\n') && !source.atEnd())
            return Refuse(error, QStringLiteral("line %1 is longer than any DTMF code (at most %2 "
                                                "characters)")
                                     .arg(lineNumber)
                                     .arg(kDtmfDigits));
        // " ab12 \n" becomes "AB12".
        const QString code = QString::fromUtf8(bytes).trimmed().toUpper();
        if (code.isEmpty() || code.startsWith(kCommentMark))
            continue;
        const QString fault = CodeFault(code);
        if (!fault.isEmpty())
            return Refuse(error, QStringLiteral("line %1: %2").arg(lineNumber).arg(fault));
        // Duplicates are found after uppercasing, so "ab" on one line and "AB" on another collide;
        // the message names both lines.
        if (lineOfCode.contains(code))
            return Refuse(error, QStringLiteral("lines %1 and %2 both hold %3; two radios would "
                                                "get the same code")
                                     .arg(lineOfCode.value(code))
                                     .arg(lineNumber)
                                     .arg(code));
        lineOfCode.insert(code, lineNumber);
        codes.append(code);
    }
    // The input ran out before `count` codes were found.
    if (codes.size() < count)
        return Refuse(error, QStringLiteral("the list holds codes for %1 of the %2 radios")
                                 .arg(codes.size())
                                 .arg(count));
    return true;
}

bool ReadIdCodeFile(const QString &path, int count, QStringList &codes, QString *error)
{
    TalvexError failure;
    // The file read is capped at kLongestList bytes, and the label names the file in its messages.
    std::optional<QByteArray> text =
        ReadTextFile(path, kLongestList, QStringLiteral("code list"), &failure);
    if (!text)
        return Refuse(error, failure.message);
    // Wrapping the bytes in a QBuffer lets the same line parser read both files and other devices.
    QBuffer file(&*text);
    file.open(QIODevice::ReadOnly);
    const bool read = ReadIdCodeList(file, count, codes, error);
    if (!read)
        *error = QStringLiteral("%1: %2").arg(ShownPath(path), *error);
    return read;
}

} // namespace talvex
