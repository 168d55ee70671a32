// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ReportFonts.h"

#include <QStringList>

namespace talvex {

namespace {

// Noto CJK is left out on purpose: in a PDF its text reads back with
// radicals for some characters (页 as ⻚) and loses digits that follow
// Latin letters.
const QStringList kChineseFallbacks = {QStringLiteral("AR PL UMing CN"),
                                       QStringLiteral("AR PL UMing TW"),
                                       QStringLiteral("Droid Sans Fallback")};
const QStringList kFixedFamilies = {QStringLiteral("FixedSys"), QStringLiteral("DejaVu Sans Mono"),
                                    QStringLiteral("Noto Sans Mono"),
                                    QStringLiteral("Liberation Mono")};
const QStringList kSongFamilies = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                   QStringLiteral("NSimSun")};

QFont NewFont(const QStringList &families, QFont::StyleHint hint, int points)
{
    QFont font;
    font.setFamilies(families + kChineseFallbacks);
    font.setStyleHint(hint);
    font.setPointSize(points);
    return font;
}

} // namespace

QFont ReportFixedFont(int points)
{
    return NewFont(kFixedFamilies, QFont::TypeWriter, points);
}

QFont ReportSongFont(int points)
{
    return NewFont(kSongFamilies, QFont::Serif, points);
}

} // namespace talvex
