// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "settings/FunSettings.h"
#include "tests/TestSupport.h"

#include <QTest>

using namespace talvex;
using namespace talvex::test;

namespace {

using Bytes = QList<int>;

// Each row of loadAndCommitOneByte_data names its field by one of these keys, and the test reads
// that int member through the pointer it maps to. A row that adds a field needs a matching entry
// here.
const QMap<QString, int FunSettings::*> kFields = {
    {"level", &FunSettings::level},
    {"timer", &FunSettings::timer},
    {"threeWay", &FunSettings::threeWay},
    {"pttMode", &FunSettings::pttMode},
    {"preCarrier", &FunSettings::preCarrier},
    {"tone1750", &FunSettings::tone1750},
    {"noiseRepeal", &FunSettings::noiseRepeal},
    {"noiseDetect", &FunSettings::noiseDetect},
    {"noiseSwitch", &FunSettings::noiseSwitch},
    {"promptTone", &FunSettings::promptTone},
    {"voxLevel", &FunSettings::voxLevel},
    {"voxDelay", &FunSettings::voxDelay},
    {"level15", &FunSettings::level15},
    {"voxOn", &FunSettings::voxOn},
    {"levelEnable", &FunSettings::levelEnable},
    {"bitOption1", &FunSettings::bitOption1},
    {"bitOption3", &FunSettings::bitOption3},
    {"switch1", &FunSettings::switch1},
    {"switch2", &FunSettings::switch2},
    {"switch3", &FunSettings::switch3},
    {"twoWay", &FunSettings::twoWay},
    {"flag1", &FunSettings::flag1},
    {"flag2", &FunSettings::flag2},
};

Bytes DtmfBytes(const RadioData &data)
{
    Bytes bytes;
    // Each DTMF position takes one byte, so the 16 bytes from kDtmfFirstByte in the settings block
    // are the whole code. They come back as ints so they compare directly with the Bytes columns.
    for (int i = 0; i < 16; ++i)
        bytes.append(data.Blocks[kSettingsBlock].data[kDtmfFirstByte + i]);
    return bytes;
}

Bytes Padded(Bytes codes)
{
    // Fills short lists with 0xFF up to 16 entries, the value the stored rows hold after their
    // last code. For example, {1, 2, 15} becomes those three codes followed by thirteen 0xFF. A
    // list that already has 16 or more entries comes back unchanged.
    while (codes.size() < 16)
        codes.append(0xFF);
    return codes;
}

void StoreDtmf(RadioData &data, const Bytes &codes)
{
    // Reads codes[0] to codes[15], so every caller passes a full 16-entry list, either from Padded
    // or written out in full. The quint8 cast keeps only the low byte.
    for (int i = 0; i < 16; ++i)
        data.Blocks[kSettingsBlock].data[kDtmfFirstByte + i] = quint8(codes[i]);
}

// Every byte of every block different, so that a stray write shows.
RadioData PatternedRecord()
{
    RadioData data;
    for (int k = 0; k < kBlockCount; ++k) {
        // The quint8 cast wraps the value modulo 256. For example, block 1 byte 40 gives 31 + 280
        // + 3 = 314, which is stored as 58. Block 0 starts 3, 10, 17.
        for (int j = 0; j < kBlockDataSize; ++j)
            data.Blocks[k].data[j] = quint8(k * 31 + j * 7 + 3);
    }
    return data;
}

} // namespace

class TestFunSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadAndCommitOneByte_data();
    void loadAndCommitOneByte();
    void newRecordLoadsAsShownAndCommitsTheHiddenDefaults();
    void commitWritesNoOtherByte();
    void dtmfCommit_data();
    void dtmfCommit();
    void unchangedDtmfKeepsTheStoredBytes();
    void editChecks();
    void listEntries_data();
    void listEntries();
};

