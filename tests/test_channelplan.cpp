// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddedTexts.h"
#include "cable/CableTexts.h"
#include "channels/ChannelRecord.h"
#include "plan/PlanCheck.h"
#include "plan/PlanFill.h"
#include "plan/PlanLibrary.h"
#include "tests/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

// Hertz in one megahertz, used to write the amateur range limits.
constexpr Hertz kMhz = 1000000;

// Loads a plan from the assets folder. On failure it only logs the message and returns whatever
// the plan holds, so the checks that follow fail rather than the helper.
ChannelPlan ShippedPlan(const QString &file)
{
    ChannelPlan plan;
    TalvexError error;
    if (!LoadChannelPlan(AssetsDir() + "/plans/" + file, plan, &error))
        qWarning("%s", qPrintable(error.message));
    return plan;
}

// Parses plan text from memory. The success flag is dropped; callers that expect an error read it
// from error->message.
ChannelPlan PlanFromText(const QByteArray &text, TalvexError *error = nullptr)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    ChannelPlan plan;
    ReadChannelPlan(buffer, plan, error);
    return plan;
}

// One radio channel: receive and transmit ("" for receive only), narrow
// or wide, Low or High power.
struct Programmed
{
    // Both flags default to true, so a row written as {rx, tx} gives a narrow, Low-power channel.
    QString rx;
    QString tx;
    bool narrow = true;
    bool low = true;
};

// Radio channel i+1 takes list entry i, inside a 400 to 480 band. An empty tx clears transmit and
// makes the channel receive only; otherwise the transmit cell is stored, then the Narrow and
// LowPower option bits are set.
RadioData Record(const QList<Programmed> &channels)
{
    RadioData data;
    data.BandLow = 400;
    data.BandHigh = 480;
    for (int i = 0; i < channels.size(); ++i) {
        QString rx = channels[i].rx;
        QString tx = channels[i].tx;
        NewChannel(data, i + 1, rx);
        if (tx.isEmpty())
            ClearTransmit(data, i + 1);
        else
            StoreFrequencyField(data, i + 1, kColumnTxFreq, tx, true);
        SetOptionBit(data, i + 1, kColumnNarrow, channels[i].narrow ? 1 : 0);
        SetOptionBit(data, i + 1, kColumnLowPower, channels[i].low ? 1 : 0);
    }
    return data;
}

QString Cell(const RadioData &data, int channel, int column)
{
    // An empty LanguageTexts is enough because frequency cells need no words.
    return ChannelCellText(data, LanguageTexts(), channel, column);
}

} // namespace

// Lets Programmed serve as a QTest data column type in verdicts_data.
Q_DECLARE_METATYPE(Programmed)

class TestChannelPlan : public QObject
{
    Q_OBJECT

private slots:
    void shippedPlansHoldTheRules();
    void badPlanFilesNameTheLine_data();
    void badPlanFilesNameTheLine();
    void userPlanIsAListOfFrequencies();
    void libraryLooksInOrderAndReportsBrokenFiles();
    void planChoiceIsKeptApartFromSettings();
    void verdicts_data();
    void verdicts();
    void receiveOnlyClearsOnlyForbiddenTransmit();
    void fillSetsLimitsOfPlan();
    void fillPicksAndRefuses_data();
    void fillPicksAndRefuses();
    void channelLists_data();
    void channelLists();
    void newImageGetsBandHoldingThePlan();
};

