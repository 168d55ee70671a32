#pragma once

#include "link/TransferOwner.h"

namespace talvex::gui {

// What the main window answers for a transfer, always on the user-interface
// thread. The names keep the window messages of the original design:
// WM_LINK_REQUEST (a password check, or a failed search), WM_LINK_DONE (a
// completed read) and WM_LINK_PROGRESS.
class LinkWindow
{
public:
    virtual ~LinkWindow() = default;

    // WM_LINK_REQUEST 4 and 5: the password checks; 1 lets the job go on.
    virtual int OnPasswordRequest(TransferMode mode, const RadioFound &found,
                                  RadioImage *image) = 0;
    // WM_LINK_REQUEST 0: the radio was not found.
    virtual void OnRadioNotFound(const SearchSeen &seen) = 0;
    // WM_LINK_DONE 2: the record takes in the read, the editors reload.
    virtual void OnReadDone(const RadioFound &found, const RadioImage &image) = 0;
    // WM_LINK_PROGRESS.
    virtual void OnLinkProgress(int value) = 0;
    virtual void OnResending() = 0;
    // Before a write with backup: keep the radio's memory and let the user
    // see what the write changes; false stops the write.
    virtual bool OnKeepBackup(const RadioFound &found, const RadioImage &radio) = 0;
    virtual void OnVerifyFailed(int address) = 0;
    // The worker's boxes; modal, owned by the window.
    virtual bool AskRetry(TransferFailure failure, const SearchSeen &seen) = 0;
    virtual void ShowCompleted(TransferMode mode) = 0;
};

} // namespace talvex::gui
