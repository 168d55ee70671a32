// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"
#include "data/RadioData.h"

#include <QList>
#include <QString>

#include <array>

namespace talvex {

// One line of the report's settings page: a label and the value beside it.
struct SettingsPageEntry
{
    QString label;
    QString value;
};

// The settings page of the report in its two columns, worded from `texts`.
std::array<QList<SettingsPageEntry>, 2> SettingsPageEntries(const RadioData &data,
                                                            const LanguageTexts &texts);

} // namespace talvex