// The figures of the shipped plans against the rules they name.
void TestChannelPlan::shippedPlansHoldTheRules()
{
    const ChannelPlan pmr = ShippedPlan("pmr446.csv");
    QCOMPARE(pmr.channels.size(), 16);
    for (const PlanChannel &channel : pmr.channels) {
        // Channels lie 12.5 kHz apart from 446.00625 MHz; channel 16, for example, is 446006250 +
        // 15 × 12500 = 446193750.
        QCOMPARE(channel.transmit, 446006250 + (channel.number - 1) * 12500);
        QCOMPARE(channel.receive, channel.transmit);
        QCOMPARE(channel.use, ChannelUse::Voice);
    }
    QVERIFY(pmr.NeedsNarrow());
    QCOMPARE(pmr.powerWatts, 0.5);
    QVERIFY(!pmr.licenceNeeded);
    QVERIFY(pmr.source.contains("(15)05"));
    QCOMPARE(pmr.checked, QString("2026-12-13"));

    const ChannelPlan frs = ShippedPlan("frs.csv");
    QCOMPARE(frs.channels.size(), 22);
    const QList<QPair<int, Hertz>> frsChannels = {{1, 462562500},  {7, 462712500},
                                                  {8, 467562500},  {14, 467712500},
                                                  {15, 462550000}, {22, 462725000}};
    for (const auto &[number, frequency] : frsChannels)
        QCOMPARE(frs.Channel(number)->transmit, frequency);
    for (const PlanChannel &channel : frs.channels)
        QCOMPARE(frs.PowerWatts(channel), channel.number >= 8 && channel.number <= 14 ? 0.5 : 2.0);
    QVERIFY(frs.NeedsNarrow());

    const ChannelPlan cb = ShippedPlan("uhf-cb-au.csv");
    QCOMPARE(cb.channels.size(), 80);
    // Channels 1 to 40 step 25 kHz from 476.425 MHz (1 + 39 steps reaches 477.400), and channels
    // 41 to 80 sit 12.5 kHz above them, so channel 41 is 476.4375.
    QCOMPARE(cb.Channel(1)->transmit, 476425000);
    QCOMPARE(cb.Channel(40)->transmit, 477400000);
    QCOMPARE(cb.Channel(41)->transmit, 476437500);
    QCOMPARE(cb.Channel(80)->transmit, 477412500);
    QCOMPARE(cb.Channel(5)->use, ChannelUse::EmergencyOnly);
    QCOMPARE(cb.Channel(22)->use, ChannelUse::DataOnly);
    QCOMPARE(cb.Channel(23)->use, ChannelUse::DataOnly);
    for (int number : {61, 62, 63})
        QCOMPARE(cb.Channel(number)->use, ChannelUse::Reserved);
    QCOMPARE(cb.repeaters.size(), 16);
    // Each repeater input lies 750 kHz above its output, and outputs are only channels 1 to 8 or
    // 41 to 48, which gives the 16 pairs.
    for (const RepeaterPair &pair : cb.repeaters) {
        QCOMPARE(cb.Channel(pair.input)->use, ChannelUse::RepeaterInput);
        QCOMPARE(cb.Channel(pair.input)->transmit, cb.Channel(pair.output)->transmit + 750000);
        QVERIFY(pair.output <= 8 || (pair.output >= 41 && pair.output <= 48));
    }

    const QList<QPair<QString, PlanRange>> amateur = {
        {"amateur-70cm-region1.csv", {430 * kMhz, 440 * kMhz}},
        {"amateur-70cm-region2.csv", {420 * kMhz, 450 * kMhz}},
        {"amateur-70cm-region3.csv", {430 * kMhz, 440 * kMhz}}};
    // The amateur plans have no channels, only one permitted range, and they need a licence.
    for (const auto &[file, range] : amateur) {
        const ChannelPlan plan = ShippedPlan(file);
        QVERIFY(plan.licenceNeeded);
        QVERIFY(plan.channels.isEmpty());
        QCOMPARE(plan.ranges.size(), 1);
        QCOMPARE(plan.ranges[0].low, range.low);
        QCOMPARE(plan.ranges[0].high, range.high);
    }
}

