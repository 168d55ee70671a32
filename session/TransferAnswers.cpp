// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TransferAnswers.h"

namespace talvex {

void TakeSearchResult(RadioSession &session, const RadioFound &found)
{
    RadioData &data = session.data;
    // A port of 0 means the search reported none, and the record keeps its own.
    if (found.comPort != 0)
        data.ComPort = found.comPort;
    data.BandLow = found.band.low;
    data.BandHigh = found.band.high;
    data.PasswordCopy = found.passwordCopy;
}

PasswordVerdict AnswerPasswordCheck(RadioSession &session, TransferMode mode,
                                    const RadioFound &found, const PasswordEntry &entry,
                                    RadioImage *image)
{
    RadioData &data = session.data;
    const RadioPasswordBytes radio = RadioPasswordFromBlock(found.passwordCopy);
    // A read takes in the search result only when it completes, through TakeRead.
    if (mode == TransferMode::Read)
        return CheckReadPassword(radio, entry, data, session.savedPassword);
    // Taken in first, so the write check sees the found band and password block in the record.
    TakeSearchResult(session, found);
    const PasswordVerdict verdict = CheckWritePassword(radio, entry, data, session.savedPassword);
    // A failed check returns before the band words go in, leaving image unchanged.
    if (verdict.result == 0)
        return verdict;
    session.PutBandWordsIntoRecord();
    if (image) {
        // Only as many blocks as image holds are copied, from block 0 on; the password block is
        // copied separately.
        std::copy_n(data.Blocks.begin(), image->blocks.size(), image->blocks.begin());
        image->passwordBlock = data.Blocks[kPasswordBlock];
    }
    return verdict;
}

void TakeRead(RadioSession &session, const RadioFound &found, const RadioImage &image)
{
    std::copy(image.blocks.begin(), image.blocks.end(), session.data.Blocks.begin());
    TakeSearchResult(session, found);
}

void TakeWriteEnd(RadioSession &session, TransferOutcome outcome)
{
    RadioData &data = session.data;
    switch (outcome) {
    case TransferOutcome::Completed: {
        const RadioPasswordBytes sent = SentRadioPassword(data);
        session.savedPassword =
            IsRadioPasswordUnset(sent) ? kDefaultRadioPassword : RadioPasswordText(sent);
        break;
    }
    case TransferOutcome::TransferFailed:
    case TransferOutcome::RadioLost:
    case TransferOutcome::VerifyFailed:
        // Both known flags are cleared so the next job asks for the passwords again; other
        // outcomes leave the record as it is.
        data.ReadPassKnown = 0;
        data.WritePassKnown = 0;
        break;
    default:
        break;
    }
}

} // namespace talvex
