// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelRecord.h"
#include "channels/OptionCodec.h"

#include <QTest>

using namespace talvex;

namespace {

// Language texts where text n reads "t<n>".
LanguageTexts NamedTexts()
{
    // Each text is its own index behind a "t", so an expected cell such as "t47" names the
    // language text at index 47 without relying on any real language file.
    LanguageTexts texts;
    for (int i = 0; i < kLanguageTextCount; ++i)
        texts[i] = QStringLiteral("t%1").arg(i);
    return texts;
}

// Built once and shared by every test; tests that need other wording, such as
// sharedOptionWordsKeepTheirColumn, copy it and change the copy.
const LanguageTexts kNamedTexts = NamedTexts();

// A record of band 136 to 174 MHz.
RadioData NamedTextsRecord()
{
    RadioData data;
    // The band limits are what frequency stores clamp to: storeReportsClamp shows 200 stored as
    // 174.00000 and 100 as 136.00000.
    data.BandLow = 136;
    data.BandHigh = 174;
    return data;
}

QByteArray ChannelBytes(const RadioData &data, int channel)
{
    // The optional is dereferenced without a check, so callers pass only channels 1 to 16;
    // channelsOutsideTheRecordsAreRefused shows LocateChannel gives no location for 0, 17, 124 or
    // -1.
    const ChannelLocation at = *LocateChannel(channel);
    // Copies the kChannelSize bytes of the record out of its block's data; for example, channel 4
    // starts 48 bytes into block 1.
    return QByteArray(reinterpret_cast<const char *>(data.Blocks[at.block].data.data()) + at.offset,
                      kChannelSize);
}

void SetChannelBytes(RadioData &data, int channel, const QByteArray &bytes)
{
    const ChannelLocation at = *LocateChannel(channel);
    // Writes as many bytes as the array holds, so every record given here is 16 bytes;
    // QByteArray::fromHex skips the spaces that group the hex strings, so they shift no byte.
    std::copy(bytes.begin(), bytes.end(), data.Blocks[at.block].data.begin() + at.offset);
}

QStringList RowTexts(const RadioData &data, int channel)
{
    QStringList row;
    // Walks the columns from receive frequency up to, not including, kColumnCount, leaving out the
    // channel number column; the tests show this range holds 10 columns.
    for (int column = kColumnRxFreq; column < kColumnCount; ++column)
        row << ChannelCellText(data, kNamedTexts, channel, column);
    return row;
}

quint16 OptionWord(const RadioData &data, int channel)
{
    // Reads the option word through ChannelView, the same path the code under test uses, rather
    // than from raw bytes.
    return ChannelView::Find(data, channel)->Options();
}

void SetOptionWord(RadioData &data, int channel, quint16 word)
{
    const ChannelLocation at = *LocateChannel(channel);
    // The option word sits at byte 12 of the 16-byte record, which is why the hex strings set
    // bytes 12 and 13, such as 4780, apart from the tail 1234.
    data.Blocks[at.block].SetWord(at.offset + 12, word);
}

QByteArray AllBlocks(const RadioData &data)
{
    // Each block adds its two address bytes and then its data, so comparing two results catches a
    // change to either.
    QByteArray bytes;
    for (const MemBlock &block : data.Blocks) {
        bytes += char(block.addrHigh);
        bytes += char(block.addrLow);
        bytes += QByteArray(reinterpret_cast<const char *>(block.data.data()), kBlockDataSize);
    }
    return bytes;
}

QStringList Texts(std::initializer_list<int> indexes)
{
    QStringList texts;
    for (int index : indexes)
        texts << kNamedTexts[index];
    return texts;
}

} // namespace

// Tests of the channel record functions, each on a RadioData built for it; channel numbers are
// 1-based and column numbers come from the kColumn constants.
class TestChannelRecord : public QObject
{
    Q_OBJECT

private slots:
    void location_data();
    void location();
    void channelsOutsideTheRecordsAreRefused_data();
    void channelsOutsideTheRecordsAreRefused();
    void newChannel_data();
    void newChannel();
    void clearChannelKeepsForeignBytes();
    void clearTransmit();
    void storeField_data();
    void storeField();
    void storeOptionColumn_data();
    void storeOptionColumn();
    void storeReportsClamp();
    void unusedChannelShowsWhatIsStored();
    void fillOptionList_data();
    void fillOptionList();
    void optionToText_data();
    void optionToText();
    void textToOption_data();
    void textToOption();
    void sharedOptionWordsKeepTheirColumn();
    void columnTitles();
};