void TestChannelPlan::badPlanFilesNameTheLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown record")
        << QByteArray("Plan,A\nChanel,1,446.1\n") << "line 2: \"Chanel\" is no record";
    QTest::newRow("frequency") << QByteArray("Plan,A\nChannel,1,446.1x\n")
                               << "line 2: \"446.1x\" is not a frequency";
    QTest::newRow("six decimals") << QByteArray("Plan,A\nChannel,1,446.000001\n")
                                  << "line 2: \"446.000001\" is not a frequency";
    QTest::newRow("twice") << QByteArray("Plan,A\nChannel,1,446.1\nChannel,1,446.2\n")
                           << "line 3: channel 1 is listed twice";
    QTest::newRow("use") << QByteArray("Plan,A\nChannel,1,446.1,446.1,talk\n")
                         << "line 2: \"talk\" is no use";
    // Without a Plan line there is no name; that error has no line number, so only the text is
    // matched.
    QTest::newRow("no name") << QByteArray("Channel,1,446.1\n") << "the plan has no name";
    QTest::newRow("empty") << QByteArray("Plan,A\nLicence,no\n")
                           << "the plan has neither channels nor ranges";
    // The repeater line names channel 31, which the plan does not list.
    QTest::newRow("repeater") << QByteArray("Plan,A\nChannel,1,446.1\nRepeater,1,31\n")
                              << "names channel 31";
    QTest::newRow("range") << QByteArray("Plan,A\nRange,440,430\n")
                           << "line 2: the range starts above its end";
    QTest::newRow("open quote") << QByteArray("Plan,\"A\nChannel,1,446.1\n")
                                << "line 1: a quoted field has no closing quote";
}

void TestChannelPlan::badPlanFilesNameTheLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    TalvexError error;
    PlanFromText(text, &error);
    QVERIFY2(error.message.contains(message), qPrintable(error.message));
}

// The least a dealer writes: the licence's name and its frequencies; an
// unquoted comma in free text stays text.
void TestChannelPlan::userPlanIsAListOfFrequencies()
{
    TalvexError error;
    // The text starts with UTF-8 byte-order-mark bytes, uses CR LF and has a # comment line. Its
    // Source field holds an unquoted comma that must stay part of the text, and channel 2 gives
    // transmit 455.2 first, then receive 460.2.
    const ChannelPlan plan = PlanFromText("\xEF\xBB\xBF# Acme's licence\r\n"
                                          "Plan,Acme Security\r\nLicence,yes\r\n"
                                          "Source,Licence 1234, Ofcom\r\n"
                                          "Channel,1,455.1\r\nChannel,2,455.2,460.2\r\n",
                                          &error);
    QCOMPARE(error.message, QString());
    QCOMPARE(plan.name, QString("Acme Security"));
    QCOMPARE(plan.source, QString("Licence 1234, Ofcom"));
    QVERIFY(plan.licenceNeeded);
    QCOMPARE(plan.channels.size(), 2);
    QCOMPARE(plan.Channel(1)->receive, 455100000);
    QCOMPARE(plan.Channel(2)->transmit, 455200000);
    QCOMPARE(plan.Channel(2)->receive, 460200000);
    // The plan states no bandwidth rule, so narrow is not required.
    QVERIFY(!plan.NeedsNarrow());
    // Record takes receive first, so rx 460.2 with tx 455.2 matches plan channel 2 even on a wide
    // channel.
    QCOMPARE(CheckAgainstPlan(Record({{"460.20000", "455.20000", false}}), plan)[0].planChannel, 2);

    // Two channels on one frequency: the one a voice radio may use counts.
    const ChannelPlan shared =
        PlanFromText("Plan,Shared\nChannel,1,455.1,455.1,data only\nChannel,2,455.1\n");
    // Channel 1 is data only and channel 2 is voice on the same frequency; the check picks channel
    // 2, and with no power or licence lines the verdict is plain Permitted.
    const QList<ChannelCheck> checks =
        CheckAgainstPlan(Record({{"455.10000", "455.10000"}}), shared);
    QCOMPARE(checks[0].planChannel, 2);
    QCOMPARE(checks[0].verdict, PlanVerdict::Permitted);
}

