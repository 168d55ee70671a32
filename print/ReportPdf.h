// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RadioData.h"

#include <QString>

namespace talvex {

// Writes the report as a PDF file of A4 pages. The file is replaced only
// when the whole report was written; otherwise false, with the reason in
// *error.
bool WriteReportPdf(const RadioData &data, const QString &path, QString *error);

} // namespace talvex
