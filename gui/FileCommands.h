#pragma once

#include <QString>

class QWidget;

namespace talvex::gui {

class CMainFrame;

// File > New, Open, Save, Save As and Compare with File: the file dialogs,
// the ".tw" name rule and the messages; the record work is the session's.
class CFileCommands
{
public:
    static constexpr char kFilter[] = "tw Files (*.tw);;All Files (*.*)";

    explicit CFileCommands(CMainFrame &frame) : m_frame(frame) {}

    void New();
    void Open();
    // Save and Save As alike: every save asks for a name.
    void Save();
    bool OpenFile(const QString &path);
    bool SaveFile(const QString &path);
    // Asks for a data file and shows how it differs from the record.
    void CompareWithFile();
    // False when the file is refused, which is shown as Open shows it.
    bool CompareWith(const QString &path);

    // A name without ".tw" anywhere in it gets ".tw" appended.
    static QString WithDataExtension(const QString &path);

private:
    QString AskPath(bool save, const QString &title = {}) const;
    void ShowFileError(int text, const QString &detail) const;

    CMainFrame &m_frame;
};

} // namespace talvex::gui