void TestChannelRecord::location_data()
{
    // Each row pairs a 1-based channel with its block and byte offset; four 16-byte records share
    // a block and block 0 holds none, so channel 5 starts block 2 at offset 0 and channel 16 lands
    // in block 4 at offset 48.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");

    QTest::newRow("1") << 1 << 1 << 0;
    QTest::newRow("4") << 4 << 1 << 48;
    QTest::newRow("5") << 5 << 2 << 0;
    QTest::newRow("16") << 16 << 4 << 48;
}

void TestChannelRecord::location()
{
    QFETCH(int, channel);
    QFETCH(int, block);
    QFETCH(int, offset);

    const std::optional<ChannelLocation> at = LocateChannel(channel);
    QVERIFY(at);
    QCOMPARE(at->block, block);
    QCOMPARE(at->offset, offset);
    const RadioData data;
    // Cross-checks the mapping against absolute addresses: records start at 0x0010 and follow
    // every 16 bytes, so channel 16 sits at 0x0010 + 16 * 15 = 0x0100.
    QCOMPARE(data.Blocks[at->block].Address() + at->offset, 0x0010 + 16 * (channel - 1));
}

void TestChannelRecord::channelsOutsideTheRecordsAreRefused_data()
{
    QTest::addColumn<int>("channel");

    // 0 and 17 lie just outside the 16 channels, 124 is a row number the grid can show, and -1
    // covers negative input.
    QTest::newRow("0") << 0;
    QTest::newRow("17") << 17;
    QTest::newRow("grid row 124") << 124;
    QTest::newRow("negative") << -1;
}

void TestChannelRecord::channelsOutsideTheRecordsAreRefused()
{
    QFETCH(int, channel);

    RadioData data = NamedTextsRecord();
    // Snapshot of every block, so the test can prove that none of the calls below wrote anything.
    const QByteArray before = AllBlocks(data);
    QString text = QStringLiteral("145.000");

    QVERIFY(!LocateChannel(channel));
    QVERIFY(!NewChannel(data, channel, text));
    // Every column is tried with enabled set, and each store must report the channel as not in
    // use.
    for (int column = kColumnRxFreq; column < kColumnCount; ++column)
        QVERIFY(!StoreChannelField(data, kNamedTexts, channel, column, text, true));
    ClearChannel(data, channel);
    ClearTransmit(data, channel);
    SetOptionBit(data, channel, 5, 0);
    // The void calls return nothing to check, so the unchanged blocks are the only proof that they
    // refused the channel.
    QCOMPARE(AllBlocks(data), before);
    QVERIFY(!ChannelInUse(data, channel));
    // An invalid channel gets no number in its channel column, unlike an unused valid channel,
    // which still shows one.
    QCOMPARE(ChannelCellText(data, kNamedTexts, channel, kColumnChannel), QString());
}

void TestChannelRecord::newChannel_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // An erased record: both frequencies get the bytes the test pairs with 145.000, both tones
    // become FFFF, which shows as the off text 47, and the option word takes new-channel defaults.
    QTest::newRow("erased") << QByteArray(16, char(0xFF))
                            << QByteArray::fromHex("00005014000050 14FFFFFFFF F7CF FFFF");
    // Bytes 8 to 11 start as 00000000 and end as FFFFFFFF, so the tones are reset; the option word
    // goes from 4780 to 77C0 and the two bytes after it, 1234, survive.
    QTest::newRow("foreign bits kept") << QByteArray::fromHex("FFFFFFFFFFFFFFFF00000000 4780 1234")
                                       << QByteArray::fromHex("0000501400005014FFFFFFFF 77C0 1234");
}

