// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TalvexApp.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "app/SettingsFile.h"
#include "app/SystemPassword.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/DlgRange.h"
#include "gui/dialogs/DlgSetMima.h"
#include "gui/dialogs/LangDlg.h"
#include "gui/dialogs/MsgDlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace talvex::gui {

namespace {

// Starts the program and answers three requests of the main window: About, the language choice and
// the system settings. InitInstance starts the document's session, builds the window with Locate
// as its file finder, sets the icon from the first file of kIconFiles a folder holds, connects the
// window's signals, shows the window and only then reports start-up problems. The dialogs read the
// record through the document, and what they change goes back through its methods, so the windows
// follow its announcements.
const char *const kIconFiles[] = {"app.ico", "app.png"};

} // namespace

// m_folders is declared before m_document, so it is filled first and the session can be built from
// it.
CTalvexApp::CTalvexApp(DataFolders folders, QObject *parent)
    : QObject(parent), m_folders(std::move(folders)), m_document(RadioSession(m_folders))
{
}

CTalvexApp::~CTalvexApp() = default;

QString CTalvexApp::Locate(const QString &fileName) const
{
    return m_folders.Find(fileName).value_or(QString());
}

bool CTalvexApp::InitInstance(const QString &file)
{
    TalvexError error;
    // A failed start does not stop the program: the window is still built, and the error is shown
    // once it is up.
    const bool settingsWritten = m_document.Start({}, &error);
    m_frame = std::make_unique<CMainFrame>(m_document,
                                           [this](const QString &name) { return Locate(name); });
    // The first name found wins; when no folder holds either file, the default icon stays.
    for (const char *name : kIconFiles) {
        const QString icon = Locate(QString::fromLatin1(name));
        if (!icon.isEmpty()) {
            QApplication::setWindowIcon(QIcon(icon));
            break;
        }
    }
    connect(m_frame.get(), &CMainFrame::AboutRequested, this, &CTalvexApp::OnAbout);
    connect(m_frame.get(), &CMainFrame::LanguageRequested, this, &CTalvexApp::OnLanguage);
    connect(m_frame.get(), &CMainFrame::SystemSettingsRequested, this,
            &CTalvexApp::OnSystemSettings);
    m_frame->show();
    // The boxes come after show() so they open over the window and use its title.
    if (!settingsWritten)
        ShowStartupProblem(kTextSettingsNotWritten, error.message);
    if (!Session().languageFileWarnings.isEmpty())
        ShowStartupProblem(kTextLanguageFileSkipped,
                           Session().languageFileWarnings.join(QLatin1Char('\n')));
    if (!file.isEmpty())
        QTimer::singleShot(0, m_frame.get(), [this, file] { m_frame->OpenFile(file); });
    return true;
}

void CTalvexApp::ShowStartupProblem(int text, const QString &detail)
{
    ShowMessageBox(m_frame.get(), QMessageBox::Warning, m_document.Texts(),
                   {m_frame->windowTitle(), m_document.Texts()[text], detail});
}

void CTalvexApp::OnAbout()
{
    AboutDlg dialog(m_document.Texts(), m_folders, m_frame.get());
    dialog.exec();
}

void CTalvexApp::OnLanguage()
{
    const RadioSession &session = Session();
    CLangDlg dialog(
        session.texts, session.languageNames, session.language,
        [this](const QString &name) { return Locate(name); }, m_frame.get());
    // A cancelled dialog or the language already in use loads nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Selection() == session.language)
        return;
    // The windows follow the document's announcement of the new texts.
    m_document.LoadLanguage(dialog.Selection());
}

void CTalvexApp::OnSystemSettings()
{
    const RadioData &data = m_document.Data();
    CDlgSetMima dialog(m_document.Texts(), data.SystemPassword, Session().SettingsFile(),
                       m_frame.get());
    if (dialog.exec() == QDialog::Accepted) {
        // The range dialog opens only when the entry matches the system password; a wrong entry
        // gets a message instead.
        if (!AcceptsSystemPassword(dialog.SystemPassword(), dialog.Entry())) {
            const LanguageTexts &texts = m_document.Texts();
            CMsgDlg::Show(m_frame.get(), texts[kTextProgramName], texts[kTextOk],
                          texts[kTextWrongSystemPassword]);
        } else {
            CDlgRange range(m_document.Texts(), Session().RangeFile(), m_frame.get());
            if (range.exec() == QDialog::Accepted)
                m_frame->ApplyUserRange();
        }
    }
    // This runs on every path, so whatever password the dialog ends with is handed to the
    // document, which treats it as no undo step.
    m_document.SetSystemPassword(dialog.SystemPassword());
}

} // namespace talvex::gui
