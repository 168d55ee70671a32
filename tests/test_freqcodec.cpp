// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/FreqCodec.h"

#include <QTest>

using namespace talvex;

// Qt Test fixture for the frequency text and packed-value helpers. Each slot pair is data-driven:
// the _data slot adds columns and rows, then QTest runs the matching slot once per row, and QFETCH
// reads that row's columns.
class TestFreqCodec : public QObject
{
    Q_OBJECT

private slots:
    void freqToText_data();
    void freqToText();
    void typedAndListedForms_data();
    void typedAndListedForms();
    void snapFreqText_data();
    void snapFreqText();
    void textToFreq_data();
    void textToFreq();
    void stepTextToMhz_data();
    void stepTextToMhz();
    void shiftFreqText_data();
    void shiftFreqText();
    void batchRun_data();
    void batchRun();
};

void TestFreqCodec::freqToText_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // An all-ones word counts as erased. It gives no text and a false result.
    QTest::newRow("erased") << 0xFFFFFFFFu << "" << false;
    // Packed values hold one decimal digit per nibble: three for whole MHz and five for the
    // fraction. So 0x14512500 reads as 145.12500.
    QTest::newRow("145.125") << 0x14512500u << "145.12500" << true;
    QTest::newRow("highest") << 0x99999999u << "999.99999" << true;
    QTest::newRow("zero") << 0x00000000u << "0.00000" << true;
    QTest::newRow("below 100 MHz") << 0x04550000u << "45.50000" << true;
    // A nibble above 9 in the lowest fraction digit makes the conversion fail.
    QTest::newRow("bad low digit") << 0x1450000Au << "" << false;
    // In these two places a nibble above 9 is weighted rather than rejected. 0x1A5 gives 1×100 +
    // 10×10 + 5 = 205 MHz, and 0x145F gives 145 + 15×0.1 = 146.5 MHz.
    QTest::newRow("MHz digit above 9 counts") << 0x1A500000u << "205.00000" << true;
    QTest::newRow("0.1 MHz digit above 9 counts") << 0x145F0000u << "146.50000" << true;
}

void TestFreqCodec::freqToText()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QFETCH(bool, ok);

    // The output is preset so the comparison below proves the function overwrites it, clearing it
    // to empty on every failing row.
    QString out = QStringLiteral("stale");
    QCOMPARE(FreqToText(value, out), ok);
    QCOMPARE(out, text);
}

// A cell takes three MHz digits; a channel list field any digits, which the
// table's rules then clamp.
void TestFreqCodec::typedAndListedForms_data()
{
    // "0433.0125" passes the cell form because the leading zero is not counted among the three MHz
    // digits. "000.5" fails it because it leaves zero MHz. Signs, spaces, exponents and a leading
    // point fail both forms.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cellText");
    QTest::addColumn<bool>("listNumber");
    QTest::newRow("three digits") << "145" << true << true;
    QTest::newRow("decimals") << "145.125" << true << true;
    QTest::newRow("bare point") << "145." << true << true;
    QTest::newRow("leading zeros") << "0433.0125" << true << true;
    QTest::newRow("two digits") << "45.5" << false << true;
    QTest::newRow("four digits") << "1450" << false << true;
    QTest::newRow("zero MHz") << "000.5" << false << true;
    QTest::newRow("point first") << ".5" << false << false;
    QTest::newRow("lone point") << "." << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("space") << " 145" << false << false;
    QTest::newRow("sign") << "-145" << false << false;
    QTest::newRow("two points") << "145.1.2" << false << false;
    QTest::newRow("exponent") << "1e3" << false << false;
}

void TestFreqCodec::typedAndListedForms()
{
    QFETCH(QString, text);
    QFETCH(bool, cellText);
    QFETCH(bool, listNumber);
    QCOMPARE(IsFrequencyText(text), cellText);
    QCOMPARE(IsFrequencyNumber(text), listNumber);
}