void TestChannelRecord::newChannel()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    RadioData data = NamedTextsRecord();
    SetChannelBytes(data, 7, before);
    QString text = QStringLiteral("145.000");
    // NewChannel rewrites the text it was given into the stored form with five decimals, here
    // 145.000 to 145.00000.
    QVERIFY(NewChannel(data, 7, text));
    QCOMPARE(text, QStringLiteral("145.00000"));
    QCOMPARE(ChannelBytes(data, 7).toHex(), after.toHex());
    // The neighbours still read all FF, so the write stays inside channel 7's 16 bytes.
    QCOMPARE(ChannelBytes(data, 6), QByteArray(16, char(0xFF)));
    QCOMPARE(ChannelBytes(data, 8), QByteArray(16, char(0xFF)));
    // Both tones show text 47, the off text, and the six option columns show their new-channel
    // defaults.
    QCOMPARE(RowTexts(data, 7),
             QStringList({"145.00000", "145.00000"}) + Texts({47, 47, 49, 53, 196, 60, 55, 47}));
}

void TestChannelRecord::clearChannelKeepsForeignBytes()
{
    RadioData data = NamedTextsRecord();
    SetChannelBytes(data, 16, QByteArray::fromHex("00005014000050149E02EC29 4780 1234"));
    QVERIFY(ChannelInUse(data, 16));
    ClearChannel(data, 16);
    // Bytes 0 to 11, the frequencies and tones, are erased; the option word goes from 4780 to 7FF0
    // and the tail 1234 stays.
    QCOMPARE(ChannelBytes(data, 16).toHex(),
             QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFF 7FF0 1234").toHex());
    QVERIFY(!ChannelInUse(data, 16));
    // An unused channel shows all ten cells empty, yet its channel column still shows the number.
    QCOMPARE(RowTexts(data, 16), QStringList(10, QString()));
    QCOMPARE(ChannelCellText(data, kNamedTexts, 16, kColumnChannel), QStringLiteral("16"));
}

void TestChannelRecord::clearTransmit()
{
    RadioData data = NamedTextsRecord();
    SetChannelBytes(data, 2, QByteArray::fromHex("00005014000060149E02EC29 0000 1234"));
    ClearTransmit(data, 2);
    // Only the transmit frequency (bytes 4 to 7) and the transmit tone (bytes 10 and 11) become
    // FF; the receive side and the options keep their bytes.
    QCOMPARE(ChannelBytes(data, 2).toHex(),
             QByteArray::fromHex("00005014FFFFFFFF9E02FFFF 0000 1234").toHex());
    QCOMPARE(ChannelCellText(data, kNamedTexts, 2, kColumnTxFreq), QString());
    // With no transmit frequency, the transmit tone cell of a channel in use still shows text 47
    // rather than empty, while the untouched receive tone bytes 9E02 still read 67.0.
    QCOMPARE(ChannelCellText(data, kNamedTexts, 2, kColumnTxTone), kNamedTexts[47]);
    QCOMPARE(ChannelCellText(data, kNamedTexts, 2, kColumnRxTone), QStringLiteral("67.0"));
}

void TestChannelRecord::storeField_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("after");
    // Each row stores one text into channel 3 and checks the whole record afterwards; inUse is
    // what StoreChannelField returns, false only once the receive frequency is gone.
    QTest::addColumn<bool>("inUse");

    // Channel 3 starts as 145.000 / 146.000 MHz, tones 67.0 and DN754, options 0.
    QTest::newRow("rx snapped") << kColumnRxFreq << "145.0071" << true
                                << QByteArray::fromHex("25065014000060149E02EC2900001234") << true;
    // An empty receive frequency erases bytes 0 to 3, and the channel then counts as unused, so
    // the call returns false.
    QTest::newRow("rx empty erases")
        << kColumnRxFreq << "" << true << QByteArray::fromHex("FFFFFFFF000060149E02EC2900001234")
        << false;
    // enabled does not guard the receive frequency: 150 is stored although enabled is false.
    QTest::newRow("rx ignores enabled")
        << kColumnRxFreq << "150" << false
        << QByteArray::fromHex("00000015000060149E02EC2900001234") << true;
    // A disabled transmit frequency erases bytes 4 to 7 instead of storing 150.
    QTest::newRow("tx disabled") << kColumnTxFreq << "150" << false
                                 << QByteArray::fromHex("00005014FFFFFFFF9E02EC2900001234") << true;
    QTest::newRow("rx tone DCS") << kColumnRxTone << "DI023" << true
                                 << QByteArray::fromHex("0000501400006014 13A8 EC2900001234")
                                 << true;
    // The off text of the language, here t47, stores FFFF, just as a disabled tone does.
    QTest::newRow("tx tone off text")
        << kColumnTxTone << "t47" << true << QByteArray::fromHex("00005014000060149E02FFFF00001234")
        << true;
    QTest::newRow("tx tone disabled")
        << kColumnTxTone << "88.5" << false
        << QByteArray::fromHex("00005014000060149E02FFFF00001234") << true;
    // Column 11 is kColumnCount, as the 13 titles from -1 to kColumnCount in columnTitles show,
    // and 14 lies beyond it; neither changes a byte, and the channel still reports in use.
    QTest::newRow("column 11 stores nothing")
        << 11 << "t50" << true << QByteArray::fromHex("00005014000060149E02EC2900001234") << true;
    QTest::newRow("column 14 stores nothing")
        << 14 << "t50" << true << QByteArray::fromHex("00005014000060149E02EC2900001234") << true;
}