// The current folder, then the settings folder, then the data folder; a
// name found earlier hides a later one; a broken file is named.
void TestChannelPlan::libraryLooksInOrderAndReportsBrokenFiles()
{
    QTemporaryDir current, settings, data;
    for (const QTemporaryDir *dir : {&current, &settings, &data})
        QDir(dir->path()).mkdir("plans");
    // mine.csv names itself PMR446 and hides the copied pmr446.csv; its Region "Here" shows which
    // file won.
    WriteFile(current.filePath("plans/mine.csv"), "Plan,PMR446\nRegion,Here\nChannel,1,446.1\n");
    WriteFile(settings.filePath("plans/acme.csv"), "Plan,Acme\nChannel,1,455.1\n");
    WriteFile(settings.filePath("plans/broken.csv"), "Plan,Broken\nChannel,x\n");
    QFile::copy(AssetsDir() + "/plans/pmr446.csv", data.filePath("plans/pmr446.csv"));
    QFile::copy(AssetsDir() + "/plans/frs.csv", data.filePath("plans/frs.csv"));
    const PlanLibrary library(DataFolders(settings.path(), {current.path(), data.path()}));

    QStringList names;
    for (const ChannelPlan &plan : library.Plans())
        names.append(plan.name);
    // The hidden plan appears once, and the list follows the folder order: current, then settings,
    // then data.
    QCOMPARE(names, QStringList({"PMR446", "Acme", "FRS"}));
    // Find ignores letter case, as "pmr446" and "ACME" show.
    QCOMPARE(library.Find("pmr446")->region, QString("Here"));
    QCOMPARE(library.Find("ACME")->name, QString("Acme"));
    QCOMPARE(library.Find("frs")->name, QString("FRS"));
    // No CB plan was copied into any folder, so it must not be found.
    QVERIFY(!library.Find("uhf cb"));
    QCOMPARE(library.Problems().size(), 1);
    QVERIFY(library.Problems()[0].contains("broken.csv: line 2"));

    ChannelPlan plan;
    TalvexError error;
    // Loading a plan that could not be read fails with a message listing the plans that loaded and
    // the files that did not.
    QVERIFY(!library.Load("Broken", plan, &error));
    QVERIFY2(error.message.contains("the plans are: PMR446, Acme, FRS"), qPrintable(error.message));
    QVERIFY2(error.message.contains("not read: ") && error.message.contains("broken.csv"),
             qPrintable(error.message));
}

void TestChannelPlan::planChoiceIsKeptApartFromSettings()
{
    QTemporaryDir dir;
    // The sub folder does not exist yet, so writing the choice must create it; reading before any
    // write gives an empty string.
    const QString path = dir.filePath("sub/plan.ini");
    QCOMPARE(ReadPlanChoice(path), QString());
    QVERIFY(WritePlanChoice(path, "UHF CB", nullptr));
    QCOMPARE(ReadPlanChoice(path), QString("UHF CB"));
    // Writing an empty choice clears it, so a later read is empty again.
    QVERIFY(WritePlanChoice(path, {}, nullptr));
    QCOMPARE(ReadPlanChoice(path), QString());
}

