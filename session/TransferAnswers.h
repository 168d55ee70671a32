// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/RadioPassword.h"
#include "link/TransferOwner.h"
#include "session/RadioSession.h"

namespace talvex {

// What the owner of a transfer does to its record when the worker asks or
// reports; the desktop window and the command-line tool both answer so.

// Takes in what a search found: the port the radio answered on, its band
// and its password block.
void TakeSearchResult(RadioSession &session, const RadioFound &found);

// The password check for the job's direction. A write takes in the search
// first; when its check passes, the band words go into block 5 and `image`
// receives the blocks the write sends.
PasswordVerdict AnswerPasswordCheck(RadioSession &session, TransferMode mode,
                                    const RadioFound &found, const PasswordEntry &entry,
                                    RadioImage *image);

// A completed read: the record takes in blocks 0 to 5 and the search result.
void TakeRead(RadioSession &session, const RadioFound &found, const RadioImage &image);

// The end of a write. One that went through leaves the radio with the
// password it sent, which is remembered from then on in place of the one
// typed; after one that stopped part-way or failed its read-back, the radio
// may hold either, so the next job asks for it again.
void TakeWriteEnd(RadioSession &session, TransferOutcome outcome);

} // namespace talvex
