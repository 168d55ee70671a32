// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "data/PrintableText.h"

namespace talvex::cli {

namespace {

const QString kLangOption = QStringLiteral("lang");

QString LanguageFileMissing(const RadioSession &session)
{
    // With no skipped files the name was found nowhere. With warnings, files were found but none
    // held the table, so the two cases get different wording.
    const QString missing = session.languageFileWarnings.isEmpty()
                                ? QStringLiteral("%1 was found in none of: %2")
                                : QStringLiteral("no %1 that holds the language table is in: %2");
    return missing.arg(QString::fromLatin1(kLanguageFileName), session.Folders().Searched());
}

QString LanguageColumns(const RadioSession &session)
{
    QStringList columns;
    // Lists each column as index and name, e.g. names English and Deutsch give "0 English, 1
    // Deutsch". The names come from a file, so their control characters are escaped.
    for (int column = 0; column < session.languageNames.size(); ++column)
        columns.append(
            QStringLiteral("%1 %2").arg(column).arg(EscapeControls(session.languageNames[column])));
    return columns.isEmpty() ? QStringLiteral("none") : columns.join(QStringLiteral(", "));
}

// The language column of --lang, or the settings file's one without it.
bool ChooseLanguage(const CommandLine &arguments, RadioSession &session, QString *problem)
{
    // Skipped language files are warned about on every Shown run, whether or not --lang is given.
    for (const QString &warning : session.languageFileWarnings)
        Report(kExitOk, QStringLiteral("warning: %1").arg(warning));
    if (arguments.Has(kLangOption) && session.LanguageFile().isEmpty()) {
        *problem = QStringLiteral("--lang: %1").arg(LanguageFileMissing(session));
        return false;
    }
    int column = 0;
    // Without --lang the column stays session.language, so the test below skips the reload. E.g.
    // --lang 4 on a file with columns 0-2 fails LoadLanguage, and the message names the three
    // columns.
    if (!WholeNumber(arguments, kLangOption, session.language, column, problem))
        return false;
    if (column != session.language && !session.LoadLanguage(column)) {
        *problem = QStringLiteral("%1 has no language column %2; it has %3")
                       .arg(ShownPath(session.LanguageFile()))
                       .arg(column)
                       .arg(LanguageColumns(session));
        return false;
    }
    return true;
}

} // namespace

RadioSession StartedSession()
{
    RadioSession session = RadioSession::ForProgram();
    RadioSession::StartupOptions options;
    options.writeSettings = false;
    // writeSettings false keeps start-up from writing the settings files it reads.
    session.Start(options, nullptr);
    return session;
}

std::optional<RadioSession> OpenRecord(const CommandLine &arguments, const QString &path,
                                       RecordUse use, QString *problem)
{
    RadioSession session = StartedSession();
    if (use == RecordUse::Shown && !ChooseLanguage(arguments, session, problem))
        return std::nullopt;
    TalvexError error;
    const bool opened = use == RecordUse::Written ? session.OpenData(path, &error)
                                                  : OpenDataFile(path, session.data, &error);
    if (!opened) {
        *problem = error.message;
        return std::nullopt;
    }
    if (use == RecordUse::Shown && session.LanguageFile().isEmpty())
        Report(kExitOk, QStringLiteral("warning: %1, so the tables have no titles")
                            .arg(LanguageFileMissing(session)));
    return session;
}

} // namespace talvex::cli
