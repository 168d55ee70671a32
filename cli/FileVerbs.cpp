// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/ChannelCsv.h"
#include "channels/ChannelListImport.h"
#include "channels/ChannelRecord.h"
#include "channels/ChirpCsv.h"
#include "cli/TextTable.h"
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "data/FileSave.h"
#include "data/PrintableText.h"
#include "print/SettingsPage.h"

#include <QBuffer>
#include <QTextStream>

#include <optional>

namespace talvex::cli {

namespace {

// Builds a header row of column titles, then one row for each channel from 1 to kChannelCount
// holding the text of every column. FormatTextTable lays the rows out.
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
    // The settings page groups its entries in columns, which are flattened here into one
    // label/value table in column order. Labels are trimmed of surrounding spaces.
    for (const auto &column : SettingsPageEntries(data, texts)) {
        for (const SettingsPageEntry &entry : column)
            rows.append({entry.label.trimmed(), entry.value});
    }
    return FormatTextTable(rows);
}

} // namespace

int RunNew(const QStringList &words)
{
    const QString channels = QStringLiteral("channels");
    CommandLine arguments({ValueOption(kPlanOption), ValueOption(channels)});
    QString problem;
    if (!ParseExactly(words, 1, QStringLiteral("new OUT.tw [--plan NAME [--channels LIST]]"),
                      arguments, &problem))
        return Report(kExitUsage, problem);
    // --channels is refused unless --plan is also given, even before any file is touched.
    if (arguments.Has(channels) && !arguments.Has(kPlanOption))
        return Report(kExitUsage, QStringLiteral("--channels goes with --plan"));
    // A started session carries the data of a new file, which is saved unchanged when no plan is
    // named.
    RadioSession session = StartedSession();
    // With a plan, NewFromPlan does the rest, including saving, and its status is returned as is.
    if (arguments.Has(kPlanOption))
        return NewFromPlan(arguments, session, arguments.Positional()[0]);
    TalvexError error;
    if (!SaveDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

int RunShow(const QStringList &words)
{
    CommandLine arguments({ValueOption(QStringLiteral("lang"))});
    QString problem;
    if (!ParseExactly(words, 1, QStringLiteral("show FILE.tw [--lang N]"), arguments, &problem))
        return Report(kExitUsage, problem);
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Positional()[0], RecordUse::Shown, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    // The channel table comes first and the settings table after it, separated by a newline.
    QTextStream(stdout) << ChannelTable(session->data, session->texts) << '\n'
                        << SettingsTable(session->data, session->texts);
    return kExitOk;
}

namespace {

const QString kFormatOption = QStringLiteral("format");
const QString kFirstLocationOption = QStringLiteral("first-location");

// The channel list format --format names; none without the option.
bool NamedFormat(const CommandLine &arguments, std::optional<ChannelListFormat> &format,
                 QString *error)
{
    // Without --format, `format` is left empty; export then picks talvex and import passes the
    // empty value on.
    if (!arguments.Has(kFormatOption))
        return true;
    const QString name = arguments.Value(kFormatOption);
    // The names match exactly and are case-sensitive, so "CHIRP" is refused.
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
    CommandLine arguments({ValueOption(kFormatOption), ValueOption(kFirstLocationOption)});
    QString problem;
    std::optional<ChannelListFormat> named;
    int firstLocation = kDefaultFirstLocation;
    // Parsing, the format and the location are checked in order, and the first failure gives the
    // message. An absent --first-location keeps kDefaultFirstLocation.
    if (!ParseExactly(words, 2,
                      QStringLiteral("export FILE.tw OUT.csv [--format talvex|chirp] "
                                     "[--first-location N]"),
                      arguments, &problem) ||
        !NamedFormat(arguments, named, &problem) ||
        !WholeNumber(arguments, kFirstLocationOption, kDefaultFirstLocation, firstLocation,
                     &problem))
        return Report(kExitUsage, problem);
    const ChannelListFormat format = named.value_or(ChannelListFormat::Talvex);
    // Giving --first-location at all is refused unless the format is chirp, even when it repeats
    // the default value.
    if (arguments.Has(kFirstLocationOption) && format != ChannelListFormat::Chirp)
        return Report(kExitUsage, QStringLiteral("--first-location goes with --format chirp"));
    const std::optional<RadioSession> session =
        OpenRecord(arguments, arguments.Positional()[0], RecordUse::Stored, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    // Only the CHIRP export uses the first location number.
    const QString csv = format == ChannelListFormat::Chirp
                            ? ExportChirpCsv(session->data, firstLocation)
                            : ExportChannelsCsv(session->data);
    TalvexError error;
    // The CSV text is saved as UTF-8 bytes.
    if (!SaveFileContents(arguments.Positional()[1], csv.toUtf8(), &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

int RunImport(const QStringList &words)
{
    CommandLine arguments({ValueOption(kFormatOption)});
    QString problem;
    std::optional<ChannelListFormat> named;
    if (!ParseExactly(words, 3,
                      QStringLiteral("import FILE.tw IN.csv OUT.tw [--format talvex|chirp]"),
                      arguments, &problem) ||
        !NamedFormat(arguments, named, &problem))
        return Report(kExitUsage, problem);
    const QStringList &paths = arguments.Positional();
    std::optional<RadioSession> session =
        OpenRecord(arguments, paths[0], RecordUse::Stored, &problem);
    if (!session)
        return Report(kExitUsage, problem);
    TalvexError error;
    // The whole channel list is read into memory first. A read failure is a usage error before
    // anything is parsed.
    std::optional<QByteArray> text = ReadChannelListFile(paths[1], &error);
    if (!text)
        return Report(kExitUsage, error.message);
    // The buffer reads from `text`, which must stay alive while `csv` is read; both live until the
    // end of this function.
    QBuffer csv(&*text);
    csv.open(QIODevice::ReadOnly);
    ImportWarnings warnings;
    // A failed import names the CSV file in front of the importer's message.
    if (!ImportChannelList(csv, named, session->data, session->texts, warnings, &error))
        return Report(kExitUsage, QStringLiteral("%1: %2").arg(ShownPath(paths[1]), error.message));
    // Warnings go to stderr without changing the status, and the result is still saved.
    for (const QString &warning : warnings.Summary())
        Report(kExitOk, QStringLiteral("warning: %1").arg(warning));
    // The imported data goes to the third path; the first file is only read.
    if (!SaveDataFile(paths[2], session->data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

} // namespace talvex::cli
