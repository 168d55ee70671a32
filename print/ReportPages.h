// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace talvex {

// Pages 1 and 2 hold the channel table, page 3 the settings.
constexpr int kReportPageCount = 3;

// Where the report lies on a page, in the device's units.
struct ReportMetrics
{
    int tableWidth = 0;
    int leftMargin = 0;
    int lineHeight = 1;
    int rowsPerPage = 0; // the header row included
};

// The metrics for the printable area of `device`, measured in the 9-point
// body font; every division truncates.
ReportMetrics MeasureReport(const LanguageTexts &texts, const QPaintDevice *device);

// The index, from 0, of the channel in the first row of channel page 1 or 2.
int FirstChannelIndex(const ReportMetrics &metrics, int page);

// A column header as the report prints it: one of 16 or more characters is
// cut to its first 13.
QString ReportHeaderText(const QString &text);

// A column header as it fits its column: one line, or two where a one-line
// title would be smaller than two lines of it, at the largest size that
// fits, never above the table's size.
struct FittedHeader
{
    QStringList lines;
    QFont font;
};

// Fits `text` into a box `width` wide and `height` high, in the units of
// `device`, starting from `font`.
FittedHeader FitReportHeader(const QString &text, const QFont &font, int width, int height,
                             const QPaintDevice *device);

// The page header: "Page 1 of 3" in the language of the texts.
QString ReportPageHeader(const LanguageTexts &texts, int page);

// Draws page 1 to kReportPageCount with a painter active on the device the
// metrics were measured for.
void DrawReportPage(QPainter &painter, const RadioData &data, const LanguageTexts &texts,
                    const ReportMetrics &metrics, int page);

// Pages `first` to `last` on `device`, each on a sheet of its own. False when
// the device cannot be painted on or refuses a new sheet.
bool PaintReport(const RadioData &data, const LanguageTexts &texts, QPagedPaintDevice &device,
                 int first = 1, int last = kReportPageCount);

} // namespace talvex
