#pragma once

#include <QByteArray>
#include <QString>

// RTF article files. They are written as standard 8-bit RTF without any
// terminator, so that word processors open them. Reading accepts that form
// and the older one that stored each RTF character as a UTF-16LE unit with a
// NUL unit at the end (a file that begins with "{\rtf" in UTF-16LE, with or
// without a byte-order mark); both stop at the first NUL character.
namespace RtfFile {

QByteArray toFileBytes(const QString& rtf);
QString fromFileBytes(const QByteArray& bytes);

// Creates or truncates path. False (and the reason in error) on failure.
// The file is replaced only once it is complete (a user's own article).
bool write(const QString& path, const QString& rtf, QString* error = nullptr);
// Writes file bytes (toFileBytes) straight into path, created or truncated:
// for scratch files that every run makes again, where a failed write needs
// no old contents kept.
bool writeScratch(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The RTF text of the file; empty, with ok false, when it cannot be read.
QString read(const QString& path, bool* ok = nullptr);

} // namespace RtfFile
