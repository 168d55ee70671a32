// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace talvex {

// The DTMF ID code each radio of a fleet write gets, in the order of its
// ports. Every function gives exactly `count` codes or fails with a message
// naming the fault, before any radio is touched.

// "START[:STEP]", both decimal digits, STEP 1 or more (default 1): START,
// START+STEP, ... with leading zeros kept to START's width ("0098", "0099",
// "0100"); a value that outgrows the width just grows.
bool IdCodeSequence(const QString &startAndStep, int count, QStringList &codes, QString *error);

// One code per line (0-9, A-D, * and #, at most 16); blank lines and lines
// that start with "#" are skipped, so a code cannot start with "#". Letters
// come back in capitals. Lines after the last code needed are not read. Two
// radios must not get the same code.
bool ReadIdCodeList(QIODevice &source, int count, QStringList &codes, QString *error);

// The list in a file.
bool ReadIdCodeFile(const QString &path, int count, QStringList &codes, QString *error);

} // namespace talvex
