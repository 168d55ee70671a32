// SPDX-License-Identifier: GPL-3.0-or-later
#include "cable/UdevFacts.h"

#include "data/FileInput.h"

#include <QDir>
#include <QSet>

namespace talvex {

namespace {

// Searched in this order, and BrlttyClaims skips any file name it has already seen, so a file in
// an earlier folder hides one of the same name in a later one.
constexpr const char *kRuleFolders[] = {"etc/udev/rules.d", "run/udev/rules.d",
                                        "usr/lib/udev/rules.d", "lib/udev/rules.d"};

// Far longer than any rule file or udev database entry.
constexpr qint64 kLongestFile = 1024 * 1024;

QStringList ReadLines(const QString &path)
{
    // When ReadRegularFile yields nothing, the result is an empty list, which matches nothing.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kLongestFile);
    if (!bytes)
        return {};
    QString text = QString::fromUtf8(*bytes);
    // Dropping carriage returns lets CRLF files compare line by line like LF ones.
    text.remove(u'\r');
    return text.split(u'\n');
}

// ENV{PRODUCT} holds the ids in hex without leading zeros: "1a86/7523/264".
bool LineClaims(const QString &line, quint16 vendor, quint16 product)
{
    // Lowercasing the whole line makes keys and hex digits match in any case; QString's hex output
    // is lowercase too.
    const QString trimmed = line.trimmed().toLower();
    if (trimmed.startsWith(u'#'))
        return false;
    // Unpadded ids after the opening quote: vendor 0x067b and product 0x2303 give a quote followed
    // by 67b/2303/, so the key can only match at the start of the quoted value.
    const QString productKey = QStringLiteral("\"%1/%2/").arg(vendor, 0, 16).arg(product, 0, 16);
    if (trimmed.contains(QStringLiteral("env{product}")) && trimmed.contains(productKey))
        return true;
    // This form pads the ids to four digits, e.g. attrs{idvendor}=="067b". Both attributes must be
    // on the same line, written with == and no spaces.
    const QString vendorAttribute =
        QStringLiteral("attrs{idvendor}==\"%1\"").arg(vendor, 4, 16, QLatin1Char('0'));
    const QString productAttribute =
        QStringLiteral("attrs{idproduct}==\"%1\"").arg(product, 4, 16, QLatin1Char('0'));
    return trimmed.contains(vendorAttribute) && trimmed.contains(productAttribute);
}

} // namespace

bool UdevFacts::ModemManagerIgnores(const QString &devNumber) const
{
    // Without a number, the entry name would be just "c".
    if (devNumber.isEmpty())
        return false;
    // Entries of character devices are named c plus major:minor, e.g. run/udev/data/c188:0.
    const QString entry = QDir(m_root).filePath(QStringLiteral("run/udev/data/c") + devNumber);
    return ReadLines(entry).contains(QStringLiteral("E:ID_MM_DEVICE_IGNORE=1"));
}

QList<RuleClaim> UdevFacts::BrlttyClaims(quint16 vendor, quint16 product) const
{
    QList<RuleClaim> claims;
    QSet<QString> seen;
    for (const char *folder : kRuleFolders) {
        const QDir rules(QDir(m_root).filePath(QString::fromLatin1(folder)));
        for (const QString &name : rules.entryList({QStringLiteral("*.rules")}, QDir::Files)) {
            if (seen.contains(name))
                continue;
            seen.insert(name);
            if (!name.contains(QLatin1String("brltty")))
                continue;
            // The name is given from the folder as the system would name it, whatever m_root is.
            RuleClaim claim{QLatin1Char('/') + QString::fromLatin1(folder) + u'/' + name, {}};
            const QStringList lines = ReadLines(rules.filePath(name));
            // Line numbers count from 1. A file with no matching line is left out of the result.
            for (int n = 0; n < lines.size(); ++n) {
                if (LineClaims(lines[n], vendor, product))
                    claim.lines.append(n + 1);
            }
            if (!claim.lines.isEmpty())
                claims.append(claim);
        }
    }
    return claims;
}

} // namespace talvex
