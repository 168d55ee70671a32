// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace talvex {

// The report's two faces at a size in points: "FixedSys" for the page
// header and the page metrics, "宋体" for the tables. Where they are
// missing a monospace font and a Song (Ming) font stand in, and Chinese
// characters come from fonts whose text a PDF reader gets back as printed.
QFont ReportFixedFont(int points);
QFont ReportSongFont(int points);

} // namespace talvex