void TestFreqCodec::snapFreqText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("snapped");
    QTest::addColumn<bool>("ok");

    // With step -1 the fraction is floored to both a 5 kHz and a 6.25 kHz multiple, and the higher
    // one is kept. Text outside the band is replaced by the limit and the call returns false.
    QTest::newRow("below band") << "399.5" << 400 << 480 << -1 << "400.00000" << false;
    QTest::newRow("above band") << "481" << 400 << 480 << -1 << "480.00000" << false;
    // Only the whole MHz part is checked against the limits, so 480.9 passes a 480 ceiling.
    // 480.99999 then floors to 480.995, because that 5 kHz multiple lies above the 6.25 kHz one at
    // 480.99375.
    QTest::newRow("only whole MHz compared") << "480.9" << 400 << 480 << -1 << "480.90000" << true;
    QTest::newRow("top MHz snapped") << "480.99999" << 400 << 480 << -1 << "480.99500" << true;
    QTest::newRow("leading zero") << "0433.0125" << 400 << 480 << -1 << "433.01250" << true;
    QTest::newRow("6.25 multiple stays") << "433.00625" << 400 << 480 << -1 << "433.00625" << true;
    // 433.0070 floors to 433.005 or 433.00625, and the call keeps 433.00625. 433.0110 floors to
    // 433.010 or 433.00625, and the call keeps 433.010.
    QTest::newRow("6.25 below is closer") << "433.0070" << 400 << 480 << -1 << "433.00625" << true;
    QTest::newRow("5 below is closer") << "433.0110" << 400 << 480 << -1 << "433.01000" << true;
    QTest::newRow("no point") << "145" << 136 << 174 << -1 << "145.00000" << true;
    QTest::newRow("bare point") << "145." << 136 << 174 << -1 << "145.00000" << true;
    QTest::newRow("leading space") << "  145.5" << 136 << 174 << -1 << "145.50000" << true;

    // Indices 0 to 6 floor 145.12345 to a single step of 5, 6.25, 10, 12.5, 25, 50 or 100 kHz in
    // turn. The value always goes down, even when the next multiple up is nearer: step 0 gives
    // 145.120, not 145.125.
    const QString fraction = QStringLiteral("145.12345");
    const QStringList expected = {"145.12000", "145.11875", "145.12000", "145.11250",
                                  "145.10000", "145.10000", "145.10000"};
    for (int step = 0; step < expected.size(); ++step)
        QTest::addRow("step %d", step) << fraction << 136 << 174 << step << expected[step] << true;
    // Index 0 uses the 5 kHz floor alone, so the higher 6.25 kHz candidate that the combined rows
    // pick is not considered.
    QTest::newRow("5 kHz step only") << "433.0070" << 400 << 480 << 0 << "433.00500" << true;
    QTest::newRow("index 7 is combined") << "433.0070" << 400 << 480 << 7 << "433.00625" << true;

    // Text that does not parse falls back to the low limit. A whole part too large for the band
    // gives the high limit. Both cases return false.
    QTest::newRow("empty") << "" << 400 << 480 << -1 << "400.00000" << false;
    QTest::newRow("letters") << "abc" << 400 << 480 << -1 << "400.00000" << false;
    QTest::newRow("huge number") << QString(40, QLatin1Char('9')) << 400 << 480 << -1 << "480.00000"
                                 << false;
    // Digits past the fifth decimal are cut before flooring, so 145.59999 floors to 145.595.
    QTest::newRow("long fraction")
        << "145.5" + QString(100, QLatin1Char('9')) << 136 << 174 << -1 << "145.59500" << true;
    // Negative text is out of band and clamps to the zero limit, which is written with three MHz
    // digits.
    QTest::newRow("negative") << "-0.5" << 0 << 480 << -1 << "000.00000" << false;
    // Limits outside three digits must still give a text that packs.
    QTest::newRow("two-digit band") << "45.5" << 40 << 50 << -1 << "045.50000" << true;
    // When a limit becomes the text, it is held to 0 through 999 and padded to three digits. Here
    // 40 gives 040, 1200 gives 999 and -20 gives 000.
    QTest::newRow("two-digit limit") << "10" << 40 << 50 << -1 << "040.00000" << false;
    QTest::newRow("limit above 999") << "1100" << 400 << 1200 << -1 << "999.00000" << false;
    QTest::newRow("negative limit") << "-7" << -20 << 480 << -1 << "000.00000" << false;
}