void TestChannelRecord::storeField()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, after);
    QFETCH(bool, inUse);

    RadioData data = NamedTextsRecord();
    SetChannelBytes(data, 3, QByteArray::fromHex("00005014000060149E02EC2900001234"));
    QCOMPARE(StoreChannelField(data, kNamedTexts, 3, column, text, enabled), inUse);
    QCOMPARE(ChannelBytes(data, 3).toHex(), after.toHex());
}

void TestChannelRecord::storeOptionColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("textIndex");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("bit");

    // Three rows per option column: its 1-text must store bit 1, its 0-text bit 0, and a disabled
    // cell stores 1 whatever its text.
    for (const OptionColumn &option : kOptionColumns) {
        const int column = option.column;
        QTest::addRow("%d 1-text", column) << column << option.oneText << true << 1;
        QTest::addRow("%d 0-text", column) << column << option.zeroText << true << 0;
        QTest::addRow("%d disabled", column) << column << option.zeroText << false << 1;
    }
}

void TestChannelRecord::storeOptionColumn()
{
    QFETCH(int, column);
    QFETCH(int, textIndex);
    QFETCH(bool, enabled);
    QFETCH(int, bit);

    // mask is the bit of the word this column owns; storing 1 sets it.
    const quint16 mask = FindOptionColumn(column)->mask;
    const quint16 foreign = 0x8107; // bits that no column owns
    RadioData data = NamedTextsRecord();
    SetChannelBytes(data, 1, QByteArray::fromHex("0000501400005014FFFFFFFF0000FFFF"));
    // The word starts with the column's bit opposite to the expected one, so a store that did
    // nothing fails the comparison below.
    SetOptionWord(data, 1, quint16(foreign | (bit ? 0 : mask)));

    QString text = kNamedTexts[textIndex];
    QVERIFY(StoreChannelField(data, kNamedTexts, 1, column, text, enabled));
    // Only the column's mask may change; the foreign bits 0x8107 must come through as they were.
    QCOMPARE(OptionWord(data, 1), quint16(foreign | (bit ? mask : 0)));
    // Reading the cell back must give the stored text, so storing and showing agree.
    if (enabled)
        QCOMPARE(ChannelCellText(data, kNamedTexts, 1, column), text);
}

