// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ReportPdf.h"

#include "app/OriginalTexts.h"
#include "print/ReportPages.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace talvex {

namespace {

// About what a printer leaves unprinted at the sheet's edges.
constexpr qreal kMarginMm = 10;

} // namespace

bool WriteReportPdf(const RadioData &data, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(data.Text(kTextProgramName));
        writer.setCreator(QStringLiteral("Talvex"));
        painted = PaintReport(data, writer);
    }
    if (!painted) {
        *error = file.error() != QFileDevice::NoError
                     ? file.errorString()
                     : QStringLiteral("the pages could not be drawn");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace talvex
