// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/RadioSession.h"

#include "app/LanguageTable.h"
#include "app/SettingsFile.h"
#include "channels/UserRangeFile.h"
#include "data/DataFile.h"
#include "data/PrintableText.h"

#include <QDir>

namespace talvex {

namespace {

// What the band box shows when the variant's list gives no band.
constexpr BandLimits kFallbackListBand = {400, 480};
// What the band becomes after a read when the radio stores none.
constexpr BandLimits kUnstoredBand = {136, 520};

} // namespace

RadioSession RadioSession::ForProgram()
{
    return RadioSession(DataFolders::ForProgram());
}

RadioSession::RadioSession(DataFolders folders) : m_folders(std::move(folders))
{
    FillAddedTextFallbacks(texts);
}

RadioSession::RadioSession(const QString &directory) : RadioSession(DataFolders::Only(directory)) {}

QString RadioSession::SettingsFile() const
{
    return m_folders.SettingsPath(QString::fromLatin1(kSettingsFileName));
}

QString RadioSession::RangeFile() const
{
    return m_folders.SettingsPath(QString::fromLatin1(UserRangeFile::kFileName));
}

bool RadioSession::Start(const StartupOptions &options, TalvexError *error)
{
    // The stored settings come first: their language choice feeds the column choice below, and
    // their write safety becomes the menu state.
    const StoredSettings stored = ReadSettingsFile(SettingsFile(), data);
    writeSafety = stored.safety;
    ChooseLanguageFile();
    // With no usable table the names stay empty, so ChooseLanguageColumn is given a count of 0 and
    // LoadLanguage later rejects every column.
    languageNames = m_languageFile.isEmpty() ? QStringList() : ReadLanguageNames(m_languageFile);
    language = ChooseLanguageColumn(stored.language, int(languageNames.size()), options.locale);
    if (!m_languageFile.isEmpty())
        LoadLanguageTexts(m_languageFile, language, texts);
    // A complete settings file needs no write.
    if (stored.IsComplete())
        return true;
    // A missing or incomplete file gets the master system password before it is written, so the
    // new file carries it.
    data.SystemPassword = kMasterSystemPassword;
    // When writeSettings is false, start-up succeeds without touching the file.
    return !options.writeSettings || WriteSettings(error);
}

bool RadioSession::LoadLanguage(int column)
{
    // The names come from the chosen table, so with no table every column fails here and
    // LoadLanguageTexts is never given an empty path.
    if (column < 0 || column >= languageNames.size())
        return false;
    language = column;
    return LoadLanguageTexts(m_languageFile, column, texts);
}

// A broken copy in the current folder must not hide the data folder's.
void RadioSession::ChooseLanguageFile()
{
    m_languageFile.clear();
    languageFileWarnings.clear();
    // Candidates are tried in FindAll's order; the first that holds the table wins and later ones
    // are not examined, while each rejected one before it leaves a warning.
    for (const QString &path : m_folders.FindAll(QString::fromLatin1(kLanguageFileName))) {
        QString problem;
        if (HoldsLanguageTable(path, &problem)) {
            m_languageFile = path;
            return;
        }
        languageFileWarnings.append(
            QStringLiteral("%1 does not hold the language table (%2) and is skipped")
                .arg(ShownPath(path), problem));
    }
}

BandLimits RadioSession::ApplyFirstListBand()
{
    BandLimits band;
    GetListBand(data.Mode, 0, RangeFile(), band);
    // A low limit of 0 means the list gave no band; the 400-480 fallback then serves the record
    // and the band words alike.
    if (band.low == 0)
        band = kFallbackListBand;
    data.BandLow = band.low;
    data.BandHigh = band.high;
    bandWords = {quint16(band.low), quint16(band.high)};
    return band;
}

BandLimits RadioSession::ShowBandOfData()
{
    const MemBlock &settings = data.Blocks[kSettingsBlock];
    const quint16 low = settings.Word(kBandLowByte);
    const quint16 high = settings.Word(kBandHighByte);
    // Either word at kNoBandStored counts as no band: the record shows 136-520 while bandWords
    // keeps its previous value, so a later write sends that instead.
    if (low == kNoBandStored || high == kNoBandStored) {
        data.BandLow = kUnstoredBand.low;
        data.BandHigh = kUnstoredBand.high;
    } else {
        data.BandLow = low;
        data.BandHigh = high;
        bandWords = {low, high};
    }
    return {data.BandLow, data.BandHigh};
}

void RadioSession::NewData()
{
    // The defaults take the current band words; ShowBandOfData then derives the shown band from
    // the settings block they produced.
    data.ResetToDefaults(ResetKind::NewData, bandWords);
    ShowBandOfData();
}

bool RadioSession::OpenData(const QString &path, TalvexError *error)
{
    if (!OpenDataFile(path, data, error))
        return false;
    // The file's band fields become the band words and go into the settings block, so the block
    // agrees with them before the band is derived.
    bandWords = {quint16(data.BandLow), quint16(data.BandHigh)};
    PutBandWordsIntoRecord();
    ShowBandOfData();
    return true;
}

bool RadioSession::SaveData(const QString &path, int bandIndex, TalvexError *error)
{
    // The band code lands in the settings block before saving, so the file carries it; the record
    // keeps it even when the save fails.
    GetBandCode(data.Mode, bandIndex, data.Blocks[kSettingsBlock].data[kBandCodeByte]);
    return SaveDataFile(path, data, error);
}

void RadioSession::PutBandWordsIntoRecord()
{
    MemBlock &settings = data.Blocks[kSettingsBlock];
    settings.SetWord(kBandLowByte, bandWords.low);
    settings.SetWord(kBandHighByte, bandWords.high);
}

bool RadioSession::ApplyUserRange(QString &text)
{
    BandLimits range;
    // Nothing is changed when the range file gives no selected range.
    if (!UserRangeFile(RangeFile()).ReadSelected(range))
        return false;
    data.BandLow = range.low;
    data.BandHigh = range.high;
    bandWords = {quint16(range.low), quint16(range.high)};
    text = UserRangeFile::RangeText(range.low, range.high);
    return true;
}

bool RadioSession::WriteSettings(TalvexError *error) const
{
    const QString folder = m_folders.SettingsFolder();
    if (!QDir().mkpath(folder))
        return Fail(error,
                    QStringLiteral("Cannot create the settings folder %1").arg(ShownPath(folder)));
    return talvex::WriteSettings(SettingsFile(), data.ComPort, language, data.Mode,
                                 data.SystemPassword, error, writeSafety);
}

} // namespace talvex