void TestChannelRecord::storeReportsClamp()
{
    RadioData data = NamedTextsRecord();
    QString text = QStringLiteral("200");
    bool clamped = false;
    // NewChannel on erased channel 9 with 200 clamps to the band top 174, sets the flag and
    // rewrites the text.
    QVERIFY(NewChannel(data, 9, text, &clamped));
    QVERIFY(clamped);
    QCOMPARE(text, QStringLiteral("174.00000"));
    // NewChannel gave the transmit frequency the same clamped value.
    QCOMPARE(ChannelCellText(data, kNamedTexts, 9, kColumnTxFreq), text);

    text = QStringLiteral("150.5");
    QVERIFY(StoreChannelField(data, kNamedTexts, 9, kColumnTxFreq, text, true, &clamped));
    // The flag was true before this call, so the in-band store must set it back to false, not just
    // leave it.
    QVERIFY(!clamped);
    text = QStringLiteral("100");
    // 100 lies below the band and is stored as its bottom, 136.00000.
    QVERIFY(StoreChannelField(data, kNamedTexts, 9, kColumnTxFreq, text, true, &clamped));
    QVERIFY(clamped);
    QCOMPARE(ChannelCellText(data, kNamedTexts, 9, kColumnTxFreq), QStringLiteral("136.00000"));
}

void TestChannelRecord::unusedChannelShowsWhatIsStored()
{
    RadioData data = NamedTextsRecord();
    // The receive frequency and receive tone are FF, while the transmit frequency and tone hold
    // values.
    SetChannelBytes(data, 12, QByteArray::fromHex("FFFFFFFF00006014FFFFEC2900001234"));
    QVERIFY(!ChannelInUse(data, 12));
    // Without a receive frequency the channel is unused, yet its stored transmit frequency and
    // tone still show; the FFFF receive tone shows empty here, not as text 47, and the option
    // cells are empty.
    QCOMPARE(RowTexts(data, 12),
             QStringList({"", "146.00000", "", "DN754"}) + QStringList(6, QString()));
    QCOMPARE(ChannelCellText(data, kNamedTexts, 12, kColumnChannel), QStringLiteral("12"));
    // kColumnCount lies past the last column and gives empty text.
    QCOMPARE(ChannelCellText(data, kNamedTexts, 12, kColumnCount), QString());
}

void TestChannelRecord::fillOptionList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("items");

    // Types 5 to 11 each list two texts, 10 and 11 the same pair, while types 4 and 12 list none.
    QTest::newRow("5") << 5 << QList<int>{50, 49};
    QTest::newRow("6") << 6 << QList<int>{52, 53};
    QTest::newRow("7") << 7 << QList<int>{197, 196};
    QTest::newRow("8") << 8 << QList<int>{61, 60};
    QTest::newRow("9") << 9 << QList<int>{47, 55};
    QTest::newRow("10") << 10 << QList<int>{47, 63};
    QTest::newRow("11") << 11 << QList<int>{47, 63};
    QTest::newRow("4") << 4 << QList<int>{};
    QTest::newRow("12") << 12 << QList<int>{};
}

void TestChannelRecord::fillOptionList()
{
    QFETCH(int, type);
    QFETCH(QList<int>, items);

    const RadioData data = NamedTextsRecord();
    QStringList expected;
    for (int index : items)
        expected << kNamedTexts[index];
    QCOMPARE(FillOptionList(type, kNamedTexts), expected);
}

void TestChannelRecord::optionToText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // Unset (0xFF) maps to the second text of each type's FillOptionList pair, e.g. type 9 unset
    // gives t55; the first text comes from value 1 for types 5 and 6 and from 0 for types 7 to 10.
    QTest::newRow("5 unset") << 5 << 0xFF << true << "t49" << true;
    QTest::newRow("5 one") << 5 << 1 << true << "t50" << true;
    QTest::newRow("6 unset") << 6 << 0xFF << true << "t53" << true;
    QTest::newRow("6 one") << 6 << 1 << true << "t52" << true;
    QTest::newRow("7 zero") << 7 << 0 << true << "t197" << true;
    QTest::newRow("7 unset") << 7 << 0xFF << true << "t196" << true;
    QTest::newRow("8 zero") << 8 << 0 << true << "t61" << true;
    QTest::newRow("8 unset") << 8 << 0xFF << true << "t60" << true;
    QTest::newRow("9 zero") << 9 << 0 << true << "t47" << true;
    QTest::newRow("9 unset") << 9 << 0xFF << true << "t55" << true;
    QTest::newRow("10 zero") << 10 << 0 << true << "t47" << true;
    QTest::newRow("10 unset") << 10 << 0xFF << true << "t63" << true;
    // A disabled cell empties the buffer and still succeeds; an unknown type returns false and
    // leaves the buffer untouched, also when disabled.
    QTest::newRow("disabled") << 7 << 1 << false << "" << true;
    QTest::newRow("unknown type") << 11 << 1 << true << "kept" << false;
    QTest::newRow("unknown type disabled") << 4 << 1 << false << "kept" << false;
}

