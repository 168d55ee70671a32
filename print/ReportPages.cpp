// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ReportPages.h"

#include "channels/ChannelRecord.h"
#include "print/ReportFonts.h"
#include "print/SettingsPage.h"
#include "settings/FunSettings.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace talvex {

namespace {

constexpr int kBodyPoints = 9;
constexpr int kPagePoints = 10;

// Table width: ext(transmit tone title) x 904 / 105 + ext("000000") x 22 / 5.
constexpr int kWidthText = kTextTxTone;
constexpr int kWidthTextScale = 904;
constexpr int kWidthTextDivisor = 105;
constexpr int kWidthDigitsScale = 22;
constexpr int kWidthDigitsDivisor = 5;
const QString kSixDigits = QStringLiteral("000000");
const QString kFourDigits = QStringLiteral("0000");

// Lines of a page outside the table rows: header, rule and table head.
constexpr int kLinesOutsideRows = 7;
constexpr int kHeaderLine = 3;
constexpr int kRuleLine = 4;
constexpr int kFirstRowLine = 6;
// The table frame starts at 4.5 lines, its headers at 4.8 lines.
constexpr int kFrameTopHalfLines = 9;
constexpr int kHeadTenthLines = 48;
constexpr int kFrameBottomExtraLines = 5;
constexpr int kRowNudge = 10;
constexpr int kGapDivisor = 5;

constexpr int kHeaderCutFrom = 16;
constexpr int kHeaderCutTo = 13;
// Column headers shrink in steps of a quarter point; below the smallest
// size a line of them would not be read on paper, so a longer header then
// wraps onto a second line of the header band.
constexpr qreal kHeaderSizeStep = 0.25;
constexpr qreal kSmallestOneLinePoints = 6.0;
constexpr int kBandPadDivisor = 4;

struct ReportColumn
{
    int weight;
    int headerText;
};

// The receive and the transmit tone stand over their own columns, as in the
// channel table.
constexpr std::array<ReportColumn, kColumnCount> kColumns = {{
    {44, kTextChannelColumn},
    {115, kTextRxFreqColumn},
    {115, kTextTxFreqColumn},
    {105, kTextRxTone},
    {105, kTextTxTone},
    {80, kTextBandwidth},
    {80, kTextPower},
    {105, kTextScan},
    {80, kTextPttId},
    {80, kTextBusyLockout},
    {80, kTextScanResume},
}};
constexpr int kWeightSum = 989;
constexpr int WeightSum()
{
    int sum = 0;
    for (const ReportColumn &column : kColumns)
        sum += column.weight;
    return sum;
}
static_assert(WeightSum() == kWeightSum);

// The settings page: line n lies n x (w0 / 18) lower than n lines, and the
// second column starts 2 x ext(pre-carrier label) + 8 x w0 to the right.
constexpr int kSettingsFirstLine = 3;
constexpr int kSettingsLineOffset = 4;
constexpr int kSettingsSpreadDivisor = 18;
constexpr int kSecondColumnLabels = 2;
constexpr int kSecondColumnDigitWidths = 8;

const QString kBlankCell = QStringLiteral(" ");

// Draws one page with the painter's font as it finds it; fonts are chosen
// per part.
class PageDrawer
{
public:
    PageDrawer(QPainter &painter, const RadioData &data, const LanguageTexts &texts,
               const ReportMetrics &metrics)
        : m_painter(painter), m_data(data), m_texts(texts), m_metrics(metrics)
    {
    }

    void ChannelPage(int page);
    void SettingsPage();
    void Header(int page);

private:
    std::array<int, kColumnCount + 1> ColumnStarts() const;
    void Frame(const std::array<int, kColumnCount + 1> &starts, int gap);
    void ColumnHeader(const std::array<int, kColumnCount + 1> &starts, int column, int gap);
    void SettingsColumn(const QList<SettingsPageEntry> &entries, int x, int w0);
    int Width(const QString &text) const { return m_painter.fontMetrics().horizontalAdvance(text); }
    // Text whose top, not baseline, is at y.
    void TextAt(int x, int y, const QString &text);
    void CellTextAt(const std::array<int, kColumnCount + 1> &starts, int column, int gap, int y,
                    const QString &text);

