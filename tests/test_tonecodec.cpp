// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/DtmfCodec.h"
#include "channels/ToneCodec.h"

#include <QSet>
#include <QTest>

#include <array>

using namespace talvex;

namespace {

// Passed as the off text to every codec call; ToneToText gives it back only for kToneOff with the
// tone enabled, and IsToneListText rejects it.
const QString kOff = QStringLiteral("OFF");

using DtmfCodes = std::array<quint8, kDtmfDigits>;

// The given codes, the remaining positions unused.
DtmfCodes Codes(std::initializer_list<quint8> leading)
{
    // Slots not given by leading hold kNoDtmfCode; leading must hold at most kDtmfDigits codes,
    // since the copy has no bound of its own.
    DtmfCodes codes;
    codes.fill(kNoDtmfCode);
    std::copy(leading.begin(), leading.end(), codes.begin());
    return codes;
}

} // namespace

// Registers the array with Qt's meta-type system so QTest::addColumn<DtmfCodes> and QFETCH can
// carry it in a data table.
Q_DECLARE_METATYPE(DtmfCodes)

class TestToneCodec : public QObject
{
    Q_OBJECT

private slots:
    void toneToText_data();
    void toneToText();
    void textToTone_data();
    void textToTone();
    void everyListTextRoundTrips();
    void toneList();
    void dtmfToText_data();
    void dtmfToText();
    void dtmfCharToCode_data();
    void dtmfCharToCode();
    void hexDigitValue_data();
    void hexDigitValue();
};

void TestToneCodec::toneToText_data()
{
    // Codes below 0x2800 are tenths of a hertz: 0x0375 is 885, shown as "88.5". From 0x2800 up,
    // the code less 0x2800 is a DCS number printed as three octal digits: 0x29EC - 0x2800 = 0x1EC
    // = 492 = octal 754, so "DN754". Adding bit 15 (0x8000) turns DN into DI.
    QTest::addColumn<quint16>("code");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");

    QTest::newRow("off enabled") << kToneOff << true << kOff;
    // Only kToneOff depends on the enabled flag: disabled it gives an empty string, while any
    // other code shows its text either way.
    QTest::newRow("off disabled") << kToneOff << false << "";
    QTest::newRow("tone disabled still shows") << quint16(0x0375) << false << "88.5";
    QTest::newRow("88.5") << quint16(0x0375) << true << "88.5";
    QTest::newRow("67.0") << quint16(0x029E) << true << "67.0";
    QTest::newRow("254.1") << quint16(0x09ED) << true << "254.1";
    QTest::newRow("zero") << quint16(0) << true << "0.0";
    // 0x27FF is 10239 tenths, the last value below the DCS range that starts at 0x2800.
    QTest::newRow("highest CTCSS") << quint16(0x27FF) << true << "1023.9";
    QTest::newRow("DN023") << quint16(0x2813) << true << "DN023";
    QTest::newRow("DN754") << quint16(0x29EC) << true << "DN754";
    QTest::newRow("DI023") << quint16(0xA813) << true << "DI023";
    // Fewer than three octal digits must still give three.
    QTest::newRow("short inverted") << quint16(0x8005) << true << "DI005";
    QTest::newRow("inverted zero") << quint16(0x8000) << true << "DI000";
}

void TestToneCodec::toneToText()
{
    QFETCH(quint16, code);
    QFETCH(bool, enabled);
    QFETCH(QString, text);

    QCOMPARE(ToneToText(code, enabled, kOff), text);
}

void TestToneCodec::textToTone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<quint16>("code");

    // Only the off text and a disabled tone give kToneOff; text that cannot be read or is out of
    // range gives 0 instead.
    QTest::newRow("off text") << kOff << true << kToneOff;
    QTest::newRow("disabled") << "DN754" << false << kToneOff;
    QTest::newRow("DN754") << "DN754" << true << quint16(0x29EC);
    QTest::newRow("DI023") << "DI023" << true << quint16(0xA813);
    QTest::newRow("DN023") << "DN023" << true << quint16(0x2813);
    QTest::newRow("69.3") << "69.3" << true << quint16(693);
    // Only one decimal is kept, so 67.09 gives 670, not 671.
    QTest::newRow("second decimal truncated") << "67.09" << true << quint16(670);
    QTest::newRow("no decimals") << "100" << true << quint16(1000);
    QTest::newRow("not a number") << "abc" << true << quint16(0);
    QTest::newRow("empty") << "" << true << quint16(0);
    QTest::newRow("short DCS") << "DN7" << true << quint16(0);
    QTest::newRow("non-octal DCS") << "DN089" << true << quint16(0);
    // 2000 Hz would be 20000 tenths, which is past 0x2800 (10240) and so is refused with 0.
    QTest::newRow("too high for CTCSS") << "2000" << true << quint16(0);
    QTest::newRow("negative") << "-67" << true << quint16(0);
    QTest::newRow("huge") << QString(50, QLatin1Char('9')) << true << quint16(0);
}

void TestToneCodec::textToTone()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(quint16, code);

    QCOMPARE(TextToTone(text, enabled, kOff), code);
}

