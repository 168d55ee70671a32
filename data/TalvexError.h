// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace talvex {

// The one error type of the core: an operation that fails fills it with a
// message written for the user. The desktop program shows it in a box, the
// command-line tool prints it.
struct TalvexError
{
    QString message;

    void Set(const QString &text) { message = text; }
};

// Fills the error when the caller asked for one; returns false so that a
// failing operation can end with `return Fail(error, ...)`.
inline bool Fail(TalvexError *error, const QString &text)
{
    if (error)
        error->Set(text);
    return false;
}

} // namespace talvex
