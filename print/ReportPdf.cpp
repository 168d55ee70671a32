// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ReportPdf.h"

#include "app/OriginalTexts.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"
#include "print/ReportPages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace talvex {

namespace {

// About what a printer leaves unprinted at the sheet's edges.
constexpr qreal kMarginMm = 10;

} // namespace

// Paints the whole report into an in-memory buffer and passes the bytes to SaveFileContents only
// after PaintReport succeeds, so a report that fails to draw never reaches the file at `path`.
bool WriteReportPdf(const RadioData &data, const LanguageTexts &texts, const QString &path,
                    TalvexError *error)
{
    // The target is checked before any page is drawn, so a path that cannot be saved fails early.
    if (!CheckSaveTarget(path, error))
        return false;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // Scoping the writer ends its use of the buffer before pdf.data() is read below.
        QPdfWriter writer(&pdf);
        // PaintReport measures the printable area inside these margins.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(texts[kTextProgramName]);
        writer.setCreator(QStringLiteral("Talvex"));
        painted = PaintReport(data, texts, writer);
    }
    // A refused sheet or unpaintable device ends here, and nothing is written.
    if (!painted)
        return Fail(
            error,
            QStringLiteral("Cannot save %1: the pages could not be drawn.").arg(ShownPath(path)));
    return SaveFileContents(path, pdf.data(), error);
}

} // namespace talvex
