// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PrintCommands.h"

#include "app/AddedTexts.h"
#include "app/MenuTexts.h"
#include "gui/CurrentDirectoryKeeper.h"
#include "gui/dialogs/DialogParts.h"
#include "print/ReportPages.h"
#include "print/ReportPdf.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace talvex::gui {

namespace {

// Used as the save dialog's default suffix, so a name typed without an extension gets ".pdf"
// added.
const QString kPdfSuffix = QStringLiteral("pdf");

} // namespace

void PrintCommands::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_parent);
    // This limits the dialog's page range fields to the report's own pages.
    dialog.setMinMax(1, kReportPageCount);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A page range chosen in the dialog is kept to the report's pages.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    // When the printer reports 0 for both ends (no range chosen), the whole report is printed,
    // from 1 to kReportPageCount. A range of 2 to 2 prints only page 2, and a "to" value above the
    // page count is cut down to the last page.
    const int last =
        printer.toPage() > 0 ? std::min(printer.toPage(), kReportPageCount) : kReportPageCount;
    PaintPages(&printer, first, last);
}

void PrintCommands::Preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, m_parent);
    // The title is the menu text with its accelerator mark removed.
    preview.setWindowTitle(CommandTitle(kTextPrintPreview));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter *shown) { PaintPages(shown, 1, kReportPageCount); });
    preview.exec();
}

void PrintCommands::ExportPdf()
{
    QString path;
    {
        // The keeper lives only inside this block, while the file dialog is open, and is gone
        // before the PDF is written.
        const CurrentDirectoryKeeper keeper;
        QFileDialog dialog(m_parent, CommandTitle(kTextExportPdf), QDir::currentPath(),
                           QString::fromLatin1(kPdfFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kPdfSuffix);
        // Cancel, or an accepted dialog with no file selected, writes nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().constFirst();
    }
    ExportPdfTo(path);
}

bool PrintCommands::ExportPdfTo(const QString &path)
{
    TalvexError error;
    // On failure, WriteReportPdf fills `error`, and its message becomes the detail of the warning.
    if (WriteReportPdf(m_data, m_texts, path, &error))
        return true;
    ShowMessageBox(m_parent, QMessageBox::Warning, m_texts, m_texts[kTextProgramName],
                   m_texts[kTextPdfNotWritten], error.message);
    return false;
}

void PrintCommands::PaintPages(QPrinter *printer, int first, int last)
{
    // A failed paint gets a warning without any detail text, since PaintReport reports only
    // success or failure.
    if (PaintReport(m_data, m_texts, *printer, first, last))
        return;
    ShowMessageBox(m_parent, QMessageBox::Warning, m_texts, m_texts[kTextProgramName],
                   m_texts[kTextPrintFailed]);
}

// The menu text without its accelerator mark.
QString PrintCommands::CommandTitle(int text) const
{
    return ToolTipText(m_texts[text]).trimmed();
}

} // namespace talvex::gui