void TestChannelRecord::optionToText()
{
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(bool, ok);

    const RadioData data = NamedTextsRecord();
    // The buffer starts as kept, so the test can see whether OptionToText wrote to it.
    QString buffer = QStringLiteral("kept");
    QCOMPARE(OptionToText(type, value, enabled, kNamedTexts, buffer), ok);
    QCOMPARE(buffer, text);
}

void TestChannelRecord::textToOption_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("bit");

    // Texts are matched beyond the type's own pair: type 5 maps t55 to 1 and t197 to 0, an unknown
    // text gives 0, and a disabled cell gives 1 even for t197.
    QTest::newRow("own 1-text") << 6 << "t52" << true << 1;
    QTest::newRow("own 0-text") << 6 << "t53" << true << 0;
    QTest::newRow("other option's 1-text") << 5 << "t55" << true << 1;
    QTest::newRow("other option's 0-text") << 5 << "t197" << true << 0;
    QTest::newRow("unknown text") << 9 << "ON" << true << 0;
    QTest::newRow("disabled") << 7 << "t197" << false << 1;
    // Type 11 maps t63 to 1, while types 4 and 12 give 0 for t50, type 4 even though it is
    // disabled.
    QTest::newRow("type 11") << 11 << "t63" << true << 1;
    QTest::newRow("type 4") << 4 << "t50" << false << 0;
    QTest::newRow("type 12") << 12 << "t50" << true << 0;
}

void TestChannelRecord::textToOption()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(int, bit);

    const RadioData data = NamedTextsRecord();
    QCOMPARE(TextToOption(type, text, enabled, kNamedTexts), bit);
}

// Language files use the same word for several states; an option's own
// 0-text must still store 0 when another option uses that word as its 1-text.
void TestChannelRecord::sharedOptionWordsKeepTheirColumn()
{
    RadioData data = NamedTextsRecord();
    LanguageTexts texts = kNamedTexts;
    // Texts 47 and 60 now both read OFF, and 61 reads ON.
    texts[47] = texts[60] = QStringLiteral("OFF");
    texts[61] = QStringLiteral("ON");
    // Text 47 is the zero-value text of types 9 and 10, and text 60 belongs to type 8's pair, so
    // the same word OFF gives 0, 0 and 1.
    QCOMPARE(TextToOption(9, QStringLiteral("OFF"), true, texts), 0);
    QCOMPARE(TextToOption(10, QStringLiteral("OFF"), true, texts), 0);
    QCOMPARE(TextToOption(8, QStringLiteral("OFF"), true, texts), 1);

    QString rx = QStringLiteral("145");
    NewChannel(data, 4, rx);
    QString text = texts[47];
    // Storing that word through option column 9 must keep bit 0, and the cell must read OFF again.
    StoreChannelField(data, texts, 4, 9, text, true);
    QCOMPARE(ChannelCellText(data, texts, 4, 9), QStringLiteral("OFF"));
    QCOMPARE(ChannelView::Find(data, 4)->OptionBit(9), 0);
}

void TestChannelRecord::columnTitles()
{
    const RadioData data = NamedTextsRecord();
    QStringList titles;
    // Runs from -1 to kColumnCount inclusive, so both out-of-range ends are checked to give an
    // empty title.
    for (int column = -1; column <= kColumnCount; ++column)
        titles << ChannelColumnTitle(column, kNamedTexts);
    // Column 9's title is the fixed PTT-ID rather than a language text.
    QCOMPARE(titles, QStringList({"", "t42", "t43", "t44", "t45", "t46", "t48", "t51", "t195",
                                  "PTT-ID", "t54", "t64", ""}));
}

// Runs the tests under a core application without a GUI; the moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestChannelRecord)
#include "test_channelrecord.moc"
