// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChirpCsv.h"

#include "channels/ChannelRecord.h"
#include "channels/ChannelTableEdit.h"
#include "channels/DecimalText.h"
#include "channels/FreqCodec.h"
#include "channels/ImportWarnings.h"
#include "channels/ToneCodec.h"
#include "data/PrintableText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace talvex {

namespace {

// The enumerators number CHIRP's 17 columns in file order; they index kColumnNames, the export's
// fields and ColumnPositions, and kChirpColumnCount, being last, is their count.
enum ChirpColumn
{
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kToneMode,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kChirpColumnCount,
};

// The export writes these names as its header line in enum order, and ReadHeader matches them
// without case; kToneMode's header is "Tone", the same text as kModeTone.
const std::array<QString, kChirpColumnCount> kColumnNames = {
    QStringLiteral("Location"),     QStringLiteral("Name"),       QStringLiteral("Frequency"),
    QStringLiteral("Duplex"),       QStringLiteral("Offset"),     QStringLiteral("Tone"),
    QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"),  QStringLiteral("DtcsCode"),
    QStringLiteral("DtcsPolarity"), QStringLiteral("RxDtcsCode"), QStringLiteral("CrossMode"),
    QStringLiteral("Mode"),         QStringLiteral("TStep"),      QStringLiteral("Skip"),
    QStringLiteral("Power"),        QStringLiteral("Comment"),
};
// ReadHeader refuses a header that lacks either column, and RowReader::Read refuses a line too
// short to reach either; any other column that is absent simply reads as empty.
constexpr std::array<ChirpColumn, 2> kRequiredColumns = {kLocation, kFrequency};

// CHIRP's own files end their lines the Windows way.
const QString kLineEnd = QStringLiteral("\r\n");

// The channel table keeps MHz with five decimals (10 Hz), CHIRP writes six.
constexpr int kTableDecimals = 5;
// ChirpMhz gets the sixth decimal by multiplying the five-decimal remainder by 10, so exported
// frequencies always end in 0.
constexpr int kChirpDecimals = 6;

const QString kDuplexPlus = QStringLiteral("+");
const QString kDuplexMinus = QStringLiteral("-");
const QString kDuplexSplit = QStringLiteral("split");
const QString kDuplexOff = QStringLiteral("off");

const QString kModeTone = QStringLiteral("Tone");
const QString kModeTsql = QStringLiteral("TSQL");
const QString kModeDtcs = QStringLiteral("DTCS");
const QString kModeCross = QStringLiteral("Cross");
const QString kCrossArrow = QStringLiteral("->");

// CHIRP refuses a row with any of these empty, even where the tone mode
// does not use them.
const QString kNeutralCtcss = QStringLiteral("88.5");
const QString kNeutralDcs = QStringLiteral("023");
const QString kNeutralPolarity = QStringLiteral("NN");
// "Tone->Tone", written into CrossMode for every row whose tone mode is not Cross.
const QString kNeutralCrossMode = kModeTone + kCrossArrow + kModeTone;

const QChar kNormalPolarity = QLatin1Char('N');
const QChar kReversedPolarity = QLatin1Char('R');
// Codes are padded to three digits on import, so "23" is read as "023".
constexpr int kDcsDigits = 3;

const QString kWide = QStringLiteral("FM");
const QString kNarrow = QStringLiteral("NFM");
const QString kSkipped = QStringLiteral("S");
const QString kPriority = QStringLiteral("P");

const QString kHighPowerText = QStringLiteral("5.0W");
const QString kLowPowerText = QStringLiteral("1.0W");
// A list whose rows all carry one watt value has no higher level to compare
// with; at most this much is then read as low, so that an exported list of
// low-power channels reads back low.
constexpr double kLowWatts = 1.0;

// CHIRP's tuning step: 6.25 kHz for a frequency off the 5 kHz raster.
const QString kStep5 = QStringLiteral("5.00");
const QString kStep625 = QStringLiteral("6.25");
// 500 tens of hertz is 5 kHz; e.g. 146.5125 MHz is 14651250, which leaves 250 over, so that row
// gets the 6.25 step.
constexpr qint64 kStep5TenHz = 500;

// The option columns CHIRP has a column for, with what a 1 bit means.
constexpr int kNarrowColumn = kOptionColumns[0].column;   // narrow band
constexpr int kLowPowerColumn = kOptionColumns[1].column; // low power
constexpr int kScanAddColumn = kOptionColumns[2].column;  // in the scan list

using ColumnPositions = std::array<qsizetype, kChirpColumnCount>;

// Column names, modes and keywords of the file are all compared through here, so "nfm" and "NFM"
// read alike.
bool SameWord(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The MHz text as a whole count of tens of hertz at the table's five decimals, e.g. "146.52" gives
// 14652000, so that frequencies compare and subtract as integers.
qint64 TenHz(const QString &mhz)
{
    return ReadDecimalText(mhz, kTableDecimals).Scaled(kTableDecimals);
}

QString ChirpMhz(qint64 tenHz)
{
    // Whole MHz, then the remainder times 10 (hertz) padded to six digits; a MHz is 100000 tens of
    // hertz, so 14652000 gives "146" and "520000", written as "146.520000".
    return QStringLiteral("%1.%2")
        .arg(tenHz / kTenHzPerMhz)
        .arg(tenHz % kTenHzPerMhz * 10, kChirpDecimals, 10, QLatin1Char('0'));
}

bool IsDcsText(const QString &tone)
{
    // Tone list texts start with "D" for DCS ("DN023", "DI023"); any other non-empty text is a
    // CTCSS frequency such as "88.5", and empty means off.
    return tone.startsWith(QLatin1Char('D'));
}

bool IsCtcssText(const QString &tone)
{
    return !tone.isEmpty() && !IsDcsText(tone);
}

// "DN023" is code 023 with normal polarity, "DI023" the inverted one.
QString DcsNumber(const QString &tone)
{
    return tone.mid(2);
}

QChar PolarityLetter(const QString &tone)
{
    // The list's "I" (inverted) becomes CHIRP's R; a CTCSS or empty side counts as normal, so tx
    // "88.5" with rx "DI023" gives the letters N and R.
    return IsDcsText(tone) && tone[1] == QLatin1Char('I') ? kReversedPolarity : kNormalPolarity;
}

QString CrossSide(const QString &tone)
{
    if (tone.isEmpty())
        return {};
    // One side of CrossMode; an empty tone gives an empty side, so no transmit tone with rx
    // "100.0" writes "->Tone".
    return IsDcsText(tone) ? kModeDtcs : kModeTone;
}

// The tone columns of a row, neutral where the tone mode leaves them unused.
struct ChirpTones
{
    QString mode;
    QString rTone = kNeutralCtcss;
    QString cTone = kNeutralCtcss;
    QString dtcs = kNeutralDcs;
    QString polarity = kNeutralPolarity;
    QString rxDtcs = kNeutralDcs;
    QString cross = kNeutralCrossMode;
};

// Chooses the first mode that fits the pair, in order: none, Tone (CTCSS on transmit only), TSQL
// (the same CTCSS both ways), DTCS (the same DCS code both ways, polarities free), and otherwise
// Cross; RowReader::ReadTones maps each mode back to the same pair.
ChirpTones ExportTones(const QString &tx, const QString &rx)
{
    ChirpTones tones;
    if (tx.isEmpty() && rx.isEmpty())
        return tones;
    if (IsCtcssText(tx) && rx.isEmpty()) {
        tones.mode = kModeTone;
        tones.rTone = tx;
        return tones;
    }
    if (IsCtcssText(tx) && rx == tx) {
        tones.mode = kModeTsql;
        tones.cTone = tx;
        return tones;
    }
    // Set before the DTCS test because DTCS and Cross both carry the polarity; "DN023" with
    // "DI023" becomes DTCS 023 with "NR".
    tones.polarity = QString(PolarityLetter(tx)) + PolarityLetter(rx);
    if (IsDcsText(tx) && IsDcsText(rx) && DcsNumber(tx) == DcsNumber(rx)) {
        tones.mode = kModeDtcs;
        tones.dtcs = DcsNumber(tx);
        return tones;
    }
    // Cross puts the transmit tone in rToneFreq or DtcsCode and the receive tone in cToneFreq or
    // RxDtcsCode, the columns ReadTones reads per side; tx "88.5" with rx "DN023" writes
    // "Tone->DTCS", rToneFreq 88.5 and RxDtcsCode 023.
    tones.mode = kModeCross;
    tones.cross = CrossSide(tx) + kCrossArrow + CrossSide(rx);
    if (IsCtcssText(tx))
        tones.rTone = tx;
    else if (IsDcsText(tx))
        tones.dtcs = DcsNumber(tx);
    if (IsCtcssText(rx))
        tones.cTone = rx;
    else if (IsDcsText(rx))
        tones.rxDtcs = DcsNumber(rx);
    return tones;
}

QStringList ExportRow(const RadioData &data, int channel, int firstLocation)
{
    // ExportChirpCsv calls this only for channels in use.
    const ChannelView view = *ChannelView::Find(data, channel);
    QString rxText;
    QString txText;
    FreqToText(view.RxFreq(), rxText);
    // False when the channel has no transmit frequency; tx then equals rx, so Offset is written as
    // zero and Duplex as "off".
    const bool transmits = FreqToText(view.TxFreq(), txText);
    const qint64 rx = TenHz(rxText);
    const qint64 tx = transmits ? TenHz(txText) : rx;
    // Equal frequencies leave Duplex empty, which ReadTransmit reads back as transmitting on the
    // receive frequency.
    QString duplex;
    if (!transmits)
        duplex = kDuplexOff;
    else if (tx > rx)
        duplex = kDuplexPlus;
    else if (tx < rx)
        duplex = kDuplexMinus;
    const ChirpTones tones =
        ExportTones(ToneToText(view.TxTone(), false, {}), ToneToText(view.RxTone(), false, {}));
    // Either frequency off the 5 kHz raster makes the whole row use 6.25 kHz.
    const bool offRaster = rx % kStep5TenHz != 0 || tx % kStep5TenHz != 0;

    QStringList fields(kChirpColumnCount);
    // Channel 1 with firstLocation 0 is written as Location 0.
    fields[kLocation] = QString::number(channel - 1 + firstLocation);
    fields[kFrequency] = ChirpMhz(rx);
    fields[kDuplex] = duplex;
    // Only the size of the shift; its sign is in Duplex, so rx 146.52 with tx 146.22 writes "-"
    // and "0.300000".
    fields[kOffset] = ChirpMhz(qAbs(tx - rx));
    fields[kToneMode] = tones.mode;
    fields[kRToneFreq] = tones.rTone;
    fields[kCToneFreq] = tones.cTone;
    fields[kDtcsCode] = tones.dtcs;
    fields[kDtcsPolarity] = tones.polarity;
    fields[kRxDtcsCode] = tones.rxDtcs;
    fields[kCrossMode] = tones.cross;
    fields[kMode] = view.OptionBit(kNarrowColumn) ? kNarrow : kWide;
    fields[kTStep] = offRaster ? kStep625 : kStep5;
    // "S" marks a channel outside the scan list; an empty field means it is scanned.
    fields[kSkip] = view.OptionBit(kScanAddColumn) ? QString() : kSkipped;
    fields[kPower] = view.OptionBit(kLowPowerColumn) ? kLowPowerText : kHighPowerText;
    return fields;
}

// One row of the file, read into the texts typed into the channel table.
struct ChirpRow
{
    QString name;   // for messages: "Location 3", or the line without one
    QString rx;     // MHz
    QString tx;     // MHz, empty for none
    QString rxTone; // a tone list text, empty for off
    QString txTone;
    // An int, as SetOptionBit takes it in ApplyRow; 1 only for Mode NFM.
    int narrow = 0;
    bool skipped = false;
    bool lowText = false;        // "Low" or "L"
    std::optional<double> watts; // a watt value such as "5.0W"
    QStringList warnings;        // what the radio cannot hold as the row has it
};

// Reads the fields of one line by header name.
class RowReader
{
public:
    // Keeps references to the header's positions and the line's fields, so it must not outlive
    // either; ImportChirpCsv makes one per line.
    RowReader(const ColumnPositions &positions, const QStringList &fields, int lineNumber)
        : m_positions(positions), m_fields(fields), m_line(lineNumber)
    {
    }

    // Empty for a column the header or the line lacks.
    QString Field(ChirpColumn column) const
    {
        // Position -1, which ReadHeader gives an absent column, and a position past the end of a
        // short line both give empty.
        const qsizetype position = m_positions[column];
        return position >= 0 && position < m_fields.size() ? m_fields[position] : QString();
    }

    // False with an error for a line that cannot be read; `row` stays empty
    // (no receive frequency) for a row without a frequency.
    bool Read(ChirpRow &row, TalvexError *error);

private:
    bool LineError(TalvexError *error, const QString &what) const
    {
        return Fail(error, QStringLiteral("line %1: %2").arg(m_line).arg(what));
    }
    bool ReadTransmit(ChirpRow &row, TalvexError *error) const;
    void ReadTones(ChirpRow &row) const;
    QString Ctcss(ChirpColumn column, ChirpRow &row) const;
    QString Dcs(ChirpColumn column, int polaritySide, ChirpRow &row) const;
    void ReadOptions(ChirpRow &row) const;

    const ColumnPositions &m_positions;
    const QStringList &m_fields;
    int m_line;
};

bool RowReader::Read(ChirpRow &row, TalvexError *error)
{
    // A required column always has a position once ReadHeader accepted the header, so only a short
    // line fails here; with Frequency third, the line "1,Home" has 2 fields and fails.
    for (const ChirpColumn column : kRequiredColumns) {
        if (m_positions[column] >= m_fields.size())
            return LineError(error, QStringLiteral("%1 fields, too few to reach the %2 column")
                                        .arg(m_fields.size())
                                        .arg(kColumnNames[column]));
    }
    // A blank Frequency marks an empty CHIRP memory: row.rx stays empty and ImportChirpCsv drops
    // the row without an error.
    const QString frequency = Field(kFrequency);
    if (frequency.isEmpty())
        return true;
    if (!IsFrequencyNumber(frequency))
        return LineError(
            error, QStringLiteral("the frequency %1 is not a number").arg(QuotedField(frequency)));
    // A row without a Location is named by its line in messages.
    const QString location = Field(kLocation);
    row.name = location.isEmpty() ? QStringLiteral("line %1").arg(m_line)
                                  : QStringLiteral("Location %1").arg(ShownField(location));
    row.rx = frequency;
    if (!ReadTransmit(row, error))
        return false;
    ReadTones(row);
    // Tones and options only add warnings and never fail, so only the frequency and the offset can
    // stop an import.
    ReadOptions(row);
    // Both sides of a DTCS row read the same code.
    row.warnings.removeDuplicates();
    return true;
}

// Sets row.tx from Duplex and Offset: empty is simplex, "+" and "-" shift the receive frequency by
// Offset, "split" takes Offset as the transmit frequency itself, "off" leaves tx empty (no
// transmit), and any other word transmits on receive with a warning.
bool RowReader::ReadTransmit(ChirpRow &row, TalvexError *error) const
{
    const QString duplex = Field(kDuplex);
    const QString offset = Field(kOffset);
    const bool usesOffset = SameWord(duplex, kDuplexPlus) || SameWord(duplex, kDuplexMinus) ||
                            SameWord(duplex, kDuplexSplit);
    // Offset is checked only where it is used, so a simplex or "off" row may carry anything in it.
    if (usesOffset && !IsFrequencyNumber(offset))
        return LineError(error,
                         QStringLiteral("the offset %1 is not a number").arg(QuotedField(offset)));
    if (duplex.isEmpty()) {
        row.tx = row.rx;
    } else if (SameWord(duplex, kDuplexMinus) && TenHz(offset) > TenHz(row.rx)) {
        // Below zero; kept signed so that the warning names the real value.
        row.tx = QLatin1Char('-') + ShiftFreqText(offset, row.rx, true);
    } else if (SameWord(duplex, kDuplexPlus) || SameWord(duplex, kDuplexMinus)) {
        // The receive frequency shifted by Offset, downward for "-".
        row.tx = ShiftFreqText(row.rx, offset, SameWord(duplex, kDuplexMinus));
    } else if (SameWord(duplex, kDuplexSplit)) {
        // With split, an Offset such as "446.00625" is the transmit frequency and not a
        // difference.
        row.tx = offset;
    } else if (!SameWord(duplex, kDuplexOff)) {
        row.tx = row.rx;
        row.warnings.append(QStringLiteral("unknown Duplex %1; transmit on the receive frequency")
                                .arg(QuotedField(duplex)));
    }
    return true;
}

// Reads the same columns ExportTones writes for each mode; an empty mode leaves both tones off.
void RowReader::ReadTones(ChirpRow &row) const
{
    const QString mode = Field(kToneMode);
    if (mode.isEmpty())
        return;
    if (SameWord(mode, kModeTone)) {
        // Tone: CTCSS on transmit only, from rToneFreq; receive stays open.
        row.txTone = Ctcss(kRToneFreq, row);
    } else if (SameWord(mode, kModeTsql)) {
        // TSQL: the cToneFreq tone on both sides.
        row.txTone = Ctcss(kCToneFreq, row);
        row.rxTone = row.txTone;
    } else if (SameWord(mode, kModeDtcs)) {
        // DTCS: one code for both sides, the first polarity letter for transmit and the second for
        // receive.
        row.txTone = Dcs(kDtcsCode, 0, row);
        row.rxTone = Dcs(kDtcsCode, 1, row);
    } else if (SameWord(mode, kModeCross)) {
        const QString cross = Field(kCrossMode);
        // "Tone->DTCS" gives two sides; "Tone->" gives an empty receive side, meaning no tone
        // there; "Tone" alone is one side and is refused.
        const QStringList sides = cross.split(kCrossArrow);
        const auto isSide = [](const QString &side) {
            return side.isEmpty() || SameWord(side, kModeTone) || SameWord(side, kModeDtcs);
        };
        if (sides.size() != 2 || !isSide(sides[0]) || !isSide(sides[1])) {
            row.warnings.append(
                QStringLiteral("unknown CrossMode %1; no tones").arg(QuotedField(cross)));
            return;
        }
        // The transmit side reads rToneFreq or DtcsCode and the receive side cToneFreq or
        // RxDtcsCode, mirroring ExportTones.
        if (SameWord(sides[0], kModeTone))
            row.txTone = Ctcss(kRToneFreq, row);
        else if (SameWord(sides[0], kModeDtcs))
            row.txTone = Dcs(kDtcsCode, 0, row);
        if (SameWord(sides[1], kModeTone))
            row.rxTone = Ctcss(kCToneFreq, row);
        else if (SameWord(sides[1], kModeDtcs))
            row.rxTone = Dcs(kRxDtcsCode, 1, row);
    } else {
        row.warnings.append(
            QStringLiteral("the radio has no tone mode %1; no tones").arg(QuotedField(mode)));
    }
}

// A CTCSS tone of the radio's list, or empty with a warning.
QString RowReader::Ctcss(ChirpColumn column, ChirpRow &row) const
{
    // Whole numbers with at most one significant decimal and any trailing zeros: "88.5", "88.50"
    // and "100" pass, while "88.55" fails rather than being rounded.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9])?0*$"));
    const QString field = Field(column);
    // The field in tenths, rebuilt as the list's text: "88.50" gives 885 and "88.5", "100" gives
    // 1000 and "100.0".
    const qint64 tenths = ReadDecimalText(field, 1).Scaled(1);
    const QString tone = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    // The text must both have the accepted form and name a tone in the radio's list.
    if (number.match(field).hasMatch() && IsToneListText(tone))
        return tone;
    row.warnings.append(QStringLiteral("%1 %2 is no CTCSS tone of the radio; that tone is off")
                            .arg(kColumnNames[column], QuotedField(field)));
    return {};
}

// A DCS code of the radio's list with the polarity of DtcsPolarity's letter
// `polaritySide` (0 transmit, 1 receive), or empty with a warning.
QString RowReader::Dcs(ChirpColumn column, int polaritySide, ChirpRow &row) const
{
    // One to three octal digits, as DCS codes are written.
    static const QRegularExpression code(QStringLiteral("^[0-7]{1,3}$"));
    const QString field = Field(column);
    const QString polarity = Field(kDtcsPolarity).toUpper();
    // A missing letter reads as normal, so "R" alone gives R for transmit and N for receive.
    const QChar letter = polarity.size() > polaritySide ? polarity[polaritySide] : kNormalPolarity;
    if (letter != kNormalPolarity && letter != kReversedPolarity) {
        row.warnings.append(QStringLiteral("unknown DtcsPolarity %1; that tone is off")
                                .arg(QuotedField(Field(kDtcsPolarity))));
        return {};
    }
    // CHIRP's R becomes the list's "I" and the code is zero-padded, so "23" with "NR" gives
    // "DN023" on transmit and "DI023" on receive.
    const QString tone = (letter == kNormalPolarity ? QStringLiteral("DN") : QStringLiteral("DI")) +
                         field.rightJustified(kDcsDigits, QLatin1Char('0'));
    if (code.match(field).hasMatch() && IsToneListText(tone))
        return tone;
    row.warnings.append(QStringLiteral("%1 %2 is no DCS code of the radio; that tone is off")
                            .arg(kColumnNames[column], QuotedField(field)));
    return {};
}

// Mode and Skip are decided per row; Power is only recorded here, as its watts are weighed against
// the whole file in DecidePower.
void RowReader::ReadOptions(ChirpRow &row) const
{
    const QString mode = Field(kMode);
    // Only NFM is narrow; an empty field or FM is wide.
    row.narrow = SameWord(mode, kNarrow) ? 1 : 0;
    if (!mode.isEmpty() && !SameWord(mode, kWide) && !SameWord(mode, kNarrow))
        row.warnings.append(
            QStringLiteral("the radio has no mode %1; stored as wide FM").arg(QuotedField(mode)));
    const QString skip = Field(kSkip);
    row.skipped = SameWord(skip, kSkipped);
    // "P" (priority) is read as scanned without a warning.
    if (!skip.isEmpty() && !row.skipped && !SameWord(skip, kPriority))
        row.warnings.append(
            QStringLiteral("unknown Skip %1; the channel is scanned").arg(QuotedField(skip)));
    // Matches "5.0W", "5 W", "1.5w" or a bare "5"; capture 1 holds just the number.
    static const QRegularExpression watts(QStringLiteral("^([0-9]+(\\.[0-9]*)?) *W?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString power = Field(kPower);
    row.lowText = SameWord(power, QStringLiteral("Low")) || SameWord(power, QStringLiteral("L"));
    const QRegularExpressionMatch match = watts.match(power);
    if (match.hasMatch())
        row.watts = match.captured(1).toDouble();
}

// Low power for "Low"/"L" and for a watt value below the file's highest.
void DecidePower(const std::vector<ChirpRow> &rows, std::vector<bool> &low)
{
    // Watts compare within the file: with rows at 5.0W and 1.0W, the 1.0W rows are low; if every
    // watt row reads 2.0W, lowest equals highest and 2.0 exceeds kLowWatts, so all of them are
    // high.
    std::optional<double> lowest;
    std::optional<double> highest;
    for (const ChirpRow &row : rows) {
        if (!row.watts)
            continue;
        lowest = std::min(lowest.value_or(*row.watts), *row.watts);
        highest = std::max(highest.value_or(*row.watts), *row.watts);
    }
    low.clear();
    for (const ChirpRow &row : rows) {
        // `highest` is set whenever any row has watts, which this row does; a row with neither
        // "Low"/"L" nor a watt value is high.
        const bool lowWatts = row.watts && (*row.watts < *highest ||
                                            (*lowest == *highest && *row.watts <= kLowWatts));
        // One entry per row in row order, matching the index ImportChirpCsv passes to ApplyRow.
        low.push_back(row.lowText || lowWatts);
    }
}

bool ReadHeader(const QStringList &fields, int lineNumber, ColumnPositions &positions,
                TalvexError *error)
{
    // -1 marks a column the header lacks.
    positions.fill(-1);
    // Walks the fields backward so that, for a name given twice, the first position is the one
    // left; names not in kColumnNames are ignored.
    for (qsizetype field = fields.size() - 1; field >= 0; --field) {
        for (int column = 0; column < kChirpColumnCount; ++column) {
            if (SameWord(fields[field], kColumnNames[column]))
                positions[column] = field;
        }
    }
    QStringList missing;
    for (const ChirpColumn column : kRequiredColumns) {
        if (positions[column] < 0)
            missing.append(kColumnNames[column]);
    }
    // "column" or "columns" by count, e.g. "the header lacks the columns Location, Frequency".
    if (!missing.isEmpty())
        return Fail(error, QStringLiteral("line %1: the header lacks the column%2 %3")
                               .arg(lineNumber)
                               .arg(missing.size() > 1 ? QStringLiteral("s") : QString(),
                                    missing.join(QStringLiteral(", "))));
    return true;
}

// Types a text into a cell of the channel table; true when a frequency was
// clamped to the band. A computed frequency the table would refuse (a
// transmit frequency below zero) is clamped instead, and warned about.
bool TypeCell(RadioData &data, const LanguageTexts &texts, int channel, int column, QString text)
{
    // The current cell text and the new one go to ChooseRowEdit, the same choice the table makes
    // for a typed edit.
    RowEditOperation operation =
        ChooseRowEdit(column, ChannelCellText(data, texts, channel, column), text);
    if (operation == RowEditOperation::Refuse)
        operation = RowEditOperation::Store;
    bool clamped = false;
    ApplyRowEdit(data, texts, channel, column, operation, text, &clamped);
    return clamped;
}

// The n-th row with a frequency becomes channel n, so the channel also
// numbers the row for the warnings.
void ApplyRow(RadioData &data, const LanguageTexts &texts, int channel, const ChirpRow &row,
              bool low, ImportWarnings &warnings)
{
    // The row's own warnings come first, under its channel number and name.
    for (const QString &warning : row.warnings)
        warnings.Add(channel, row.name, warning);
    // Types one frequency, then FrequencyStoredWarning compares the typed text with what the cell
    // now shows, given the clamp flag and the band limits, e.g. for a frequency outside the band
    // or between the channel steps.
    const auto typeFrequency = [&](int column, const QString &text, const QString &side) {
        const bool clamped = TypeCell(data, texts, channel, column, text);
        const QString warning =
            FrequencyStoredWarning(side, text, ChannelCellText(data, texts, channel, column),
                                   clamped, data.BandLow, data.BandHigh);
        if (!warning.isEmpty())
            warnings.Add(channel, row.name, warning);
    };
    typeFrequency(kColumnRxFreq, row.rx, QStringLiteral("receive"));
    typeFrequency(kColumnTxFreq, row.tx, QStringLiteral("transmit"));
    // Empty tones are typed as the table's own word for off in the current language, the text its
    // tone cells accept.
    const QString &offText = texts[kTextToneOff];
    TypeCell(data, texts, channel, kColumnRxTone, row.rxTone.isEmpty() ? offText : row.rxTone);
    TypeCell(data, texts, channel, kColumnTxTone, row.txTone.isEmpty() ? offText : row.txTone);
    SetOptionBit(data, channel, kNarrowColumn, row.narrow);
    SetOptionBit(data, channel, kLowPowerColumn, low ? 1 : 0);
    // Scan add is the inverse of Skip "S".
    SetOptionBit(data, channel, kScanAddColumn, row.skipped ? 0 : 1);
}

} // namespace

ChannelListFormat DetectChannelListFormat(CsvReader &reader)
{
    CsvRecord first;
    // Peek leaves the line for the import's header read; it passes no error, so an unreadable file
    // is taken as Talvex here and reports its error on the import's first Next. SplitCsvLine
    // always yields at least one field, so first() exists.
    if (reader.Peek(first, nullptr) && SameWord(first.fields.first(), kColumnNames[kLocation]))
        return ChannelListFormat::Chirp;
    return ChannelListFormat::Talvex;
}

QString ExportChirpCsv(const RadioData &data, int firstLocation)
{
    // The header line, then one row per channel in use, each ended with CR LF.
    QString csv = CsvLine(QStringList(kColumnNames.begin(), kColumnNames.end())) + kLineEnd;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (ChannelInUse(data, channel))
            csv += CsvLine(ExportRow(data, channel, firstLocation)) + kLineEnd;
    }
    return csv;
}

bool ImportChirpCsv(CsvReader &reader, RadioData &data, const LanguageTexts &texts,
                    ImportWarnings &warnings, TalvexError *error)
{
    // Unset until the first record, which is always taken as the header.
    std::optional<ColumnPositions> positions;
    std::vector<ChirpRow> rows;
    bool named = false;
    CsvRecord record;
    // Next is false both at the end and on a failure; Failed() below tells them apart.
    while (reader.Next(record, error)) {
        if (!positions) {
            if (!ReadHeader(record.fields, record.line, positions.emplace(), error))
                return false;
            continue;
        }
        RowReader rowReader(*positions, record.fields, record.line);
        ChirpRow row;
        if (!rowReader.Read(row, error))
            return false;
        // Dropping empty memories means a file with gaps in Location fills channels in file order
        // without gaps.
        if (row.rx.isEmpty())
            continue;
        // Any row with a Name yields one warning for the whole file rather than one per row.
        named = named || !rowReader.Field(kName).isEmpty();
        rows.push_back(std::move(row));
    }
    if (reader.Failed())
        return false;
    if (!positions)
        return Fail(error, QStringLiteral("the file has no header line"));

    std::vector<bool> low;
    DecidePower(rows, low);
    // All edits go to a copy and all warnings to their own list, so data and warnings change
    // together only at the end.
    RadioData staged = data;
    ImportWarnings stagedWarnings;
    if (named)
        stagedWarnings.AddForFile(QStringLiteral("the radio stores no channel names; the names "
                                                 "of the file are left out"));
    // Channels past the last row that are in use are cleared by typing an empty receive frequency.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const size_t index = size_t(channel - 1);
        if (index < rows.size())
            ApplyRow(staged, texts, channel, rows[index], low[index], stagedWarnings);
        else if (ChannelInUse(staged, channel))
            TypeCell(staged, texts, channel, kColumnRxFreq, QString());
    }
    const QString leftOut =
        QStringLiteral("left out: the radio holds %1 channels").arg(kChannelCount);
    // Rows beyond kChannelCount are numbered index + 1, as if the channels went on.
    for (size_t index = kChannelCount; index < rows.size(); ++index)
        stagedWarnings.Add(int(index + 1), rows[index].name, leftOut);
    data = staged;
    warnings.Append(stagedWarnings);
    return true;
}

} // namespace talvex