void TestChannelPlan::verdicts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Programmed>("channel");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("reasons");
    // The verdict is stored as an int column, so the enum is converted here and again in the
    // comparison.
    const auto add = [](const char *name, const char *file, Programmed channel, PlanVerdict verdict,
                        const char *reasons) {
        QTest::newRow(name) << QString(file) << channel << int(verdict) << QString(reasons);
    };
    add("pmr446 narrow low", "pmr446.csv", {"446.00625", "446.00625"}, PlanVerdict::Conditional,
        "power at most 0.5 W e.r.p.");
    // High power keeps the verdict Conditional but adds the instruction to set Low power.
    add("pmr446 high power", "pmr446.csv", {"446.00625", "446.00625", true, false},
        PlanVerdict::Conditional, "power at most 0.5 W e.r.p.: set Low power");
    add("pmr446 wide", "pmr446.csv", {"446.00625", "446.00625", false}, PlanVerdict::NotPermitted,
        "wide bandwidth where 12.5 kHz is the rule; power at most 0.5 W e.r.p.");
    // 446.1 MHz is not one of the plan's channel frequencies.
    add("pmr446 off plan", "pmr446.csv", {"446.10000", "446.10000"}, PlanVerdict::NotPermitted,
        "transmit outside the plan");
    add("receive only", "pmr446.csv", {"446.10000", ""}, PlanVerdict::ReceiveOnly, "");
    add("frs channel 8", "frs.csv", {"467.56250", "467.56250"}, PlanVerdict::Conditional,
        "power at most 0.5 W e.r.p.");
    add("cb voice", "uhf-cb-au.csv", {"476.42500", "476.42500"}, PlanVerdict::Conditional,
        "power at most 5 W PEP");
    add("cb emergency", "uhf-cb-au.csv", {"476.52500", "476.52500"}, PlanVerdict::Conditional,
        "emergency only; power at most 5 W PEP");
    // 476.95000 is channel 22 (476.425 + 21 × 0.025), which the plan marks data only.
    add("cb data only", "uhf-cb-au.csv", {"476.95000", "476.95000"}, PlanVerdict::NotPermitted,
        "a data-only channel used for voice; power at most 5 W PEP");
    // 476.93750 is channel 61 (476.4375 + 20 × 0.025), a reserved channel.
    add("cb reserved", "uhf-cb-au.csv", {"476.93750", "476.93750"}, PlanVerdict::NotPermitted,
        "a reserved channel; power at most 5 W PEP");
    // 477.17500 is channel 31, the input paired with output channel 1 at 476.425 (750 kHz below);
    // transmitting and receiving on it is simplex use of an input.
    add("cb input simplex", "uhf-cb-au.csv", {"477.17500", "477.17500"}, PlanVerdict::NotPermitted,
        "a repeater input used as simplex");
    // Receiving on channel 2 while transmitting on input 31 does not match that input's paired
    // output, so it still counts as simplex.
    add("cb input other output", "uhf-cb-au.csv", {"476.45000", "477.17500"},
        PlanVerdict::NotPermitted, "a repeater input used as simplex");
    // Receive on output 1 and transmit on its input 31 is proper repeater use.
    add("cb through repeater", "uhf-cb-au.csv", {"476.42500", "477.17500"},
        PlanVerdict::Conditional, "power at most 5 W PEP");
    add("cb emergency repeater", "uhf-cb-au.csv", {"476.52500", "477.27500"},
        PlanVerdict::Conditional, "emergency only; power at most 5 W PEP");
    add("cb input received", "uhf-cb-au.csv", {"477.17500", ""}, PlanVerdict::ReceiveOnly, "");
    add("amateur inside", "amateur-70cm-region1.csv", {"433.50000", "433.50000", false},
        PlanVerdict::Conditional, "licence needed");
    // 450 MHz is the upper limit of the region 2 range and counts as inside; wide bandwidth is
    // allowed here.
    add("amateur edge", "amateur-70cm-region2.csv", {"450.00000", "450.00000", false},
        PlanVerdict::Conditional, "licence needed");
    add("amateur outside", "amateur-70cm-region1.csv", {"445.00000", "445.00000"},
        PlanVerdict::NotPermitted, "transmit outside the plan; licence needed");
}

void TestChannelPlan::verdicts()
{
    QFETCH(QString, file);
    QFETCH(Programmed, channel);
    QFETCH(int, verdict);
    QFETCH(QString, reasons);
    const ChannelPlan plan = ShippedPlan(file);
    const QList<ChannelCheck> checks = CheckAgainstPlan(Record({channel}), plan);
    QCOMPARE(checks.size(), 1);
    QCOMPARE(int(checks[0].verdict), verdict);
    QCOMPARE(ReasonsText(checks[0], plan, EnglishTexts()), reasons);
    // The not-permitted list is empty exactly when the single channel's verdict is not
    // NotPermitted.
    QCOMPARE(NotPermittedChannels(checks).isEmpty(), verdict != int(PlanVerdict::NotPermitted));
}