// One stored byte: the field it loads as and the byte OK writes back.
void TestFunSettings::loadAndCommitOneByte_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("written");
    // Short names for the two blocks keep the rows readable. Only the settings block and the
    // function block own bytes that the settings load and commit.
    const int s = kSettingsBlock;
    const int f = kFunctionBlock;
    QTest::newRow("level 9") << s << 1 << 9 << "level" << 9 << 9;
    QTest::newRow("level 10") << s << 1 << 10 << "level" << 2 << 2;
    QTest::newRow("timer 40") << s << 0 << 40 << "timer" << 40 << 40;
    QTest::newRow("timer 41") << s << 0 << 41 << "timer" << 0 << 0;
    QTest::newRow("three-way 3") << s << 2 << 3 << "threeWay" << 0 << 0;
    QTest::newRow("ptt 2") << s << 3 << 2 << "pttMode" << 2 << 2;
    QTest::newRow("ptt 3") << s << 3 << 3 << "pttMode" << 1 << 1;
    // The pre-carrier field holds the stored byte minus one: 10 loads as 9 and writes back as 10,
    // and 0 loads as -1 and writes back as 0. A byte above 10 loads as 0, so OK then writes 1, not
    // the 11 that was stored.
    QTest::newRow("pre-carrier 0") << s << 4 << 0 << "preCarrier" << -1 << 0;
    QTest::newRow("pre-carrier 10") << s << 4 << 10 << "preCarrier" << 9 << 10;
    QTest::newRow("pre-carrier 11") << s << 4 << 11 << "preCarrier" << 0 << 1;
    QTest::newRow("1750 2") << s << 5 << 2 << "tone1750" << 1 << 1;
    QTest::newRow("noise repeal 10") << s << 6 << 10 << "noiseRepeal" << 10 << 10;
    QTest::newRow("noise repeal 11") << s << 6 << 11 << "noiseRepeal" << 1 << 1;
    QTest::newRow("noise detect 0xFF") << s << 7 << 0xFF << "noiseDetect" << 1 << 1;
    QTest::newRow("noise switch 2") << s << 8 << 2 << "noiseSwitch" << 1 << 1;
    QTest::newRow("prompt tone 3") << s << 15 << 3 << "promptTone" << 3 << 3;
    QTest::newRow("prompt tone 4") << s << 15 << 4 << "promptTone" << 0 << 0;
    QTest::newRow("vox level 10") << s << 32 << 10 << "voxLevel" << 10 << 10;
    QTest::newRow("vox level 0") << s << 32 << 0 << "voxLevel" << 1 << 1;
    QTest::newRow("vox level 11") << s << 32 << 11 << "voxLevel" << 1 << 1;
    QTest::newRow("vox delay 5") << s << 35 << 5 << "voxDelay" << 5 << 5;
    // A voice-delay byte above 5 loads as -1, and OK turns -1 into 0xFF. So 6 and 0xFF both end as
    // 0xFF.
    QTest::newRow("vox delay 6") << s << 35 << 6 << "voxDelay" << -1 << 0xFF;
    QTest::newRow("vox delay 0xFF") << s << 35 << 0xFF << "voxDelay" << -1 << 0xFF;
    // Byte 33 holds the level in its top three bits. 0x60 >> 5 = 3 loads as 3. 0 loads as 1 and
    // writes back as 1 << 5 = 0x20. 6 or 7 (0xC0, 0xE0) load as 5 and write back as 5 << 5 = 0xA0.
    QTest::newRow("level bits 0") << s << 33 << 0x00 << "level15" << 1 << 0x20;
    QTest::newRow("level bits 3") << s << 33 << 0x60 << "level15" << 3 << 0x60;
    QTest::newRow("level bits 6") << s << 33 << 0xC0 << "level15" << 5 << 0xA0;
    QTest::newRow("level bits 7") << s << 33 << 0xE0 << "level15" << 5 << 0xA0;
    // 0xB0 is 0xA0 with bit 4 (0x10) set. The commit rewrites only the level bits, so bit 4
    // survives.
    QTest::newRow("bit 4 kept") << s << 33 << 0xB0 << "level15" << 5 << 0xB0;
    // The other bits of byte 33 also survive the commit, so each of these rows writes back exactly
    // what it stored.
    QTest::newRow("vox on") << s << 33 << 0x21 << "voxOn" << 1 << 0x21;
    QTest::newRow("level enable is vox on") << s << 33 << 0x21 << "levelEnable" << 1 << 0x21;
    QTest::newRow("bit options") << s << 33 << 0x2A << "bitOption3" << 1 << 0x2A;
    // In the function block a 0xFF byte does not load the same way for every field. It loads as 1
    // for switch1, twoWay and flag1, but as 0 for switch3.
    QTest::newRow("switch 1 0xFF") << f << 0 << 0xFF << "switch1" << 1 << 1;
    QTest::newRow("switch 1 0") << f << 0 << 0 << "switch1" << 0 << 0;
    QTest::newRow("switch 2 2") << f << 2 << 2 << "switch2" << 1 << 1;
    QTest::newRow("switch 3 0xFF") << f << 8 << 0xFF << "switch3" << 0 << 0;
    QTest::newRow("switch 3 1") << f << 8 << 1 << "switch3" << 1 << 1;
    QTest::newRow("two-way 0xFF") << f << 9 << 0xFF << "twoWay" << 1 << 1;
    QTest::newRow("flag 1 0xFF") << f << 7 << 0xFF << "flag1" << 1 << 1;
    QTest::newRow("flag 2 0") << f << 6 << 0 << "flag2" << 0 << 0;
}