    QPainter &m_painter;
    const RadioData &m_data;
    const LanguageTexts &m_texts;
    const ReportMetrics &m_metrics;
};

std::array<int, kColumnCount + 1> PageDrawer::ColumnStarts() const
{
    std::array<int, kColumnCount + 1> starts{};
    for (int i = 0; i < kColumnCount; ++i)
        starts[i + 1] = starts[i] + kColumns[i].weight * m_metrics.tableWidth / kWeightSum;
    return starts;
}

void PageDrawer::Frame(const std::array<int, kColumnCount + 1> &starts, int gap)
{
    const int left = m_metrics.leftMargin;
    const int top = m_metrics.lineHeight * kFrameTopHalfLines / 2;
    const int bottom =
        (m_metrics.rowsPerPage + kFrameBottomExtraLines) * m_metrics.lineHeight + gap;
    m_painter.drawRect(left, top, m_metrics.tableWidth, bottom - top);
    for (int start : starts)
        m_painter.drawLine(left + start, top, left + start, bottom);
    const int headLine = kFirstRowLine * m_metrics.lineHeight;
    m_painter.drawLine(left, headLine, left + m_metrics.tableWidth, headLine);
}

// A header of one line stands where the table's headers always stood; one
// of two lines uses the whole band between the frame's top and the rule
// under the headers, with a quarter gap off each. A header keeps a gap on
// either side within its column.
void PageDrawer::ColumnHeader(const std::array<int, kColumnCount + 1> &starts, int column, int gap)
{
    const int pad = gap / kBandPadDivisor;
    const int bandTop = m_metrics.lineHeight * kFrameTopHalfLines / 2 + pad;
    const int bandBottom = kFirstRowLine * m_metrics.lineHeight - pad;
    const int width = starts[column + 1] - starts[column] - 2 * gap;
    const FittedHeader header =
        FitReportHeader(ReportHeaderText(m_texts[kColumns[column].headerText]), m_painter.font(),
                        width, bandBottom - bandTop, m_painter.device());
    m_painter.save();
    m_painter.setFont(header.font);
    const int lineHeight = m_painter.fontMetrics().height();
    int y = header.lines.size() == 1 ? m_metrics.lineHeight * kHeadTenthLines / 10 : bandTop;
    for (const QString &line : header.lines) {
        CellTextAt(starts, column, gap, y, line);
        y += lineHeight;
    }
    m_painter.restore();
}

void PageDrawer::ChannelPage(int page)
{
    const int gap = Width(kFourDigits) / kGapDivisor;
    const std::array<int, kColumnCount + 1> starts = ColumnStarts();
    Frame(starts, gap);
    for (int column = 0; column < kColumnCount; ++column)
        ColumnHeader(starts, column, gap);
    const int first = FirstChannelIndex(m_metrics, page);
    for (int row = 0; row < m_metrics.rowsPerPage - 1; ++row) {
        const int index = first + row;
        const int y = (row + kFirstRowLine) * m_metrics.lineHeight + kRowNudge;
        for (int column = 0; column < kColumnCount; ++column) {
            const QString text = index < kChannelCount
                                     ? ChannelCellText(m_data, m_texts, index + 1, column)
                                     : kBlankCell;
            CellTextAt(starts, column, gap, y, text);
        }
    }
}

void PageDrawer::SettingsPage()
{
    const int w0 = Width(kFourDigits);
    const std::array<QList<SettingsPageEntry>, 2> columns = SettingsPageEntries(m_data, m_texts);
    const int secondX = m_metrics.leftMargin +
                        kSecondColumnLabels * Width(m_texts[kTextPreCarrierLabel]) +
                        kSecondColumnDigitWidths * w0;
    SettingsColumn(columns[0], m_metrics.leftMargin, w0);
    SettingsColumn(columns[1], secondX, w0);
}

// One column of the settings page: labels at x, values after the widest.
void PageDrawer::SettingsColumn(const QList<SettingsPageEntry> &entries, int x, int w0)
{
    int labelWidth = 0;
    for (const SettingsPageEntry &entry : entries)
        labelWidth = std::max(labelWidth, Width(entry.label));
    int line = kSettingsFirstLine;
    for (const SettingsPageEntry &entry : entries) {
        const int y = (line + kSettingsLineOffset) * m_metrics.lineHeight +
                      line * (w0 / kSettingsSpreadDivisor);
        TextAt(x, y, entry.label);
        TextAt(x + labelWidth + w0, y, entry.value);
        ++line;
    }
}

void PageDrawer::Header(int page)
{
    const QString text = ReportPageHeader(m_texts, page);
    const int right = m_metrics.leftMargin + m_metrics.tableWidth;
    TextAt(right - Width(text), kHeaderLine * m_metrics.lineHeight, text);
    const int ruleY = kRuleLine * m_metrics.lineHeight;
    m_painter.drawLine(m_metrics.leftMargin, ruleY, right, ruleY);
}

// A cell's text stays inside its column, so a long word of one language
// never runs over its neighbour's.
void PageDrawer::CellTextAt(const std::array<int, kColumnCount + 1> &starts, int column, int gap,
                            int y, const QString &text)
{
    const int left = m_metrics.leftMargin + starts[column];
    const int width = starts[column + 1] - starts[column];
    m_painter.save();
    m_painter.setClipRect(QRect(left, y - m_metrics.lineHeight, width, 3 * m_metrics.lineHeight),
                          Qt::IntersectClip);
    TextAt(left + gap, y, text);
    m_painter.restore();
}

void PageDrawer::TextAt(int x, int y, const QString &text)
{
    m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), text);
}

} // namespace

