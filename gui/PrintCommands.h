// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QString>

class QPrinter;
class QWidget;

namespace talvex::gui {

// File > Print, Print Preview and Export PDF: the three-page report of the
// record on a printer, in the preview window or in a PDF file.
class PrintCommands
{
public:
    static constexpr char kPdfFilter[] = "PDF Files (*.pdf);;All Files (*.*)";

    // `data`, `texts` and `parent` must outlive the commands.
    PrintCommands(const RadioData &data, const LanguageTexts &texts, QWidget *parent)
        : m_data(data), m_texts(texts), m_parent(parent)
    {
    }

    // Asks for the printer; cancelling prints nothing.
    void Print();
    void Preview();
    // Asks for a file name, then writes the PDF there.
    void ExportPdf();
    // Writes the PDF to `path`; a failure is shown in a message box.
    bool ExportPdfTo(const QString &path);

private:
    void PaintPages(QPrinter *printer, int first, int last);
    QString CommandTitle(int text) const;

    const RadioData &m_data;
    const LanguageTexts &m_texts;
    QWidget *m_parent;
};

} // namespace talvex::gui
