// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RadioDocument.h"

#include <QString>

class QComboBox;
class QWidget;

namespace talvex::gui {

// File > New, Open, Save, Save As and Compare with File: the file dialogs,
// the ".tw" name rule, the question before unsaved changes are given up and
// the messages; the record work is the document's.
class FileCommands
{
public:
    static constexpr char kFilter[] = "tw Files (*.tw);;All Files (*.*)";

    // The band box tells which band's code a saved file holds.
    FileCommands(RadioDocument &document, QWidget &window, const QComboBox &bandBox)
        : m_document(document), m_window(window), m_bandBox(bandBox)
    {
    }

    void New();
    void Open();
    // Save and Save As alike: every save asks for a name. False when
    // nothing was saved.
    bool Save();
    bool OpenFile(const QString &path);
    bool SaveFile(const QString &path);
    // Asks for a data file and shows how it differs from the record.
    void CompareWithFile();
    // False when the file is refused, which is shown as Open shows it.
    bool CompareWith(const QString &path);
    // Before the record is replaced or the program left: unsaved changes
    // are saved or given up as the user says. False: keep everything.
    bool SaveOrDiscardChanges();

private:
    QString AskPath(bool save, const QString &title = {}) const;
    bool ConfirmReplace(const QString &path) const;
    void ShowFileError(int text, const QString &detail) const;
    const QString &Text(int index) const { return m_document.Texts()[index]; }

    RadioDocument &m_document;
    QWidget &m_window;
    const QComboBox &m_bandBox;
};

} // namespace talvex::gui
