// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LanguageTable.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelListImport.h"
#include "channels/ChannelRecord.h"
#include "channels/ChirpCsv.h"
#include "cli/Arguments.h"
#include "cli/TextTable.h"
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"
#include "frame/RadioSession.h"
#include "print/SettingsPage.h"

#include <QBuffer>
#include <QTextStream>

#include <optional>

namespace talvex::cli {

namespace {

QString ChannelTable(const RadioData &data, const LanguageTexts &texts)
{
    QStringList header;
    for (int column = 0; column < kColumnCount; ++column)
        header.append(ChannelColumnTitle(column, texts));
    QList<QStringList> rows = {header};
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        QStringList row;
        for (int column = 0; column < kColumnCount; ++column)
            row.append(ChannelCellText(data, texts, channel, column));
        rows.append(row);
    }
    return FormatTextTable(rows);
}

QString SettingsTable(const RadioData &data, const LanguageTexts &texts)
{
    QList<QStringList> rows;
    for (const auto &column : SettingsPageEntries(data, texts)) {
        for (const SettingsPageEntry &entry : column)
            rows.append({entry.label.trimmed(), entry.value});
    }
    return FormatTextTable(rows);
}

QString LanguageFileMissing(const RadioSession &session)
{
    const QString missing = session.languageFileWarnings.isEmpty()
                                ? QStringLiteral("%1 was found in none of: %2")
                                : QStringLiteral("no %1 that holds the language table is in: %2");
    return missing.arg(QString::fromLatin1(kLanguageFileName), session.Folders().Searched());
}

QString LanguageColumns(const RadioSession &session)
{
    QStringList columns;
    for (int column = 0; column < session.languageNames.size(); ++column)
        columns.append(
            QStringLiteral("%1 %2").arg(column).arg(EscapeControls(session.languageNames[column])));
    return columns.isEmpty() ? QStringLiteral("none") : columns.join(QStringLiteral(", "));
}

} // namespace

bool ParseExactly(const QStringList &words, const QStringList &options, int positional,
                  const QString &usage, Arguments &arguments, QString *error)
{
    if (!arguments.Parse(words, options, error))
        return false;
    if (arguments.Positional().size() != positional) {
        *error = QStringLiteral("usage: talvex-cli %1").arg(usage);
        return false;
    }
    return true;
}

RadioSession StartedSession()
{
    RadioSession session = RadioSession::ForProgram();
    RadioSession::StartupOptions options;
    options.writeSettings = false;
    session.Start(options, nullptr);
    return session;
}

int Report(int status, const QString &message)
{
    QTextStream(stderr) << "talvex-cli: " << message << '\n';
    return status;
}

