// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FileCommands.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "data/DataFile.h"
#include "data/PrintableText.h"
#include "gui/CurrentDirectoryKeeper.h"
#include "gui/dialogs/CompareDlg.h"
#include "gui/dialogs/DialogParts.h"
#include "session/ImageDiff.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace talvex::gui {

void FileCommands::New()
{
    // The open editor is committed first so that IsModified counts the cell being typed before the
    // user is asked.
    m_document.CommitOpenEditors();
    if (!SaveOrDiscardChanges())
        return;
    // This question is asked even after the changes were saved or given up, and Cancel is the
    // default.
    QMessageBox box(QMessageBox::Warning, Text(kTextConfirmCaption), Text(kTextNewDataQuestion),
                    QMessageBox::Ok | QMessageBox::Cancel, &m_window);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        return;
    m_document.NewData();
}

void FileCommands::Open()
{
    m_document.CommitOpenEditors();
    if (!SaveOrDiscardChanges())
        return;
    // An empty path means the dialog was cancelled.
    const QString path = AskPath(false);
    if (!path.isEmpty())
        OpenFile(path);
}

// The dialog adds ".tw" to a bare name and asks before replacing a file;
// a name the ".tw" rule changes further is asked about here.
bool FileCommands::Save()
{
    m_document.CommitOpenEditors();
    const QString chosen = AskPath(true);
    if (chosen.isEmpty())
        return false;
    const QString path = DataFilePathWithExtension(chosen);
    // The dialog only asked about the name it returned; a file under the changed name has to be
    // confirmed here. When the name is unchanged, nothing more is asked.
    if (path != chosen && !ConfirmReplace(path))
        return false;
    return SaveFile(path);
}

bool FileCommands::ConfirmReplace(const QString &path) const
{
    // A name with no file behind it needs no question.
    if (!QFileInfo::exists(path))
        return true;
    QMessageBox box(QMessageBox::Warning, m_window.windowTitle(),
                    Text(kTextReplaceFile).arg(EscapeControls(QFileInfo(path).fileName())),
                    QMessageBox::Yes | QMessageBox::No, &m_window);
    // No is the default, so Enter alone never replaces a file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool FileCommands::SaveOrDiscardChanges()
{
    // Without changes there is nothing to ask, and the caller goes on.
    if (!m_document.IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, m_window.windowTitle(), Text(kTextUnsavedChanges),
                    QMessageBox::NoButton, &m_window);
    QPushButton *save = box.addButton(Text(kTextSaveButton), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(Text(kTextDiscardButton), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(Text(kTextCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape, or closing the box, counts as Cancel, which falls through to false below.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    // Save asks for a name. If that dialog is cancelled or the save fails, the caller is told to
    // keep everything.
    return box.clickedButton() == save && Save();
}

bool FileCommands::OpenFile(const QString &path)
{
    TalvexError error;
    if (!m_document.OpenData(path, &error)) {
        ShowFileError(kTextFileNotOpened, error.message);
        return false;
    }
    return true;
}

bool FileCommands::SaveFile(const QString &path)
{
    TalvexError error;
    // The band box's current index goes into the file with the record.
    if (!m_document.SaveData(path, m_bandBox.currentIndex(), &error)) {
        ShowFileError(kTextFileNotSaved, error.message);
        return false;
    }
    return true;
}

void FileCommands::CompareWithFile()
{
    const QString path = AskPath(false, CommandTitle(Text(kTextCompareWithFile)));
    if (!path.isEmpty())
        CompareWith(path);
}

// The file is read into a copy of the record, as talvex-cli diff does, so
// that the record itself stays as it is.
bool FileCommands::CompareWith(const QString &path)
{
    m_document.CommitOpenEditors();
    const RadioData &data = m_document.Data();
    // The file is read into a copy that starts as the record, so the record itself is never
    // touched by a failed or partial read.
    RadioData file = data;
    TalvexError error;
    if (!OpenDataFile(path, file, &error)) {
        ShowFileError(kTextFileNotOpened, error.message);
        return false;
    }
    // An empty list means no difference was found; it gets a short box instead of the compare
    // dialog.
    const QStringList differences = DescribeDifferences(data, file, m_document.Texts());
    if (differences.isEmpty()) {
        ShowMessageBox(&m_window, QMessageBox::Information, m_document.Texts(),
                       CommandTitle(Text(kTextCompareWithFile)), Text(kTextSameAsFile));
        return true;
    }
    CompareDlg dialog(m_document.Texts(), EscapeControls(QFileInfo(path).fileName()), differences,
                      &m_window);
    dialog.exec();
    return true;
}

QString FileCommands::AskPath(bool save, const QString &title) const
{
    // The keeper puts the current directory back when AskPath returns, on each of its paths.
    const CurrentDirectoryKeeper keeper;
    QFileDialog dialog(&m_window, title, QDir::currentPath(), QString::fromLatin1(kFilter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setDefaultSuffix(kDataFileSuffix);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A cancelled dialog or one with no selection gives an empty string, which every caller takes
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The box gets the window title, the message and the error detail together.
void FileCommands::ShowFileError(int text, const QString &detail) const
{
    ShowMessageBox(&m_window, QMessageBox::Warning, m_document.Texts(),
                   {m_window.windowTitle(), Text(text), detail});
}

} // namespace talvex::gui
