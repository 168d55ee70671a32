// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QString>

#include <array>

namespace talvex {

// Command identifiers of the menus, the tool bar and the accelerators.
constexpr int kCmdNew = 57600;
constexpr int kCmdOpen = 57601;
constexpr int kCmdSave = 57603;
constexpr int kCmdSaveAs = 57604;
constexpr int kCmdPrint = 57607;
constexpr int kCmdPrintPreview = 57609;
constexpr int kCmdExportPdf = 32900;
// The safety steps of a write, checked by default.
constexpr int kCmdBackupBeforeWrite = 32910;
constexpr int kCmdVerifyAfterWrite = 32911;
constexpr int kCmdFleetWrite = 32915;
// Settings > Check Cable: why a cable does not talk.
constexpr int kCmdCheckCable = 32916;
// The record against a data file, and channel lists in and out.
constexpr int kCmdCompareWithFile = 32912;
constexpr int kCmdImportChannels = 32913;
constexpr int kCmdExportChannels = 32914;
// Channel plans: a new channel list from a plan, the check, the plan of
// writes.
constexpr int kCmdNewFromPlan = 32920;
constexpr int kCmdCheckAgainstPlan = 32921;
constexpr int kCmdTransmitPlan = 32922;
constexpr int kCmdAbout = 57664;
constexpr int kCmdExit = 57665;
constexpr int kCmdViewToolBar = 59392;
constexpr int kCmdViewStatusBar = 59393;
constexpr int kCmdRead = 32773;
constexpr int kCmdWrite = 32774;
constexpr int kCmdBatchChannels = 32776;
constexpr int kCmdFunctionSettings = 32778;
constexpr int kCmdLanguage = 32779;
constexpr int kCmdComPort = 32792;
constexpr int kCmdBandBox = 32797;
constexpr int kCmdSystemSettings = 32805;
// The edit commands of the channel table.
constexpr int kCmdUndo = 57643;
constexpr int kCmdRedo = 57644;
constexpr int kCmdCopy = 57634;
constexpr int kCmdPaste = 57637;
constexpr int kCmdClearCells = 57632;
// Commands without a handler: the menu shows them disabled, the tool bar
// button 32775 likewise.
constexpr int kCmdClearAllChannels = 32771;
constexpr int kCmdScanSettings = 32782;
constexpr int kCmdKeySettings = 32804;
constexpr int kCmdToolBarSpare = 32775;

// A top-level menu, by its position in the menu bar.
struct MenuTitleText
{
    int position;
    int text; // language text
};

// A menu item or tool bar button, by its command.
struct CommandText
{
    int command;
    int text; // language text
};

inline constexpr std::array<MenuTitleText, 6> kMenuTitleTexts = {{
    {0, kTextFileMenu},
    {1, kTextEditMenu},
    {2, kTextProgramMenu},
    {3, kTextSettingsMenu},
    {4, kTextViewMenu},
    {5, kTextHelp},
}};

inline constexpr std::array<CommandText, 36> kMenuItemTexts = {{
    {kCmdNew, kTextNewCommand},
    {kCmdOpen, kTextOpenCommand},
    {kCmdSave, kTextSaveCommand},
    {kCmdSaveAs, kTextSaveAsCommand},
    {kCmdCompareWithFile, kTextCompareWithFile},
    {kCmdImportChannels, kTextImportChannels},
    {kCmdExportChannels, kTextExportChannels},
    {kCmdPrint, kTextPrintCommand},
    {kCmdPrintPreview, kTextPrintPreview},
    {kCmdExportPdf, kTextExportPdf},
    {kCmdBackupBeforeWrite, kTextBackupBeforeWrite},
    {kCmdVerifyAfterWrite, kTextVerifyAfterWrite},
    {kCmdFleetWrite, kTextFleetWrite},
    {kCmdExit, kTextExitCommand},
    {kCmdClearAllChannels, kTextClearAllChannels},
    {kCmdBatchChannels, kTextBatchCommand},
    {kCmdFunctionSettings, kTextSettingsCommand},
    {kCmdScanSettings, kTextScanSettings},
    {kCmdKeySettings, kTextKeySettings},
    {kCmdRead, kTextReadCommand},
    {kCmdWrite, kTextWriteCommand},
    {kCmdComPort, kTextComPortCommand},
    {kCmdLanguage, kTextLanguageCommand},
    {kCmdSystemSettings, kTextSystemSettingsTitle},
    {kCmdCheckCable, kTextCheckCable},
    {kCmdViewToolBar, kTextToolBar},
    {kCmdViewStatusBar, kTextStatusBar},
    {kCmdAbout, kTextAboutTitle},
    {kCmdUndo, kTextUndo},
    {kCmdRedo, kTextRedo},
    {kCmdCopy, kTextCopy},
    {kCmdPaste, kTextPaste},
    {kCmdClearCells, kTextClearCells},
    {kCmdNewFromPlan, kTextNewFromPlan},
    {kCmdCheckAgainstPlan, kTextCheckAgainstPlan},
    {kCmdTransmitPlan, kTextTransmitPlan},
}};

inline constexpr std::array<CommandText, 7> kToolTipTexts = {{
    {kCmdNew, kTextNewCommand},
    {kCmdOpen, kTextOpenCommand},
    {kCmdSave, kTextSaveCommand},
    {kCmdPrint, kTextPrintCommand},
    {kCmdRead, kTextReadCommand},
    {kCmdWrite, kTextWriteCommand},
    {kCmdToolBarSpare, kTextComPortCommand},
}};

// A tool bar tooltip from the command's menu text: the text before its first
// "(" (where the accelerator mark starts), at most 79 characters.
QString ToolTipText(const QString &commandText);

} // namespace talvex