void TestFreqCodec::snapFreqText()
{
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, step);
    QFETCH(QString, snapped);
    QFETCH(bool, ok);

    // The call edits text in place. Its result is false whenever the text had to be replaced by a
    // limit or a fallback.
    QCOMPARE(SnapFreqText(text, low, high, step), ok);
    QCOMPARE(text, snapped);
}

void TestFreqCodec::textToFreq_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<bool>("clamped");

    // A disabled field yields kNoFrequency and leaves the text as typed, with no snapping.
    QTest::newRow("disabled") << "145" << false << 136 << 174 << kNoFrequency << "145" << false;
    QTest::newRow("empty") << "" << true << 136 << 174 << kNoFrequency << "" << false;
    // Enabled text is snapped the way SnapFreqText does it, written back, then packed one digit
    // per nibble.
    QTest::newRow("no point") << "145" << true << 136 << 174 << 0x14500000u << "145.00000" << false;
    QTest::newRow("all digits") << "145.12500" << true << 136 << 174 << 0x14512500u << "145.12500"
                                << false;
    QTest::newRow("snapped") << "433.0070" << true << 400 << 480 << 0x43300625u << "433.00625"
                             << false;
    // A clamped input still returns the packed limit; only the flag reports the clamp.
    QTest::newRow("clamped") << "481" << true << 400 << 480 << 0x48000000u << "480.00000" << true;
    QTest::newRow("two-digit MHz")
        << "45.5" << true << 40 << 50 << 0x04550000u << "045.50000" << false;
    QTest::newRow("limit above 999")
        << "1100" << true << 400 << 1200 << 0x99900000u << "999.00000" << true;
}

void TestFreqCodec::textToFreq()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(quint32, value);
    QFETCH(QString, textAfter);
    QFETCH(bool, clamped);

    // A copy goes through the call without the flag pointer, which shows the pointer can be left
    // out without changing the value.
    QString withoutFlag = text;
    QCOMPARE(TextToFreq(withoutFlag, enabled, low, high), value);

    // The flag starts as the opposite of the expected value, which proves the call writes it on
    // both outcomes.
    bool wasClamped = !clamped;
    QCOMPARE(TextToFreq(text, enabled, low, high, &wasClamped), value);
    QCOMPARE(text, textAfter);
    QCOMPARE(wasClamped, clamped);
}

void TestFreqCodec::stepTextToMhz_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("mhz");

    // Step texts are in kHz and come back as MHz with five decimals.
    QTest::newRow("100.0") << "100.0"
                           << "0.10000";
    QTest::newRow("50.0") << "50.0"
                          << "0.05000";
    QTest::newRow("25.0") << "25.0"
                          << "0.02500";
    QTest::newRow("12.5") << "12.5"
                          << "0.01250";
    QTest::newRow("10.0") << "10.0"
                          << "0.01000";
    QTest::newRow("6.25") << "6.25"
                          << "0.00625";
    QTest::newRow("5.00") << "5.00"
                          << "0.00500";
    QTest::newRow("no point") << "5"
                              << "0.00500";
    // The kHz value is floored to a multiple of 0.25 kHz. So 6.259 and 6.26 both become 6.25 kHz,
    // which is 0.00625 MHz.
    QTest::newRow("third decimal dropped") << "6.259"
                                           << "0.00625";
    QTest::newRow("down to 250 Hz") << "6.26"
                                    << "0.00625";
    // Text that does not parse gives a zero step.
    QTest::newRow("empty") << ""
                           << "0.00000";
    QTest::newRow("letters") << "abc"
                             << "0.00000";
    // A 30-digit input comes back as 1000000 MHz, not as its full value.
    QTest::newRow("huge") << QString(30, QLatin1Char('9')) << "1000000.00000";
}

void TestFreqCodec::stepTextToMhz()
{
    QFETCH(QString, step);
    QFETCH(QString, mhz);

    QCOMPARE(StepTextToMhz(step), mhz);
}

