// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ToneCodec.h"

#include "channels/DecimalText.h"

namespace talvex {

namespace {

// Codes below this are CTCSS tones in tenths of a hertz; from here on DCS.
constexpr quint16 kDcsBase = 0x2800;
// kDcsBase has its low nine bits clear, so code & kDcsNumberMask gives back the octal number, and
// the top bit carries the polarity.
constexpr quint16 kDcsInverted = 0x8000;
constexpr quint16 kDcsNumberMask = 0x01FF; // three octal digits
constexpr int kDcsDigits = 3;
// Two letters and three digits, as in "DN023".
constexpr int kDcsTextLength = 2 + kDcsDigits;
constexpr int kCtcssDecimals = 1;

const char *const kCtcssTexts[] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};

const char *const kDcsNumbers[] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065",
    "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134",
    "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212", "223",
    "225", "226", "243", "244", "245", "246", "251", "252", "255", "261", "263", "265",
    "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446",
    "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
    "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
    "664", "703", "712", "723", "731", "732", "734", "743", "754",
};

const QStringList &ToneTexts()
{
    // Built once, on the first call. The order is the 50 CTCSS texts, then every DCS number with
    // "DN", then all again with "DI".
    static const QStringList texts = [] {
        QStringList list;
        for (const char *tone : kCtcssTexts)
            list << QLatin1String(tone);
        for (const char *prefix : {"DN", "DI"})
            for (const char *number : kDcsNumbers)
                list << QLatin1String(prefix) + QLatin1String(number);
        return list;
    }();
    return texts;
}

bool IsOctalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('7');
}

// "?N" or "?I" and three octal digits; further characters are ignored.
bool ReadDcs(const QString &text, quint16 &code)
{
    // Only the second character is checked, so "XN023" gives the same code as "DN023".
    if (text.size() < kDcsTextLength)
        return false;
    const QChar polarity = text[1];
    if (polarity != QLatin1Char('N') && polarity != QLatin1Char('I'))
        return false;
    int number = 0;
    for (int i = 2; i < kDcsTextLength; ++i) {
        if (!IsOctalDigit(text[i]))
            return false;
        // Example: "DI023" gives 2, then 2 * 8 + 3 = 19, so the code is kDcsBase + 19 with
        // kDcsInverted set.
        number = number * 8 + text[i].digitValue();
    }
    code = quint16(kDcsBase + number);
    if (polarity == QLatin1Char('I'))
        code |= kDcsInverted;
    return true;
}

quint16 ReadCtcss(const QString &text)
{
    // "67.0" gives 670; "88.55" gives 885 because the second decimal is dropped; a text with no
    // digits gives 0.
    const qint64 tenths = ReadDecimalText(text, kCtcssDecimals).Scaled(kCtcssDecimals);
    // Anything else would land in the DCS codes or the off code.
    return tenths >= 0 && tenths < kDcsBase ? quint16(tenths) : 0;
}

} // namespace

QString ToneToText(quint16 code, bool enabled, const QString &offText)
{
    // Must come first: 0xFFFF is above kDcsBase and has the inverted bit set, so it would
    // otherwise show as "DI777".
    if (code == kToneOff)
        return enabled ? offText : QString();
    if (code < kDcsBase)
        return QStringLiteral("%1.%2").arg(code / 10).arg(code % 10);
    const QLatin1String prefix(code & kDcsInverted ? "DI" : "DN");
    // The mask drops the base bits, and the number is printed in base 8, padded to three digits:
    // number 19 gives "023".
    return prefix +
           QStringLiteral("%1").arg(code & kDcsNumberMask, kDcsDigits, 8, QLatin1Char('0'));
}

quint16 TextToTone(const QString &text, bool enabled, const QString &offText)
{
    // The off text is matched exactly and before any DCS or CTCSS reading.
    if (!enabled || text == offText)
        return kToneOff;
    quint16 code = 0;
    if (ReadDcs(text, code))
        return code;
    return ReadCtcss(text);
}

QStringList ToneListTexts(const QString &offText)
{
    // The off item comes first, ahead of the shared tone texts.
    return QStringList{offText} + ToneTexts();
}

bool IsToneListText(const QString &text)
{
    // Case-sensitive, so "dn023" is not a list text.
    return ToneTexts().contains(text);
}

} // namespace talvex
