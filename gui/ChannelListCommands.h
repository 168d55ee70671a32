// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/ChirpCsv.h"
#include "channels/ImportWarnings.h"
#include "gui/RadioDocument.h"

#include <QString>

class QWidget;

namespace talvex::gui {

// File > Import Channels and Export Channels: the channel table as the
// program's own CSV or as a CHIRP channel list. An import is one step to
// undo; a file that cannot be imported changes nothing.
class ChannelListCommands
{
public:
    static constexpr char kTalvexFilter[] = "Talvex CSV (*.csv)";
    static constexpr char kChirpFilter[] = "CHIRP CSV (*.csv)";
    static constexpr char kImportFilter[] = "CSV Files (*.csv);;All Files (*.*)";

    ChannelListCommands(RadioDocument &document, QWidget &window)
        : m_document(document), m_window(window)
    {
    }

    // Asks for a channel list; its header tells the format.
    void Import();
    // Asks for a file name; the chosen filter tells the format.
    void Export();
    bool ImportFrom(const QString &path);
    bool ExportTo(const QString &path, ChannelListFormat format);

private:
    bool ImportFile(QIODevice &file);
    QString Title(int text) const;
    void ShowProblem(int text, const QString &detail) const;
    void ShowWarnings(const ImportWarnings &warnings) const;

    RadioDocument &m_document;
    QWidget &m_window;
};

} // namespace talvex::gui