void TestFreqCodec::shiftFreqText_data()
{
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QString>("shifted");

    // Offsets are MHz text. The result has five decimals, but the whole MHz part is not padded, as
    // the below 10 rows show.
    QTest::newRow("minus 0.6") << "145.12500"
                               << "0.6" << true << "144.52500";
    QTest::newRow("minus 6.25 kHz") << "146.00000"
                                    << "0.00625" << true << "145.99375";
    QTest::newRow("plus 25 kHz") << "405.02500"
                                 << "0.02500" << false << "405.05000";
    // 0.1234567 is cut to 0.12345 before adding, so 145.12500 + 0.12345 = 145.24845.
    QTest::newRow("sixth decimal dropped") << "145.12500"
                                           << "0.1234567" << false << "145.24845";
    QTest::newRow("below 10") << "000.00000"
                              << "0.00005" << false << "0.00005";
    QTest::newRow("below 10000") << "000.00000"
                                 << "0.01234" << false << "0.01234";
    QTest::newRow("whole MHz") << "145.00000"
                               << "5" << false << "150.00000";
    // A subtraction that would go below zero stops at 0.00000.
    QTest::newRow("not below zero") << "145.00000"
                                    << "200" << true << "0.00000";
    QTest::newRow("two-digit MHz") << "45.5"
                                   << "0.025" << false << "45.52500";
    // The 30-digit offset counts as 1000000 MHz, which gives 1000000999.99999.
    QTest::newRow("huge offset") << "999.99999" << QString(30, QLatin1Char('9')) << false
                                 << "1000000999.99999";
}

void TestFreqCodec::shiftFreqText()
{
    QFETCH(QString, freq);
    QFETCH(QString, offset);
    QFETCH(bool, subtract);
    QFETCH(QString, shifted);

    QCOMPARE(ShiftFreqText(freq, offset, subtract), shifted);
}

// The batch fill snaps each channel's text to the band, then shifts it by the step.
void TestFreqCodec::batchRun_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QString>("stepKhz");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QStringList>("firstSecondLast");

    // Channel 16 is fifteen steps on: 405.025 + 15 × 0.025 = 405.4.
    QTest::newRow("defaults") << "405.02500" << 400 << 480 << "25.0" << false
                              << QStringList{"405.02500", "405.05000", "405.40000"};
    // The start of 405.025 is above 174 and clamps to 174.00000. Later channels keep climbing by
    // 25 kHz, reaching 174.375 at channel 16, because only whole MHz is checked against the band.
    QTest::newRow("clamped start") << "405.02500" << 136 << 174 << "25.0" << false
                                   << QStringList{"174.00000", "174.02500", "174.37500"};
    // Stepping down gives 146 − 15 × 0.00625 = 145.90625 at channel 16.
    QTest::newRow("6.25 down") << "146.00000" << 136 << 174 << "6.25" << true
                               << QStringList{"146.00000", "145.99375", "145.90625"};
}

void TestFreqCodec::batchRun()
{
    QFETCH(QString, start);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QString, stepKhz);
    QFETCH(bool, down);
    QFETCH(QStringList, firstSecondLast);

    // The kHz step is converted once, because ShiftFreqText takes its offset in MHz.
    const QString step = StepTextToMhz(stepKhz);
    QString text = start;
    QStringList channels;
    // Each of the sixteen channels is snapped with the combined step before it is stored, then
    // shifted to seed the next. A value off the 5 or 6.25 kHz grid is therefore floored before
    // use.
    for (int channel = 1; channel <= 16; ++channel) {
        SnapFreqText(text, low, high, kCombinedStep);
        channels << text;
        text = ShiftFreqText(text, step, down);
    }
    QCOMPARE((QStringList{channels[0], channels[1], channels[15]}), firstSecondLast);
}

// QTEST_GUILESS_MAIN builds a main that runs the fixture under a QCoreApplication, so no display
// is needed.
QTEST_GUILESS_MAIN(TestFreqCodec)
#include "test_freqcodec.moc"
