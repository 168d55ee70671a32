#include "app/LanguageTable.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelRecord.h"
#include "cli/Arguments.h"
#include "cli/TextTable.h"
#include "cli/Verbs.h"
#include "data/DataFile.h"
#include "data/PrintableText.h"
#include "frame/RadioSession.h"
#include "print/SettingsPage.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace talvex::cli {

namespace {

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

bool ReadTextFile(const QString &path, QString &text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open %1: %2").arg(ShownPath(path), file.errorString());
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

bool WriteTextFile(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(ShownPath(path), file.errorString());
        return false;
    }
    return true;
}

QString ChannelTable(const RadioData &data)
{
    QStringList header;
    for (int column = 0; column < kColumnCount; ++column)
        header.append(ChannelColumnTitle(column, data.Texts));
    QList<QStringList> rows = {header};
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        QStringList row;
        for (int column = 0; column < kColumnCount; ++column)
            row.append(ChannelCellText(data, channel, column));
        rows.append(row);
    }
    return FormatTextTable(rows);
}

QString SettingsTable(const RadioData &data)
{
    QList<QStringList> rows;
    for (const auto &column : SettingsPageEntries(data)) {
        for (const SettingsPageEntry &entry : column)
            rows.append({entry.label.trimmed(), entry.value});
    }
    return FormatTextTable(rows);
}

QString LanguageFileMissing(const RadioSession &session)
{
    return QStringLiteral("%1 was found in none of: %2")
        .arg(QString::fromLatin1(kLanguageFileName), session.Folders().Searched());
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
    if (!ParseExactly(words, {}, 1, QStringLiteral("new OUT.tw"), arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    TalvexError error;
    if (!SaveDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

int RunShow(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {QStringLiteral("lang")}, 1, QStringLiteral("show FILE.tw [--lang N]"),
                      arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    const bool languageFound = session.Folders().Find(kLanguageFileName).has_value();
    const QString lang = QStringLiteral("lang");
    if (arguments.Has(lang) && !languageFound)
        return Report(kExitUsage, QStringLiteral("--lang: %1").arg(LanguageFileMissing(session)));
    int column = 0;
    if (!arguments.Count(lang, session.language, column, &problem))
        return Report(kExitUsage, problem);
    if (column != session.language && !session.LoadLanguage(column))
        return Report(kExitUsage, QStringLiteral("%1 has no language column %2; it has %3")
                                      .arg(ShownPath(session.FilePath(kLanguageFileName)))
                                      .arg(column)
                                      .arg(LanguageColumns(session)));
    TalvexError error;
    if (!OpenDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    if (!languageFound)
        Report(kExitOk, QStringLiteral("warning: %1, so the tables have no titles")
                            .arg(LanguageFileMissing(session)));
    QTextStream(stdout) << ChannelTable(session.data) << '\n' << SettingsTable(session.data);
    return kExitOk;
}

int RunExport(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {}, 2, QStringLiteral("export FILE.tw OUT.csv"), arguments, &problem))
        return Report(kExitUsage, problem);
    RadioSession session = StartedSession();
    TalvexError error;
    if (!OpenDataFile(arguments.Positional()[0], session.data, &error))
        return Report(kExitUsage, error.message);
    if (!WriteTextFile(arguments.Positional()[1], ExportChannelsCsv(session.data), &problem))
        return Report(kExitUsage, problem);
    return kExitOk;
}

int RunImport(const QStringList &words)
{
    Arguments arguments;
    QString problem;
    if (!ParseExactly(words, {}, 3, QStringLiteral("import FILE.tw IN.csv OUT.tw"), arguments,
                      &problem))
        return Report(kExitUsage, problem);
    const QStringList &paths = arguments.Positional();
    RadioSession session = StartedSession();
    TalvexError error;
    if (!OpenDataFile(paths[0], session.data, &error))
        return Report(kExitUsage, error.message);
    QString csv;
    if (!ReadTextFile(paths[1], csv, &problem))
        return Report(kExitUsage, problem);
    QStringList warnings;
    if (!ImportChannelsCsv(csv, session.data, warnings, &error))
        return Report(kExitUsage, QStringLiteral("%1: %2").arg(ShownPath(paths[1]), error.message));
    for (const QString &warning : warnings)
        Report(kExitOk, QStringLiteral("warning: %1").arg(warning));
    if (!SaveDataFile(paths[2], session.data, &error))
        return Report(kExitUsage, error.message);
    return kExitOk;
}

} // namespace talvex::cli
