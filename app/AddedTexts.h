#pragma once

#include "data/RadioData.h"

#include <QString>

#include <array>

namespace talvex {

// The language table holds 217 texts of the original program, then the
// texts this program adds for its own messages and commands. A "lang.csv"
// that stops after the original 217 still works: the added texts then fall
// back to the English words below.
constexpr int kOriginalTextCount = 217;

enum AddedText : int
{
    kTextFileNotOpened = kOriginalTextCount,
    kTextFileNotSaved,
    kTextPortNoPermission,
    kTextPortFixPermission,
    kTextPortBusy,
    kTextTransferRunning,
    kTextSettingsNotWritten,
    kTextInvalidRadioPassword,
    kTextResending,
    kTextHelpMissing,
    kTextPortDevice,
    kTextPortNoDevice,
    kTextProgress,
    kTextBandBox,
    kTextUndo,
    kTextRedo,
    kTextCopy,
    kTextPaste,
    kTextClearCells,
    kTextPasteRefused,
    kTextPrintPreview,
    kTextExportPdf,
    kTextPrintFailed,
    kTextPdfNotWritten,
    kTextEnterInteger,
    kTextEnterIntegerRange,
    kTextBackupBeforeWrite,
    kTextVerifyAfterWrite,
    kTextBackupNotSaved,
    kTextWriteChanges,
    kTextVerifyFailed,
    kTextCompareWithFile,
    kTextImportChannels,
    kTextExportChannels,
    kTextSameAsFile,
    kTextCompareHeading,
    kTextClose,
    kTextChannelsNotImported,
    kTextImportWarnings,
    kTextChannelFileNotRead,
    kTextChannelFileNotWritten,
    kTextFleetWrite,
    kTextFleetPorts,
    kTextFleetResult,
    kTextFleetStart,
    kTextFleetPassed,
    kTextFleetFailed,
    kTextRadioAnsweredOn,
    kTextOtherPortQuestion,
    kTextRadioLost,
    kTextUnsavedChanges,
    kTextSaveButton,
    kTextDiscardButton,
    kTextNotAFrequency,
    kTextReplaceFile,
    kTextRadioLostDetail,
    kTextFrequencyForm,
    kTextSettingsFolder,
    kTextPortChoiceKept,
    kTextMoreWarnings,
    kTextLanguageFileSkipped,
    kTextOtherBandQuestion,
    kTextBandNotChecked,
    kTextFleetIdCode,
    kTextFleetIdNone,
    kTextFleetIdSequence,
    kTextFleetIdList,
    kTextFleetLog,
    kTextBrowse,
    kAddedTextEnd
};

inline constexpr std::array<const char *, kAddedTextEnd - kOriginalTextCount> kAddedTextFallbacks =
    {
        "This file cannot be opened as radio data.",
        "The file could not be saved.",
        "You may not open %1 (no permission).",
        "Fix: sudo usermod -aG dialout $USER then log out and in again.",
        "%1 is in use by another program.",
        "A radio transfer is under way. Wait until it has ended.",
        "The settings file could not be written.",
        "A radio password is 1 to 8 letters digits or ASCII signs.",
        "The radio did not answer; sending again...",
        "The help file could not be found.",
        "Device: %1",
        "No device",
        "Progress",
        "Band",
        "Undo(&U)",
        "Redo(&R)",
        "Copy(&C)",
        "Paste(&P)",
        "Clear(&D)",
        "Some cells could not be pasted:",
        "Print Preview(&V)",
        "Export PDF...(&E)",
        "The report could not be printed.",
        "The PDF file could not be written.",
        "Please enter an integer.",
        "Please enter an integer from %1 to %2.",
        "Back Up Radio Before Writing(&B)",
        "Verify After Writing(&V)",
        "The radio could not be backed up; nothing was written.",
        "Writing changes these fields of the radio:",
        "The radio holds other data than was written from address %1.",
        "Compare with File...(&C)",
        "Import Channels...(&I)",
        "Export Channels...(&T)",
        "The radio data and the file are the same.",
        "Changes from the radio data (old) to %1 (new):",
        "Close",
        "The channels could not be imported; nothing was changed.",
        "The channels were imported with these changes:",
        "The channel file could not be read.",
        "The channel file could not be written.",
        "Write to Several Radios(&M)...",
        "Ports",
        "Result",
        "Start",
        "Passed",
        "Failed",
        "The radio answered on %1.",
        "The radio answered on %1 instead of %2. Write to it?",
        "The radio stopped answering after its password check.",
        "The radio data has changes that are not saved. Save them first?",
        "Save",
        "Discard",
        "\"%1\" is not a frequency.",
        "%1 already exists. Replace it?",
        "Nothing was written to it; the data here is unchanged.",
        "Type three MHz digits then a point and decimals: 145.12500",
        "Settings are kept in %1",
        "The port is kept in sys.ini; System Settings shows its folder.",
        "%1 more in the details.",
        "A language file that does not hold the language table was skipped.",
        "The radio is %1; channel %2 is at %3 MHz (image: %4). Write anyway?",
        "Identification code %1 is not in the band table: band not checked.",
        "ID code",
        "None",
        "Sequence from",
        "List file",
        "Log file",
        "Browse...",
};

static_assert(kAddedTextEnd == kLanguageTextCount,
              "the record's text count must follow the added texts");

inline QString AddedTextFallback(int index)
{
    return QString::fromUtf8(kAddedTextFallbacks[std::size_t(index - kOriginalTextCount)]);
}

// Before any language is loaded, the added texts already read in English.
inline void FillAddedTextFallbacks(LanguageTexts &texts)
{
    for (int n = kOriginalTextCount; n < kLanguageTextCount; ++n)
        texts[n] = AddedTextFallback(n);
}

} // namespace talvex
