#pragma once

#include <QByteArray>
#include <QString>

// The user's article files: plain text (UTF-16LE with FF FE when written; on
// reading, a file without a mark is UTF-8 when it plainly is, otherwise
// 8-bit text in the ANSI code page) and
// RTF. A path is RTF exactly when it ends with ".rtf" (case-sensitive): a
// file named X.RTF is a text file. Writes go to a temporary file that
// replaces the target only when complete, so a failed save leaves the old
// file whole.
namespace ArticleFile {

enum class Format {
    Text,
    Rtf,
};

Format FormatOfPath(const QString& path);

// Where Save writes and in which format: the format comes from the path as
// chosen; a path that is empty or holds no "." anywhere (in a folder name
// either) gets ".txt".
struct SaveTarget
{
    QString path;
    Format format = Format::Text;
};
SaveTarget SaveTargetFor(const QString& chosenPath);

// The file name behind the last separator ("\" or "/"), the whole path
// without one.
QString FileNameOf(const QString& path);

// What a text file held, and what about it the user should hear.
struct DecodedText
{
    QString text;
    // Something other than zero bytes follows the first zero byte (NUL unit
    // of a UTF-16 file): the file is no text file.
    bool binary = false;
    // Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) in an 8-bit file; they are kept as the control characters
    // Windows makes of them.
    int undefinedBytes = 0;
};

// FF FE: UTF-16LE after the mark, an odd last byte ignored, up to the first
// NUL. EF BB BF: UTF-8. FE FF: UTF-16BE. Without a mark, bytes that are
// valid UTF-8 and hold at least one multi-byte sequence: UTF-8. Anything
// else: 8-bit text in the ANSI code page up to the first zero byte.
DecodedText DecodeText(const QByteArray& bytes);

// FF FE and the text as UTF-16LE, without terminator; the mark is left out
// when the text begins with U+FEFF, U+FFFE or U+EFBB.
QByteArray EncodeText(const QString& text);

// The text of a text article file; empty when the file cannot be read.
QString ReadTextFile(const QString& path);

// Reads and decodes a text article file. False with a message naming the
// file in error when it cannot be read.
bool LoadText(const QString& path, DecodedText* decoded, QString* error);

// Writes EncodeText(text) to path. False with the reason in error.
bool WriteText(const QString& path, const QString& text, QString* error);

// How intact an RTF text is (as RtfFile reads it from a file).
enum class RtfState {
    Complete,
    NotRtf,    // does not begin with "{\rtf"
    Truncated, // a group is still open at the end
};
RtfState CheckRtf(const QString& rtf);

} // namespace ArticleFile

// Deletes every file of folder whose name ends with suffix; true.
bool DeleteFilesByPattern(const QString& folder, const QString& suffix);
