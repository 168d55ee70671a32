// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChannelListCommands.h"

#include "app/AddedTexts.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelListImport.h"
#include "channels/ChannelTableEdit.h"
#include "data/FileSave.h"
#include "gui/CurrentDirectoryKeeper.h"
#include "gui/dialogs/DialogParts.h"

#include <QBuffer>
#include <QFileDialog>

namespace talvex::gui {

namespace {

const QString kCsvSuffix = QStringLiteral("csv");
// Lines of the warning summary in the box; the details hold every warning.
constexpr qsizetype kShownWarnings = 10;

} // namespace

void ChannelListCommands::Import()
{
    const CurrentDirectoryKeeper keeper;
    QFileDialog dialog(&m_window, Title(kTextImportChannels), QDir::currentPath(),
                       QString::fromLatin1(kImportFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ImportFrom(dialog.selectedFiles().constFirst());
}

void ChannelListCommands::Export()
{
    QString path;
    ChannelListFormat format = ChannelListFormat::Talvex;
    {
        const CurrentDirectoryKeeper keeper;
        QFileDialog dialog(&m_window, Title(kTextExportChannels), QDir::currentPath());
        dialog.setNameFilters(
            {QString::fromLatin1(kTalvexFilter), QString::fromLatin1(kChirpFilter)});
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kCsvSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().constFirst();
        if (dialog.selectedNameFilter() == QString::fromLatin1(kChirpFilter))
            format = ChannelListFormat::Chirp;
    }
    ExportTo(path, format);
}

bool ChannelListCommands::ImportFrom(const QString &path)
{
    TalvexError error;
    std::optional<QByteArray> text = ReadChannelListFile(path, &error);
    if (!text) {
        ShowProblem(kTextChannelFileNotRead, error.message);
        return false;
    }
    QBuffer file(&*text);
    file.open(QIODevice::ReadOnly);
    return ImportFile(file);
}

// The import works on a copy of the record, which becomes one step to undo
// (as one OK of the batch dialog is) only when the whole file was taken.
bool ChannelListCommands::ImportFile(QIODevice &file)
{
    m_document.CommitOpenEditors();
    RadioData imported = m_document.Data();
    ImportWarnings warnings;
    TalvexError error;
    if (!ImportChannelList(file, std::nullopt, imported, m_document.Texts(), warnings, &error)) {
        ShowProblem(kTextChannelsNotImported, error.message);
        return false;
    }
    const ChannelBytes channels = TakeChannelBytes(imported);
    m_document.Edit(Title(kTextImportChannels),
                    [&channels](RadioData &data) { PutChannelBytes(data, channels); });
    if (!warnings.IsEmpty())
        ShowWarnings(warnings);
    return true;
}

bool ChannelListCommands::ExportTo(const QString &path, ChannelListFormat format)
{
    m_document.CommitOpenEditors();
    const RadioData &data = m_document.Data();
    const QByteArray csv =
        (format == ChannelListFormat::Chirp ? ExportChirpCsv(data) : ExportChannelsCsv(data))
            .toUtf8();
    TalvexError error;
    if (!SaveFileContents(path, csv, &error)) {
        ShowProblem(kTextChannelFileNotWritten, error.message);
        return false;
    }
    return true;
}

QString ChannelListCommands::Title(int text) const
{
    return CommandTitle(m_document.Texts()[text]);
}

// The detail (the line a file fails at) is shown at once, not
// behind a button.
void ChannelListCommands::ShowProblem(int text, const QString &detail) const
{
    ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(),
                   {m_window.windowTitle(), m_document.Texts()[text], detail});
}

// The summary in the box, cut to a height that fits the screen; the full
// list, when it says more, in the box's scrolling details.
void ChannelListCommands::ShowWarnings(const ImportWarnings &warnings) const
{
    const LanguageTexts &texts = m_document.Texts();
    QStringList summary = warnings.Summary();
    const QStringList lines = warnings.Lines();
    if (summary.size() > kShownWarnings) {
        const qsizetype more = summary.size() - kShownWarnings;
        summary.resize(kShownWarnings);
        summary.append(texts[kTextMoreWarnings].arg(more));
    }
    const QString detail = lines != summary ? lines.join(QLatin1Char('\n')) : QString();
    ShowMessageBox(&m_window, QMessageBox::Warning, texts,
                   {m_window.windowTitle(), texts[kTextImportWarnings],
                    summary.join(QLatin1Char('\n')), detail});
}

} // namespace talvex::gui
