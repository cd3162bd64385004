/*
 * Reads and writes the user's article files. DecodeText chooses an encoding from a leading mark,
 * or from a UTF-8 check, or falls back to the ANSI code page. EncodeText always yields UTF-16LE,
 * with FF FE unless the text already starts with a mark unit. LoadText and WriteText wrap these
 * around the platform's file reads and writes, and ReadTextFile drops the error. CheckRtf follows
 * brace depth to tell a complete RTF text from a cut one.
 */
#include "app/files/ArticleFileFormat.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace ArticleFile {
namespace {

// Leading units that EncodeText treats as a mark already present, so it adds no FF FE of its own.
constexpr char16_t kMarks[] = {0xFEFF, 0xFFFE, 0xEFBB};

bool IsUndefinedAnsiByte(char byte)
{
    switch (static_cast<unsigned char>(byte)) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return true;
    default:
        return false;
    }
}

// Cuts text at its first NUL; binary when anything but NULs follows it.
template <typename Text, typename Unit> bool CutAtFirstNul(Text& text, Unit nul)
{
    // Example: "ab\0\0" becomes "ab" and is not binary, while "ab\0c" becomes "ab" and is binary.
    // Without a NUL the text stays whole and is not binary.
    const qsizetype first = text.indexOf(nul);
    if (first < 0)
        return false;
    bool binary = false;
    for (qsizetype i = first; i < text.size() && !binary; ++i)
        binary = text.at(i) != nul;
    text.truncate(first);
    return binary;
}

DecodedText DecodeUnicode(QString text)
{
    DecodedText decoded;
    decoded.binary = CutAtFirstNul(text, QChar(0));
    decoded.text = std::move(text);
    return decoded;
}

DecodedText DecodeAnsi(QByteArray bytes)
{
    DecodedText decoded;
    decoded.binary = CutAtFirstNul(bytes, '\0');
    // Counted after the cut, so bytes past the first zero byte never add to undefinedBytes.
    decoded.undefinedBytes = int(std::count_if(bytes.cbegin(), bytes.cend(), IsUndefinedAnsiByte));
    decoded.text = AnsiBytesToWide(bytes);
    return decoded;
}

// Bytes that hold at least one multi-byte sequence and decode as UTF-8
// without a fault: on this platform such a file is UTF-8 text, and the
// chance that 8-bit text in the code page forms only valid sequences is
// small. Plain ASCII reads the same either way and stays with the code page.
std::optional<QString> DecodeMultiByteUtf8(const QByteArray& bytes)
{
    // Pure ASCII gives nothing here, so it goes on to DecodeAnsi.
    if (std::none_of(bytes.cbegin(), bytes.cend(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
        return std::nullopt;
    // Stateless makes an incomplete sequence at the end count as an error rather than being held
    // back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Format FormatOfPath(const QString& path)
{
    return path.endsWith(QLatin1String(".rtf"), Qt::CaseSensitive) ? Format::Rtf : Format::Text;
}

SaveTarget SaveTargetFor(const QString& chosenPath)
{
    SaveTarget target{chosenPath, FormatOfPath(chosenPath)};
    // The format is taken before ".txt" is added, so "notes" becomes "notes.txt" in Text format.
    if (target.path.isEmpty() || !target.path.contains(u'.'))
        target.path += QLatin1String(".txt");
    return target;
}

QString FileNameOf(const QString& path)
{
    // With neither separator both searches give -1, so mid(0) returns the whole path.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

DecodedText DecodeText(const QByteArray& bytes)
{
    // Marks are tested before the UTF-8 check, and each mark is cut off before decoding.
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUnicode(Utf16LeToString(bytes.mid(2)));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUnicode(QString::fromUtf8(bytes.mid(3)));
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return DecodeUnicode(decoder(bytes.mid(2)));
    }
    if (std::optional<QString> utf8 = DecodeMultiByteUtf8(bytes))
        return DecodeUnicode(std::move(*utf8));
    return DecodeAnsi(bytes);
}

QByteArray EncodeText(const QString& text)
{
    // An empty text always gets FF FE, which makes a two-byte file.
    const bool marked =
        !text.isEmpty() && std::find(std::begin(kMarks), std::end(kMarks), text.front().unicode()) != std::end(kMarks);
    QByteArray bytes = marked ? QByteArray() : QByteArray("\xFF\xFE", 2);
    bytes += StringToUtf16Le(text);
    return bytes;
}

bool LoadText(const QString& path, DecodedText* decoded, QString* error)
{
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error))
        return false;
    *decoded = DecodeText(bytes);
    return true;
}

QString ReadTextFile(const QString& path)
{
    DecodedText decoded;
    return LoadText(path, &decoded, nullptr) ? decoded.text : QString();
}

bool WriteText(const QString& path, const QString& text, QString* error)
{
    return WriteFileBytes(path, EncodeText(text), error);
}

RtfState CheckRtf(const QString& rtf)
{
    if (!rtf.startsWith(QLatin1String("{\\rtf")))
        return RtfState::NotRtf;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        // Each backslash skips the character after it, so escaped braces never change depth. For
        // "\bin3 abc", the count 3 and the blank after it move i to the last raw byte, and the
        // loop's ++i steps past it.
        if (c == u'\\') {
            // "\{", "\}" and "\\" are text; "\binN" is followed by N raw bytes.
            if (rtf.mid(i + 1, 3) == QLatin1String("bin")) {
                qsizetype end = i + 4;
                while (end < rtf.size() && rtf.at(end).isDigit())
                    ++end;
                const qsizetype count = rtf.mid(i + 4, end - i - 4).toLongLong();
                i = end + (end < rtf.size() && rtf.at(end) == u' ' ? 1 : 0) + count - 1;
            } else {
                ++i;
            }
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return RtfState::Complete;
        }
    }
    // Reached when a group is still open at the end, including an input that is just "{\rtf".
    return RtfState::Truncated;
}

} // namespace ArticleFile

bool DeleteFilesByPattern(const QString& folder, const QString& suffix)
{
    const QDir dir(folder);
    // The pattern is "*" plus suffix, and hidden files match too. The result is true whatever
    // QFile::remove reports.
    for (const QString& name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    return true;
}
