#include "gui/ChannelListCommands.h"

#include "app/AddedTexts.h"
#include "channels/ChannelCsv.h"
#include "channels/ChannelTableEdit.h"
#include "data/PrintableText.h"
#include "gui/CurrentDirectoryKeeper.h"
#include "gui/dialogs/DialogParts.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

namespace talvex::gui {

namespace {

const QString kCsvSuffix = QStringLiteral("csv");

QString FileProblem(const QString &path, const QIODevice &file)
{
    return QStringLiteral("%1: %2").arg(ShownPath(path), file.errorString());
}

} // namespace

void CChannelListCommands::Import()
{
    const CurrentDirectoryKeeper keeper;
    QFileDialog dialog(&m_window, Title(kTextImportChannels), QDir::currentPath(),
                       QString::fromLatin1(kImportFilter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ImportFrom(dialog.selectedFiles().constFirst());
}

void CChannelListCommands::Export()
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

bool CChannelListCommands::ImportFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowProblem(kTextChannelFileNotRead, FileProblem(path, file));
        return false;
    }
    return ImportText(QString::fromUtf8(file.readAll()));
}

// The import works on a copy of the record, which becomes one step to undo
// (as one OK of the batch dialog is) only when the whole file was taken.
bool CChannelListCommands::ImportText(const QString &csv)
{
    m_document.CommitOpenEditors();
    RadioData imported = m_document.Data();
    QStringList warnings;
    TalvexError error;
    const bool taken = DetectChannelListFormat(csv) == ChannelListFormat::Chirp
                           ? ImportChirpCsv(csv, imported, warnings, &error)
                           : ImportChannelsCsv(csv, imported, warnings, &error);
    if (!taken) {
        ShowProblem(kTextChannelsNotImported, error.message);
        return false;
    }
    const ChannelBytes channels = TakeChannelBytes(imported);
    m_document.Edit(Title(kTextImportChannels),
                    [&channels](RadioData &data) { PutChannelBytes(data, channels); });
    if (!warnings.isEmpty())
        ShowProblem(kTextImportWarnings, warnings.join(QLatin1Char('\n')));
    return true;
}

bool CChannelListCommands::ExportTo(const QString &path, ChannelListFormat format)
{
    m_document.CommitOpenEditors();
    const RadioData &data = m_document.Data();
    const QByteArray csv =
        (format == ChannelListFormat::Chirp ? ExportChirpCsv(data) : ExportChannelsCsv(data))
            .toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        ShowProblem(kTextChannelFileNotWritten, FileProblem(path, file));
        return false;
    }
    return true;
}

QString CChannelListCommands::Title(int text) const
{
    return CommandTitle(m_document.Data().Text(text));
}

// The detail (the line a file fails at, the warnings) is shown at once, not
// behind a button.
void CChannelListCommands::ShowProblem(int text, const QString &detail) const
{
    QMessageBox box(QMessageBox::Warning, m_window.windowTitle(), m_document.Data().Text(text),
                    QMessageBox::Ok, &m_window);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace talvex::gui