int RunNew(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    const QString channels = QStringLiteral("channels");
    if (!ParseExactly(words, {kPlanOption, channels}, 1,
                      QStringLiteral("new OUT.tw [--plan NAME [--channels LIST]]"), arguments,
                      &problem))
        return Report(kExitUsage, problem);
    if (arguments.Has(channels) && !arguments.Has(kPlanOption))
        return Report(kExitUsage, QStringLiteral("--channels goes with --plan"));
    RadioSession session = StartedSession();
    if (arguments.Has(kPlanOption))
        return NewFromPlan(arguments, session, arguments.Positional()[0]);
    TalvexError error;
    if (!SaveDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

bool OpenShownRecord(const Arguments &arguments, RadioSession &session, QString *problem)
{
    for (const QString &warning : session.languageFileWarnings)
        Report(kExitOk, QStringLiteral("warning: %1").arg(warning));
    const bool languageFound = !session.LanguageFile().isEmpty();
    const QString lang = QStringLiteral("lang");
    if (arguments.Has(lang) && !languageFound) {
        *problem = QStringLiteral("--lang: %1").arg(LanguageFileMissing(session));
        return false;
    }
    int column = 0;
    if (!arguments.Count(lang, session.language, column, problem))
        return false;
    if (column != session.language && !session.LoadLanguage(column)) {
        *problem = QStringLiteral("%1 has no language column %2; it has %3")
                       .arg(ShownPath(session.LanguageFile()))
                       .arg(column)
                       .arg(LanguageColumns(session));
        return false;
    }
    TalvexError error;
    if (!OpenDataFile(arguments.Positional()[0], session.data, &error)) {
        *problem = error.message;
        return false;
    }
    if (!languageFound)
        Report(kExitOk, QStringLiteral("warning: %1, so the tables have no titles")
                            .arg(LanguageFileMissing(session)));
    return true;
}

int RunShow(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {QStringLiteral("lang")}, 1, QStringLiteral("show FILE.tw [--lang N]"),
                      arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    if (!OpenShownRecord(arguments, session, &problem))
        return Report(kExitUsage, problem);
    QTextStream(stdout) << ChannelTable(session.data, session.texts) << '\n'
                        << SettingsTable(session.data, session.texts);
    return kExitOk;
}

namespace {

const QString kFormatOption = QStringLiteral("format");
const QString kFirstLocationOption = QStringLiteral("first-location");

// The channel list format --format names; none without the option.
bool NamedFormat(const Arguments &arguments, std::optional<ChannelListFormat> &format,
                 QString *error)
{
    if (!arguments.Has(kFormatOption))
        return true;
    const QString name = arguments.Value(kFormatOption);
    if (name == QLatin1String("chirp")) {
        format = ChannelListFormat::Chirp;
    } else if (name == QLatin1String("talvex")) {
        format = ChannelListFormat::Talvex;
    } else {
        *error =
            QStringLiteral("--format is chirp or talvex, not \"%1\"").arg(EscapeControls(name));
        return false;
    }
    return true;
}

} // namespace

int RunExport(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    std::optional<ChannelListFormat> named;
    int firstLocation = kDefaultFirstLocation;
    if (!ParseExactly(words, {kFormatOption, kFirstLocationOption}, 2,
                      QStringLiteral("export FILE.tw OUT.csv [--format talvex|chirp] "
                                     "[--first-location N]"),
                      arguments, &problem) ||
        !NamedFormat(arguments, named, &problem) ||
        !arguments.Count(kFirstLocationOption, kDefaultFirstLocation, firstLocation, &problem))
        return Report(kExitUsage, problem);
    const ChannelListFormat format = named.value_or(ChannelListFormat::Talvex);
    if (arguments.Has(kFirstLocationOption) && format != ChannelListFormat::Chirp)
        return Report(kExitUsage, QStringLiteral("--first-location goes with --format chirp"));
    RadioSession session = StartedSession();
    TalvexError error;
    if (!OpenDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    const QString csv = format == ChannelListFormat::Chirp
                            ? ExportChirpCsv(session.data, firstLocation)
                            : ExportChannelsCsv(session.data);
    if (!SaveFileContents(arguments.Positional()[1], csv.toUtf8(), &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

int RunImport(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    std::optional<ChannelListFormat> named;
    if (!ParseExactly(words, {kFormatOption}, 3,
                      QStringLiteral("import FILE.tw IN.csv OUT.tw [--format talvex|chirp]"),
                      arguments, &problem) ||
        !NamedFormat(arguments, named, &problem))
        return Report(kExitUsage, problem);
    const QStringList &paths = arguments.Positional();
    RadioSession session = StartedSession();
    TalvexError error;
    if (!OpenDataFile(paths[0], session.data, &error))
        return Report(kExitUsage, error.message);
    std::optional<QByteArray> text = ReadChannelListFile(paths[1], &error);
    if (!text)
        return Report(kExitUsage, error.message);
    QBuffer csv(&*text);
    csv.open(QIODevice::ReadOnly);
    ImportWarnings warnings;
    if (!ImportChannelList(csv, named, session.data, session.texts, warnings, &error))
        return Report(kExitUsage, QStringLiteral("%1: %2").arg(ShownPath(paths[1]), error.message));
    for (const QString &warning : warnings.Summary())
        Report(kExitOk, QStringLiteral("warning: %1").arg(warning));
    if (!SaveDataFile(paths[2], session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

} // namespace talvex::cli
