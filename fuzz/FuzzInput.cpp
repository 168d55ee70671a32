// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzInput.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace talvex::fuzz {

namespace {

// A harness that cannot set up its input would report false findings.
[[noreturn]] void Abandon(const QString &what)
{
    // Aborting stops the run at once instead of fuzzing a reader with no input file.
    std::fprintf(stderr, "fuzz harness: cannot %s\n", qPrintable(what));
    std::abort();
}

const QTemporaryDir &InputFolder()
{
    // The folder is made at the first call and removed when the static is destroyed at a normal
    // exit; an invalid folder aborts on every call.
    static const QTemporaryDir folder;
    if (!folder.isValid())
        Abandon(QStringLiteral("make a temporary folder"));
    return folder;
}

} // namespace

InputFile::InputFile(const char *name, const uint8_t *data, size_t size)
    : m_path(InputFolder().filePath(QString::fromLatin1(name)))
{
    QFile file(m_path);
    // Truncate is needed because the same name is reused from one input to the next; a short write
    // aborts.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        Abandon(QStringLiteral("write %1").arg(m_path));
}

InputFile::~InputFile()
{
    // Only the file is removed; the folder stays for the next input.
    QFile::remove(m_path);
}

QString InputFile::Folder() const
{
    return InputFolder().path();
}

bool ImportChannelBytes(const QByteArray &csv, ChannelListFormat format, RadioData &record)
{
    QBuffer file;
    file.setData(csv);
    file.open(QIODevice::ReadOnly);
    ImportWarnings warnings;
    // No language is loaded: every word is empty.
    const LanguageTexts texts{};
    return ImportChannelList(file, format, record, texts, warnings, nullptr);
}

} // namespace talvex::fuzz
