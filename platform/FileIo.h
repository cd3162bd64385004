#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Whole-file reading and writing. Every function returns false on failure and
// then, when error is given, puts a message naming the file into it.
// Writes go to a temporary file in the same folder that replaces the target
// only when complete, so a failed write leaves the old contents intact.

enum class Utf16Bom {
    AsInText, // the text's units as they stand (a leading U+FEFF is the mark)
    Ensure,   // write FF FE first unless the text already starts with U+FEFF
};

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error = nullptr);
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes all of bytes to a file open for writing and flushes them out, so
// that a full disk fails here rather than unnoticed in a later close. On
// failure the file's error text is the system's reason ("No space left on
// device"): a short write is continued until the call that fails names it.
bool WriteAllBytes(QFileDevice& file, const QByteArray& bytes);

// Reads the file as 16-bit little-endian units, byte-order mark included (it
// becomes a leading U+FEFF). An odd last byte is not part of any unit and is
// dropped.
bool ReadUtf16File(const QString& path, QString* text, QString* error = nullptr);
bool WriteUtf16File(const QString& path, const QString& text, Utf16Bom bom = Utf16Bom::AsInText,
                    QString* error = nullptr);

// The text of a settings file in whichever encoding a text editor saved it:
// UTF-16 with its mark (either byte order) or UTF-8 with its mark; without a
// mark UTF-16LE when it holds a zero byte at an odd offset (UTF-16BE at an
// even one; no UTF-8 text holds zero bytes), UTF-8 when it is valid UTF-8,
// else Windows-1252. The mark is not part of the text.
QString DecodeSettingsText(const QByteArray& bytes);
bool ReadSettingsFile(const QString& path, QString* text, QString* error = nullptr);

// The text without a leading U+FEFF.
QString WithoutBom(const QString& text);

// Raw conversions between UTF-16LE bytes and text (no mark added or removed).
QString Utf16LeToString(const QByteArray& bytes);
QByteArray StringToUtf16Le(const QString& text);