void TestChannelPlan::receiveOnlyClearsOnlyForbiddenTransmit()
{
    const ChannelPlan plan = ShippedPlan("uhf-cb-au.csv");
    // Channel 2 is data only, 3 is an input used as simplex, 4 is proper repeater use and 5 is
    // wide, so only 2, 3 and 5 fail.
    RadioData data = Record({{"476.42500", "476.42500"},
                             {"476.95000", "476.95000"},
                             {"477.17500", "477.17500"},
                             {"476.42500", "477.17500"},
                             {"476.42500", "476.42500", false}});
    const QList<ChannelCheck> checks = CheckAgainstPlan(data, plan);
    QCOMPARE(NotPermittedChannels(checks), QList<int>({2, 3, 5}));
    QCOMPARE(NotPermittedSummary(checks, plan, EnglishTexts()),
             QString("2 (a data-only channel used for voice), 3 (a repeater input used as "
                     "simplex), 5 (wide bandwidth where 12.5 kHz is the rule)"));
    // Only the transmit frequency of the failing channels is cleared; their receive stays,
    // channels 1 and 4 are untouched, and the re-check finds nothing forbidden.
    MakeNotPermittedReceiveOnly(data, plan);
    QCOMPARE(Cell(data, 1, kColumnTxFreq), QString("476.42500"));
    QCOMPARE(Cell(data, 4, kColumnTxFreq), QString("477.17500"));
    for (int channel : {2, 3, 5}) {
        QCOMPARE(Cell(data, channel, kColumnTxFreq), QString());
        QVERIFY(!Cell(data, channel, kColumnRxFreq).isEmpty());
    }
    QVERIFY(NotPermittedChannels(CheckAgainstPlan(data, plan)).isEmpty());
}

void TestChannelPlan::fillSetsLimitsOfPlan()
{
    // Channel 1 starts wide, high power and off plan, and every other channel sits at 450 MHz, so
    // the fill must overwrite frequencies and option bits on all of them.
    RadioData data = Record({{"440.00000", "440.00000", false, false}});
    for (int channel = 2; channel <= kChannelCount; ++channel) {
        QString rx = "450.00000";
        NewChannel(data, channel, rx);
    }
    const ChannelPlan plan = ShippedPlan("pmr446.csv");
    // FillFromPlan returns a problem only when it refuses; an empty optional means the fill was
    // done.
    QVERIFY(!FillFromPlan(data, plan, {}));
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        // With no picks, radio channel n takes plan channel n, so the plan must define a channel
        // for every radio channel.
        const QString frequency = MhzText(plan.Channel(channel)->transmit);
        QCOMPARE(Cell(data, channel, kColumnRxFreq), frequency);
        QCOMPARE(Cell(data, channel, kColumnTxFreq), frequency);
        const std::optional<ChannelView> view = ChannelView::Find(data, channel);
        QCOMPARE(view->OptionBit(kColumnNarrow), 1);
        QCOMPARE(view->OptionBit(kColumnLowPower), 1);
    }
    const QList<ChannelCheck> checks = CheckAgainstPlan(data, plan);
    QCOMPARE(checks.size(), kChannelCount);
    QVERIFY(NotPermittedChannels(checks).isEmpty());
}

void TestChannelPlan::fillPicksAndRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<int>("bandLow");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("transmit");
    // The default fill skips emergency channel 5, so radio channel 5 gets plan channel 6 at
    // 476.55000.
    QTest::newRow("cb default skips emergency")
        << "uhf-cb-au.csv" << QList<int>() << 440 << QString()
        << QStringList({"476.42500", "476.45000", "476.47500", "476.50000", "476.55000"});
    // Explicit picks are kept in order: emergency 5 keeps its transmit, while data-only 22,
    // repeater input 31 and reserved 61 become receive only with an empty transmit.
    QTest::newRow("cb picks") << "uhf-cb-au.csv" << QList<int>({5, 22, 31, 61, 80}) << 440
                              << QString() << QStringList({"476.52500", "", "", "", "477.41250"});
    // bandLow 136 selects the 136 to 174 MHz band, which cannot hold 446 MHz.
    QTest::newRow("outside band") << "pmr446.csv" << QList<int>() << 136
                                  << "Channel 1 of the plan (446.00625 MHz) lies outside the "
                                     "radio's band 136-174MHZ."
                                  << QStringList();
    QTest::newRow("ranges") << "amateur-70cm-region1.csv" << QList<int>() << 400
                            << "Plan Amateur 70 cm Region 1 has ranges but no channels: type "
                               "your licensed channels."
                            << QStringList();
    QTest::newRow("unknown") << "pmr446.csv" << QList<int>({1, 17}) << 440
                             << "The plan PMR446 has no channel 17." << QStringList();
    QList<int> seventeen;
    for (int number = 1; number <= 17; ++number)
        seventeen.append(number);
    QTest::newRow("too many") << "uhf-cb-au.csv" << seventeen << 440
                              << "Choose at most 16 channels." << QStringList();
}

