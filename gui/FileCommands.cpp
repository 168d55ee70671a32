#include "gui/FileCommands.h"

#include "data/DataFile.h"
#include "data/PrintableText.h"
#include "frame/ImageDiff.h"
#include "gui/CurrentDirectoryKeeper.h"
#include "gui/MainFrame.h"
#include "gui/dialogs/CompareDlg.h"
#include "gui/dialogs/DialogParts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace talvex::gui {

namespace {

constexpr int kTextNewDataQuestion = 74;
constexpr int kTextConfirmCaption = 87;

const QString kDataExtension = QStringLiteral(".tw");

} // namespace

QString CFileCommands::WithDataExtension(const QString &path)
{
    return path.contains(kDataExtension, Qt::CaseSensitive) ? path : path + kDataExtension;
}

void CFileCommands::New()
{
    RadioData &data = m_frame.Session().data;
    QMessageBox box(QMessageBox::Warning, data.Text(kTextConfirmCaption),
                    data.Text(kTextNewDataQuestion), QMessageBox::Ok | QMessageBox::Cancel,
                    &m_frame);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        return;
    m_frame.Session().NewData();
    m_frame.RefreshEditors(int(TransferMode::Read));
}

void CFileCommands::Open()
{
    const QString path = AskPath(false);
    if (!path.isEmpty())
        OpenFile(path);
}

void CFileCommands::Save()
{
    const QString path = AskPath(true);
    if (!path.isEmpty())
        SaveFile(WithDataExtension(path));
}

bool CFileCommands::OpenFile(const QString &path)
{
    TalvexError error;
    if (!m_frame.Session().OpenData(path, &error)) {
        ShowFileError(kTextFileNotOpened, error.message);
        return false;
    }
    m_frame.Background().viewport()->update();
    m_frame.RefreshEditors(int(TransferMode::Read));
    m_frame.UpdateTitle();
    return true;
}

bool CFileCommands::SaveFile(const QString &path)
{
    TalvexError error;
    if (!m_frame.Session().SaveData(path, m_frame.BandBox().currentIndex(), &error)) {
        ShowFileError(kTextFileNotSaved, error.message);
        return false;
    }
    m_frame.UndoStack().setClean();
    m_frame.Background().viewport()->update();
    return true;
}

void CFileCommands::CompareWithFile()
{
    const QString path =
        AskPath(false, CommandTitle(m_frame.Session().data.Text(kTextCompareWithFile)));
    if (!path.isEmpty())
        CompareWith(path);
}

// The file is read into a copy of the record, as talvex-cli diff does, so
// that the record itself stays as it is.
bool CFileCommands::CompareWith(const QString &path)
{
    m_frame.ReloadChannels();
    const RadioData &data = m_frame.Session().data;
    RadioData file = data;
    TalvexError error;
    if (!OpenDataFile(path, file, &error)) {
        ShowFileError(kTextFileNotOpened, error.message);
        return false;
    }
    const QStringList differences = DescribeDifferences(data, file);
    if (differences.isEmpty()) {
        ShowMessageBox(&m_frame, QMessageBox::Information, data.Texts,
                       CommandTitle(data.Text(kTextCompareWithFile)), data.Text(kTextSameAsFile));
        return true;
    }
    CCompareDlg dialog(data.Texts, EscapeControls(QFileInfo(path).fileName()), differences,
                       &m_frame);
    dialog.exec();
    return true;
}

QString CFileCommands::AskPath(bool save, const QString &title) const
{
    const CurrentDirectoryKeeper keeper;
    QFileDialog dialog(&m_frame, title, QDir::currentPath(), QString::fromLatin1(kFilter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CFileCommands::ShowFileError(int text, const QString &detail) const
{
    QMessageBox box(QMessageBox::Warning, m_frame.windowTitle(), m_frame.Session().data.Text(text),
                    QMessageBox::Ok, &m_frame);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace talvex::gui
