// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QString>

namespace talvex {

// Writes the report, worded from `texts`, as a PDF file of A4 pages. The
// file is replaced only when the whole report was drawn and saved (see
// SaveFileContents).
bool WriteReportPdf(const RadioData &data, const LanguageTexts &texts, const QString &path,
                    TalvexError *error);

} // namespace talvex