ReportMetrics MeasureReport(const LanguageTexts &texts, const QPaintDevice *device)
{
    const QFontMetrics body(ReportFixedFont(kBodyPoints), device);
    ReportMetrics metrics;
    metrics.lineHeight = std::max(1, body.height() + body.leading());
    metrics.tableWidth =
        body.horizontalAdvance(texts[kWidthText]) * kWidthTextScale / kWidthTextDivisor +
        body.horizontalAdvance(kSixDigits) * kWidthDigitsScale / kWidthDigitsDivisor;
    metrics.leftMargin = (device->width() - metrics.tableWidth) / 2;
    // A page too short for the header and a row holds no rows.
    metrics.rowsPerPage = std::max(0, (device->height() - kLinesOutsideRows * metrics.lineHeight) /
                                          metrics.lineHeight);
    return metrics;
}

int FirstChannelIndex(const ReportMetrics &metrics, int page)
{
    return (page - 1) * (metrics.rowsPerPage - 1);
}

namespace {

// The header text cut at `at` into two lines: at a space, which is dropped,
// or between two Chinese characters.
std::optional<QStringList> SplitHeader(const QString &text, qsizetype at)
{
    if (text.at(at) == u' ')
        return QStringList{text.left(at).trimmed(), text.mid(at + 1).trimmed()};
    if (text.at(at - 1).script() == QChar::Script_Han && text.at(at).script() == QChar::Script_Han)
        return QStringList{text.left(at), text.mid(at)};
    return std::nullopt;
}

// The largest size from `font`'s down, in quarter points, at which every
// line fits the box; 0 when none does. A single line only has to fit the
// width: the band was made for one line of the table's size.
qreal LargestFittingSize(const QStringList &lines, QFont font, qreal width, qreal height,
                         const QPaintDevice *device)
{
    for (qreal points = font.pointSizeF(); points >= kHeaderSizeStep; points -= kHeaderSizeStep) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font, device);
        qreal widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= width && (lines.size() == 1 || metrics.height() * lines.size() <= height))
            return points;
    }
    return 0;
}

} // namespace

FittedHeader FitReportHeader(const QString &text, const QFont &font, int width, int height,
                             const QPaintDevice *device)
{
    FittedHeader fitted{{text}, font};
    qreal best = LargestFittingSize(fitted.lines, font, width, height, device);
    if (best < kSmallestOneLinePoints) {
        for (qsizetype at = 1; at < text.size(); ++at) {
            const std::optional<QStringList> lines = SplitHeader(text, at);
            if (!lines || lines->contains(QString()))
                continue;
            const qreal points = LargestFittingSize(*lines, font, width, height, device);
            if (points > best) {
                best = points;
                fitted.lines = *lines;
            }
        }
    }
    // Not even a quarter point fits: the smallest size, clipped by its column.
    fitted.font.setPointSizeF(std::max(best, kHeaderSizeStep));
    return fitted;
}

QString ReportPageHeader(const LanguageTexts &texts, int page)
{
    return texts[kTextReportPageHeader].arg(page).arg(kReportPageCount);
}

QString ReportHeaderText(const QString &text)
{
    return text.size() >= kHeaderCutFrom ? text.left(kHeaderCutTo) : text;
}

void DrawReportPage(QPainter &painter, const RadioData &data, const LanguageTexts &texts,
                    const ReportMetrics &metrics, int page)
{
    PageDrawer drawer(painter, data, texts, metrics);
    painter.save();
    painter.setFont(ReportSongFont(kPagePoints));
    if (page == kReportPageCount)
        drawer.SettingsPage();
    else
        drawer.ChannelPage(page);
    painter.setFont(ReportFixedFont(kPagePoints));
    drawer.Header(page);
    painter.restore();
}

bool PaintReport(const RadioData &data, const LanguageTexts &texts, QPagedPaintDevice &device,
                 int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const ReportMetrics metrics = MeasureReport(texts, &device);
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        DrawReportPage(painter, data, texts, metrics, page);
    }
    return painter.end();
}

} // namespace talvex
