// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/ChannelListImport.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace talvex::fuzz {

// The fuzzer's bytes as a file of the given name, for readers that take a
// path. The file lies in one temporary folder per process (made once, as
// making a folder per input would halve the speed) and is removed with the
// object; the folder goes when the process ends normally.
class InputFile
{
public:
    InputFile(const char *name, const uint8_t *data, size_t size);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    QString Folder() const;
    QString Path() const { return m_path; }

private:
    QString m_path;
};

// A channel list in the given format applied to the record, as an import
// from a file does; false when it is refused.
bool ImportChannelBytes(const QByteArray &csv, ChannelListFormat format, RadioData &record);

} // namespace talvex::fuzz
