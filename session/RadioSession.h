// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DataFolders.h"
#include "app/LanguageTexts.h"
#include "app/SettingsFile.h"
#include "channels/BandTable.h"
#include "data/RadioData.h"
#include "data/TalvexError.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace talvex {

// The record and what the main window keeps beside it, with the steps the
// window takes on them: start-up, new data, opening and saving data files,
// deriving the band after a read. The desktop program and the command-line
// tool both work through it.
class RadioSession
{
public:
    struct StartupOptions
    {
        // Create or repair "sys.ini" when it is missing or incomplete.
        bool writeSettings = true;
        QLocale locale = QLocale::system();
    };

    // The session of a program: see DataFolders::ForProgram.
    static RadioSession ForProgram();
    // The files are looked for in `folders`.
    explicit RadioSession(DataFolders folders);
    // All three files in `directory`, found there or not.
    explicit RadioSession(const QString &directory);

    // Reads the settings file and the language table. False (with the error)
    // only when a settings file that had to be written could not be.
    bool Start(const StartupOptions &options, TalvexError *error);
    // Loads another language column; false when the table has no such column.
    bool LoadLanguage(int column);
    // The window's band box at start-up: band 0 of the variant's list.
    BandLimits ApplyFirstListBand();
    // The band stored in the record's settings block, or 136-520 MHz when
    // none is; the band words follow a stored band.
    BandLimits ShowBandOfData();
    void NewData();
    // File > Open: loads, puts the band limits into the settings block and
    // the band words, and derives the band again.
    bool OpenData(const QString &path, TalvexError *error);
    // File > Save: stores the band code of the selected band box entry, then
    // saves.
    bool SaveData(const QString &path, int bandIndex, TalvexError *error);
    // Before a write, after the password check: the band words go into the
    // record's settings block.
    void PutBandWordsIntoRecord();
    // After the range dialog: the selected user range becomes the band and
    // the band words, and `text` its band box text. False, with nothing
    // changed, when the range file holds no range.
    bool ApplyUserRange(QString &text);
    // On leaving the program. Makes the settings folder when it is missing.
    bool WriteSettings(TalvexError *error) const;

    // "sys.ini" and "inf.cfg" in the settings folder.
    QString SettingsFile() const;
    // The first "lang.csv" of the folders that holds the language table;
    // empty when none does. Chosen at start-up.
    const QString &LanguageFile() const { return m_languageFile; }
    QString RangeFile() const;
    const DataFolders &Folders() const { return m_folders; }

    RadioData data;
    BandWords bandWords;
    QByteArray savedPassword; // the radio login password last accepted
    int language = 0;
    QStringList languageNames;
    LanguageTexts texts; // the language column in use
    // Each "lang.csv" that start-up skipped and why, to be shown once.
    QStringList languageFileWarnings;
    WriteSafetyChoice writeSafety; // the Programming menu's check items

private:
    void ChooseLanguageFile();

    DataFolders m_folders;
    QString m_languageFile;
};

} // namespace talvex