void TestToneCodec::everyListTextRoundTrips()
{
    // mid(1) drops kOff at index 0, leaving 50 CTCSS texts and then 105 DN and 105 DI codes, at
    // indexes 51 to 155 and 156 to 260 of the full list.
    const QStringList texts = ToneListTexts(kOff).mid(1);
    QCOMPARE(texts.size(), 260);
    for (const QString &text : texts) {
        quint16 expected = 0;
        if (text.startsWith(QLatin1String("D"))) {
            bool ok = false;
            // mid(2) skips "DN" or "DI" and reads the rest in base 8. Below 512 the number fits
            // the nine bits above 0x2800; for example, DN023 gives 0x2800 + 19 = 0x2813.
            const int number = text.mid(2).toInt(&ok, 8);
            QVERIFY2(ok && number < 512, qPrintable(text));
            expected = quint16(0x2800 + number + (text[1] == QLatin1Char('I') ? 0x8000 : 0));
        } else {
            // Tenths are rounded rather than truncated, so a product such as 884.999 from the
            // double still gives 885 for "88.5".
            expected = quint16(qRound(text.toDouble() * 10));
            QVERIFY2(expected < 0x2800, qPrintable(text));
        }
        // Each entry must be accepted as list text and must map both ways to the same code.
        QVERIFY(IsToneListText(text));
        QCOMPARE(TextToTone(text, true, kOff), expected);
        QCOMPARE(ToneToText(expected, true, kOff), text);
    }
}

void TestToneCodec::toneList()
{
    const QStringList list = ToneListTexts(kOff);
    QCOMPARE(list.size(), 261);
    QCOMPARE(list[0], kOff);
    QCOMPARE(list[1], QStringLiteral("67.0"));
    QCOMPARE(list[50], QStringLiteral("254.1"));
    QCOMPARE(list[51], QStringLiteral("DN023"));
    QCOMPARE(list[155], QStringLiteral("DN754"));
    QCOMPARE(list[156], QStringLiteral("DI023"));
    QCOMPARE(list[260], QStringLiteral("DI754"));
    QVERIFY(list.contains(QStringLiteral("DN645")));
    // A set of the same size as the list shows that no entry appears twice.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 261);

    // Matching is exact: case, digit count and a missing decimal all fail. DN024 is well formed
    // but is not in the list.
    for (const QString &other : {kOff, QString(), QStringLiteral("DN024"), QStringLiteral("dn023"),
                                 QStringLiteral("DN0230"), QStringLiteral("67")})
        QVERIFY2(!IsToneListText(other), qPrintable(other));
}

void TestToneCodec::dtmfToText_data()
{
    QTest::addColumn<DtmfCodes>("codes");
    QTest::addColumn<QString>("text");

    QTest::newRow("new data") << Codes({1, 2, 3, 4, 5, 6}) << "123456";
    // Codes 10 to 14 are A, B, C, D and *. Code 0 is the digit 0, not an end marker.
    QTest::newRow("letters and signs") << Codes({10, 11, 12, 13, 14, 0}) << "ABCD*0";
    QTest::newRow("single zero") << Codes({0}) << "0";
    QTest::newRow("nothing") << Codes({}) << "";
    // Code 15 is '#'. It shows before a digit or in the last slot. Before an unused slot or before
    // C, the text ends at the '#', dropping it and everything after it.
    QTest::newRow("# before unused") << Codes({1, 2, 15}) << "12";
    QTest::newRow("# before C") << Codes({1, 15, 12}) << "1";
    QTest::newRow("# before digit") << Codes({1, 15, 2}) << "1#2";
    // A code of 16 or more ends the text, even when valid codes follow it.
    QTest::newRow("code 16 ends") << Codes({1, 16, 2}) << "1";
    QTest::newRow("code above 16 ends") << Codes({1, 2, 0x40, 3}) << "12";
    // Every slot holds 7 except the last, which holds '#'. With no slot after it, the '#' is
    // shown.
    DtmfCodes full;
    full.fill(7);
    full[15] = 15;
    QTest::newRow("# last shows") << full << "777777777777777#";
}

void TestToneCodec::dtmfToText()
{
    QFETCH(DtmfCodes, codes);
    QFETCH(QString, text);

    QCOMPARE(DtmfToText(codes.data()), text);
}

void TestToneCodec::dtmfCharToCode_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("code");

    QTest::newRow("0") << QChar('0') << 0;
    QTest::newRow("9") << QChar('9') << 9;
    QTest::newRow("A") << QChar('A') << 10;
    QTest::newRow("d") << QChar('d') << 13;
    QTest::newRow("*") << QChar('*') << 14;
    QTest::newRow("#") << QChar('#') << 15;
    // Only ASCII 0-9, A-D in either case, '*' and '#' map to codes. E, space and the fullwidth
    // digit one give kNoDtmfCode.
    QTest::newRow("E") << QChar('E') << int(kNoDtmfCode);
    QTest::newRow("space") << QChar(' ') << int(kNoDtmfCode);
    QTest::newRow("fullwidth 1") << QChar(0xFF11) << int(kNoDtmfCode);
}

void TestToneCodec::dtmfCharToCode()
{
    QFETCH(QChar, c);
    QFETCH(int, code);

    QCOMPARE(int(DtmfCharToCode(c)), code);
    // Mapping back gives the upper-case character, so 'd' returns as 'D'.
    if (code != kNoDtmfCode)
        QCOMPARE(DtmfCodeToChar(quint8(code), 0), c.toUpper());
}

void TestToneCodec::hexDigitValue_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<int>("value");

    QTest::newRow("0") << QChar('0') << 0;
    QTest::newRow("9") << QChar('9') << 9;
    QTest::newRow("a") << QChar('a') << 10;
    QTest::newRow("F") << QChar('F') << 15;
    // Characters that are not hex digits give 15, the same as 'F', so the value alone does not
    // tell them apart.
    QTest::newRow("g is no digit") << QChar('g') << 15;
    QTest::newRow("Z is no digit") << QChar('Z') << 15;
    QTest::newRow("point") << QChar('.') << 15;
}

void TestToneCodec::hexDigitValue()
{
    QFETCH(QChar, c);
    QFETCH(int, value);

    QCOMPARE(HexDigitValue(c), value);
}

QTEST_GUILESS_MAIN(TestToneCodec)
#include "test_tonecodec.moc"