// A refused fill leaves the record as it was.
void TestChannelPlan::fillPicksAndRefuses()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, picked);
    QFETCH(int, bandLow);
    QFETCH(QString, refusal);
    QFETCH(QStringList, transmit);
    RadioData data = Record({{"446.10000", "446.10000"}});
    BandLimits band;
    // Maps the row's bandLow to a list band index (136 to 0, 400 to 3, anything else to 4) and
    // copies that band's limits into the record.
    GetListBand(0, bandLow == 136 ? 0 : bandLow == 400 ? 3 : 4, {}, band);
    data.BandLow = band.low;
    data.BandHigh = band.high;
    // A copy taken before the fill, used to show that a refusal leaves every block unchanged.
    const RadioData before = data;
    const ChannelPlan plan = ShippedPlan(file);
    const std::optional<PlanFillProblem> problem = FillFromPlan(data, plan, picked);
    QCOMPARE(problem ? problem->Text(plan, EnglishTexts()) : QString(), refusal);
    if (problem) {
        QVERIFY(data.Blocks == before.Blocks);
        return;
    }
    for (int i = 0; i < transmit.size(); ++i)
        QCOMPARE(Cell(data, i + 1, kColumnTxFreq), transmit[i]);
    // Without picks every radio channel is used; with picks exactly picked.size() channels are in
    // use and the next one stays empty.
    QVERIFY(ChannelInUse(data, picked.isEmpty() ? kChannelCount : int(picked.size())));
    if (!picked.isEmpty())
        QVERIFY(!ChannelInUse(data, int(picked.size()) + 1));
    QVERIFY(NotPermittedChannels(CheckAgainstPlan(data, plan)).isEmpty());
}

void TestChannelPlan::channelLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("problem");
    // Ranges expand in the order given, spaces are allowed, and the result is not sorted, so 9
    // stays last.
    QTest::newRow("ranges") << "1-3, 41-42,9" << QList<int>({1, 2, 3, 41, 42, 9}) << QString();
    QTest::newRow("twice") << "1-3,2" << QList<int>() << "channel 2 is given twice";
    // A range whose start is above its end is rejected as a whole token.
    QTest::newRow("backwards") << "5-3" << QList<int>() << "\"5-3\" is not a channel number";
    QTest::newRow("word") << "1,a" << QList<int>() << "\"a\" is not a channel number";
    QTest::newRow("empty") << "" << QList<int>() << "\"\" is not a channel number";
}

void TestChannelPlan::channelLists()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, channels);
    QFETCH(QString, problem);
    QList<int> parsed;
    QString message;
    // Success is returned exactly when no problem is expected; on success the empty prefix matches
    // any message.
    QCOMPARE(ParseChannelList(text, parsed, &message), problem.isEmpty());
    QVERIFY2(message.startsWith(problem), qPrintable(message));
    if (problem.isEmpty())
        QCOMPARE(parsed, channels);
}

void TestChannelPlan::newImageGetsBandHoldingThePlan()
{
    BandLimits band;
    // The returned band index is the one whose limits hold every plan frequency: 446 MHz gives
    // index 4 starting at 440, 150.1 MHz gives 0, and 600.1 MHz fits no band, giving nullopt.
    QCOMPARE(ListBandForPlan(0, {}, ShippedPlan("pmr446.csv"), {}, band), std::optional<int>(4));
    QCOMPARE(band.low, 440);
    const ChannelPlan vhf = PlanFromText("Plan,Farm\nChannel,1,150.1\n");
    QCOMPARE(ListBandForPlan(0, {}, vhf, {}, band), std::optional<int>(0));
    const ChannelPlan beyond = PlanFromText("Plan,Far\nChannel,1,600.1\n");
    QCOMPARE(ListBandForPlan(0, {}, beyond, {}, band), std::nullopt);
}

QTEST_GUILESS_MAIN(TestChannelPlan)
#include "test_channelplan.moc"