void TestFunSettings::loadAndCommitOneByte()
{
    QFETCH(int, block);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QString, field);
    QFETCH(int, loaded);
    QFETCH(int, written);
    // Only the one byte under test changes, so every other field loads from a fresh record. The
    // commit then has just that byte to turn from stored into written.
    RadioData data;
    data.Blocks[block].data[byte] = quint8(stored);
    const FunSettings values = LoadFunSettings(data);
    // values.*member reads the field that the row's name selects through kFields.
    QCOMPARE(values.*kFields.value(field), loaded);
    // The commit goes back into the same record, so the check compares the committed byte with
    // what the load started from.
    CommitFunSettings(values, data);
    QCOMPARE(int(data.Blocks[block].data[byte]), written);
}

void TestFunSettings::newRecordLoadsAsShownAndCommitsTheHiddenDefaults()
{
    RadioData data;
    const FunSettings values = LoadFunSettings(data);
    // The copy pins every field not assigned below to whatever the load produced. Only the listed
    // fields are checked against fixed values.
    FunSettings expected = values;
    expected.level = 5;
    expected.timer = 10;
    expected.threeWay = 1;
    expected.noiseRepeal = 0;
    expected.noiseDetect = 0;
    expected.noiseSwitch = 1;
    expected.dtmf = "123456";
    expected.pttMode = 0;
    expected.preCarrier = 0;
    expected.tone1750 = 0;
    QCOMPARE(values, expected);

    const RadioData before = data;
    CommitFunSettings(values, data);
    // The whole settings block is compared, not just the owned bytes. Committing the defaults a
    // fresh record shows therefore changes nothing there.
    QCOMPARE(data.Blocks[kSettingsBlock].data, before.Blocks[kSettingsBlock].data);
    QCOMPARE(data.Blocks[kSettingsBlock].data[kFlagByte], quint8(0xAC));
    // Bytes that commitWritesNoOtherByte does not count as owned keep their pre-commit value, so
    // expecting 0xFF for them means a fresh record's function block holds 0xFF. Bytes 0, 2, 6, 7,
    // 8 and 9 end as the values the 0xFF rows above load as.
    std::array<quint8, kBlockDataSize> function{};
    function.fill(0xFF);
    for (int byte : {0, 2, 6, 7, 9})
        function[byte] = 1;
    function[8] = 0;
    QCOMPARE(data.Blocks[kFunctionBlock].data, function);
}

void TestFunSettings::commitWritesNoOtherByte()
{
    RadioData data = PatternedRecord();
    const RadioData before = data;
    FunSettings values = LoadFunSettings(data);
    // Changing the DTMF text forces the commit to rewrite the DTMF bytes rather than keep the
    // stored ones (see unchangedDtmfKeepsTheStoredBytes). Bytes 16 to 31 are therefore exercised
    // too.
    values.dtmf = "9";
    CommitFunSettings(values, data);
    // These are the only bytes the commit may change. Bytes 16 to 31 of the settings block are
    // allowed in addition, through the range test below.
    const QList<int> settingsBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 32, 33, 35};
    const QList<int> functionBytes = {0, 2, 6, 7, 8, 9};
    for (int k = 0; k < kBlockCount; ++k) {
        // The block addresses must come through the commit unchanged as well as the data.
        QCOMPARE(data.Blocks[k].Address(), before.Blocks[k].Address());
        for (int j = 0; j < kBlockDataSize; ++j) {
            const bool owned =
                (k == kSettingsBlock && (settingsBytes.contains(j) || (j >= 16 && j < 32))) ||
                (k == kFunctionBlock && functionBytes.contains(j));
            // Owned bytes may legitimately change, so they are skipped. Every other byte must
            // still hold its pattern value.
            if (!owned)
                QVERIFY2(data.Blocks[k].data[j] == before.Blocks[k].data[j],
                         qPrintable(QStringLiteral("block %1 byte %2").arg(k).arg(j)));
        }
    }
}

void TestFunSettings::dtmfCommit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Bytes>("stored");
    QTest::addColumn<QString>("shownNextTime");
    // "#" is stored as code 15. The reload drops it when an unused 0xFF position follows, so "12#"
    // shows as "12".
    QTest::newRow("hash at the end") << "12#" << Padded({1, 2, 15}) << "12";
    QTest::newRow("hash before C") << "1#C" << Padded({1, 15, 12}) << "1";
    QTest::newRow("hash inside") << "1#2" << Padded({1, 15, 2}) << "1#2";
    // Letters A to D are stored as codes 10 to 13, and the reload shows them in upper case.
    QTest::newRow("lower-case letters") << "abcd" << Padded({10, 11, 12, 13}) << "ABCD";
    // An empty text is not stored as all-unused. It stores a single 0 code, so the next load shows
    // "0".
    QTest::newRow("empty") << "" << Padded({0}) << "0";
    // Sixteen characters fill every position, so no padding follows and the trailing "#" stays
    // visible.
    QTest::newRow("sixteen, hash last")
        << "0123456789ABCD*#" << Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
        << "0123456789ABCD*#";
}

