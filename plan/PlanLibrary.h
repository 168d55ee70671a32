// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DataFolders.h"
#include "plan/ChannelPlan.h"

#include <QList>
#include <QStringList>

namespace talvex {

// The folder of plan files inside each folder searched, and their ending.
inline constexpr char kPlanFolderName[] = "plans";
inline constexpr char kPlanFileSuffix[] = "csv";
// The plan the user transmits under, beside "sys.ini" and apart from it, so
// that the settings file keeps its lines: one line "Plan=NAME".
inline constexpr char kPlanChoiceFileName[] = "plan.ini";

// The channel plans the programs know: every "plans/*.csv" of the current
// folder, then of the settings folder (where a dealer adds the plan of a
// customer's licence), then of the program's data folder. A plan's name
// found earlier hides the same name later, as a "lang.csv" in the current
// folder hides the data folder's.
class PlanLibrary
{
public:
    explicit PlanLibrary(const DataFolders &folders);
    // The plans of these folders, searched in this order.
    explicit PlanLibrary(QStringList folders);

    const QList<ChannelPlan> &Plans() const { return m_plans; }
    // "path: why" for each file that could not be read.
    const QStringList &Problems() const { return m_problems; }
    // The folders searched, for a message.
    QString Searched() const;

    // The plan of this name, or of this file name without ".csv", without
    // regard to case; nullptr when none.
    const ChannelPlan *Find(const QString &name) const;
    // Find, or an error that names the plans there are (and the files that
    // could not be read, which may be the one meant).
    bool Load(const QString &name, ChannelPlan &plan, TalvexError *error) const;

private:
    void ReadFolder(const QString &folder);

    QStringList m_folders;
    QList<ChannelPlan> m_plans;
    QStringList m_problems;
};

// The remembered plan's name; empty when none is chosen (or the file is
// missing).
QString ReadPlanChoice(const QString &path);
// Remembers the plan (empty: none), replacing the file whole.
bool WritePlanChoice(const QString &path, const QString &name, TalvexError *error);

} // namespace talvex