void TestFunSettings::dtmfCommit()
{
    QFETCH(QString, text);
    QFETCH(Bytes, stored);
    QFETCH(QString, shownNextTime);
    RadioData data;
    // The load gives a full FunSettings, so only the DTMF text differs from a fresh record's
    // values.
    FunSettings values = LoadFunSettings(data);
    values.dtmf = text;
    CommitFunSettings(values, data);
    QCOMPARE(DtmfBytes(data), stored);
    // The reload goes through the display rules, which is why "shownNextTime" can differ from the
    // typed text.
    QCOMPARE(LoadFunSettings(data).dtmf, shownNextTime);
}

// The display hides a "#" before "C" or before an unused position and
// anything after a code that ends the digits; OK must not drop them.
void TestFunSettings::unchangedDtmfKeepsTheStoredBytes()
{
    // The third list has code 16 in position 2, followed by thirteen more codes. The last list is
    // all 0xFF.
    const QList<Bytes> codes = {Padded({1, 2, 15}), Padded({1, 15, 12, 3}),
                                Bytes{1, 2, 16, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, Padded({})};
    for (const Bytes &stored : codes) {
        RadioData data;
        StoreDtmf(data, stored);
        const FunSettings values = LoadFunSettings(data);
        // The settings are committed exactly as loaded. The stored bytes must survive even though
        // the loaded text does not show all of them.
        CommitFunSettings(values, data);
        QCOMPARE(DtmfBytes(data), stored);

        // Appending a digit makes the text differ from the loaded one, so this commit writes from
        // the text. For example, {1, 2, 15} loads as "12", is committed as "127", and reloads as
        // "127" with the "#" gone.
        FunSettings changed = values;
        changed.dtmf += "7";
        CommitFunSettings(changed, data);
        QCOMPARE(LoadFunSettings(data).dtmf, changed.dtmf);
    }
}

void TestFunSettings::editChecks()
{
    // The empty text is accepted; dtmfCommit shows it stores as a single 0.
    QVERIFY(IsDtmfCodeText(""));
    QVERIFY(IsDtmfCodeText("*#abcdABCD012345"));
    // Seventeen valid characters are rejected, because only 16 positions exist.
    QVERIFY(!IsDtmfCodeText("*#abcdABCD0123456"));
    // Only 0–9, A–D in either case, "*" and "#" are allowed, so "E" and a space are rejected.
    QVERIFY(!IsDtmfCodeText("12E"));
    QVERIFY(!IsDtmfCodeText("1 2"));
}

void TestFunSettings::listEntries_data()
{
    LanguageTexts texts;
    // The texts are loaded here to build the expected rows. listEntries loads them again because
    // the test function cannot see this local.
    QVERIFY(LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, texts));
    QTest::addColumn<FunList>("list");
    QTest::addColumn<QStringList>("expected");
    // The timer list runs from 0 to 600 seconds in 15-second steps, which is 41 entries. That is
    // why a stored timer of 40 ("600s") loads as 40 and 41 loads as 0.
    QStringList timer;
    for (int seconds = 0; seconds <= 600; seconds += 15)
        timer.append(QStringLiteral("%1s").arg(seconds));
    // Ten entries, one per stored pre-carrier value from 1 to 10. The load's minus one makes 10
    // the index of "1000ms".
    const QStringList tenths = {"100ms", "200ms", "300ms", "400ms", "500ms",
                                "600ms", "700ms", "800ms", "900ms", "1000ms"};
    QTest::newRow("level") << FunList::Level
                           << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    QTest::newRow("timer") << FunList::Timer << timer;
    QTest::newRow("three-way") << FunList::ThreeWay
                               << QStringList{texts[60], texts[101], texts[102]};
    // One extra text comes before the ten steps, giving 11 entries at indexes 0 to 10. This
    // matches a stored noise repeal of 10 loading as 10.
    QTest::newRow("noise time") << FunList::NoiseTime << QStringList{texts[60]} + tenths;
    QTest::newRow("on-off") << FunList::OnOff << QStringList{texts[60], texts[61]};
    QTest::newRow("ptt mode") << FunList::PttMode
                              << QStringList{texts[198], texts[199], texts[200]};
    QTest::newRow("pre-carrier") << FunList::PreCarrier << tenths;
}

void TestFunSettings::listEntries()
{
    QFETCH(FunList, list);
    QFETCH(QStringList, expected);
    LanguageTexts texts;
    QVERIFY(LoadLanguageTexts(AssetsDir() + "/lang.csv", 2, texts));
    QCOMPARE(FunListEntries(list, texts), expected);
}

QTEST_GUILESS_MAIN(TestFunSettings)
#include "test_funsettings.moc"
