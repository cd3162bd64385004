/*
 * Checks the article file helpers: choosing a save path and format from a typed name, taking the
 * file name from a path, encoding text as UTF-16LE with a byte order mark, detecting the encoding
 * of read bytes, writing and reading through the file system, and classifying RTF as complete,
 * truncated or not RTF. Most tests are tables in which each row carries its own name or input into
 * the failure message, so one failing case does not hide the others.
 */
#include "app/files/ArticleFileFormat.h"

#include "platform/FileIo.h"

#include "TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace ArticleFile;

namespace {

// Gives the little-endian bytes of a UTF-16 literal without a mark; table entries that need a mark
// prepend it themselves.
QByteArray Utf16Le(const char16_t* text)
{
    return StringToUtf16Le(QString::fromUtf16(text));
}

} // namespace

TEST(ArticleFileFormat, SaveTargetFollowsTheExtensionRules)
{
    // Only a lowercase ".rtf" as the last extension gives Rtf; a name with no extension in its
    // last component gets ".txt" added; a dot in a folder name counts for nothing, with either
    // separator; an empty name becomes ".txt".
    const struct
    {
        const char* chosen;
        const char* path;
        Format format;
    } cases[] = {
        {"notes", "notes.txt", Format::Text}, // no extension: text
        {"/home/me/notes", "/home/me/notes.txt", Format::Text},
        {"story.rtf", "story.rtf", Format::Rtf},
        {"X.RTF", "X.RTF", Format::Text},                           // case-sensitive
        {"C:\\my.docs\\notes", "C:\\my.docs\\notes", Format::Text}, // a dot in a folder name
        {"/home/me/my.docs/notes", "/home/me/my.docs/notes", Format::Text},
        {"draft.rtf.bak", "draft.rtf.bak", Format::Text},
        {"article.txt", "article.txt", Format::Text},
        {"", ".txt", Format::Text},
    };
    for (const auto& c : cases) {
        const SaveTarget target = SaveTargetFor(QString::fromUtf8(c.chosen));
        EXPECT_EQ(target.path, QString::fromUtf8(c.path)) << c.chosen;
        EXPECT_EQ(target.format, c.format) << c.chosen;
    }
}

TEST(ArticleFileFormat, FileNameIsThePartBehindTheLastSeparator)
{
    // Either separator splits the path; with no separator the whole string is the name.
    EXPECT_EQ(FileNameOf(QStringLiteral("/home/me/story.txt")), QStringLiteral("story.txt"));
    EXPECT_EQ(FileNameOf(QStringLiteral("C:\\docs\\story.txt")), QStringLiteral("story.txt"));
    EXPECT_EQ(FileNameOf(QStringLiteral("story.txt")), QStringLiteral("story.txt"));
}

TEST(ArticleFileFormat, TextIsWrittenWithTheMarkUnlessItCarriesOne)
{
    // Even empty text gets the two-byte mark FF FE.
    EXPECT_EQ(EncodeText(QString()), QByteArray("\xFF\xFE", 2));
    // "Ab" becomes FF FE 41 00 62 00, six bytes.
    EXPECT_EQ(EncodeText(QStringLiteral("Ab")),
              QByteArray("\xFF\xFE"
                         "A\0b\0",
                         6));
    // Text whose first unit is one of these three values is written as plain UTF-16LE with no
    // extra mark in front.
    for (const char16_t mark : {char16_t(0xFEFF), char16_t(0xFFFE), char16_t(0xEFBB)}) {
        const QString text = QChar(mark) + QStringLiteral("x");
        EXPECT_EQ(EncodeText(text), StringToUtf16Le(text)) << int(mark);
    }
}

TEST(ArticleFileFormat, DecodingTable)
{
    // The undefined field counts bytes that are decoded as the code-page text and have no
    // Windows-1252 character, kept as U+0081 and U+009D in that case.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text;
        bool binary;
        int undefined;
    } cases[] = {
        {"utf-16 with mark", QByteArray("\xFF\xFE") + Utf16Le(u"caf\u00E9 \u4E2D"),
         QString::fromUtf16(u"caf\u00E9 \u4E2D"), false, 0},
        {"odd last byte",
         QByteArray("\xFF\xFE"
                    "A\0B",
                    5),
         QStringLiteral("A"), false, 0},
        {"utf-16 ends at NUL padding",
         QByteArray("\xFF\xFE"
                    "A\0\0\0\0\0",
                    8),
         QStringLiteral("A"), false, 0},
        {"utf-16 with data after NUL",
         QByteArray("\xFF\xFE"
                    "A\0\0\0B\0",
                    8),
         QStringLiteral("A"), true, 0},
        {"8-bit Windows-1252", QByteArray("caf\xE9 \x80 \x93quoted\x94"),
         QString::fromUtf16(u"caf\u00E9 \u20AC \u201Cquoted\u201D"), false, 0},
        {"no mark is never UTF-16", QByteArray("A\0b\0", 4), QStringLiteral("A"), true, 0},
        {"undefined code-page bytes",
         QByteArray("a\x81"
                    "b\x9D"),
         QString::fromUtf16(u"a\u0081b\u009D"), false, 2},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), QString::fromUtf16(u"\u2030PNG\r\n\u001A\n"), true,
         0},
        {"utf-8 with signature",
         QByteArray("\xEF\xBB\xBF"
                    "caf\xC3\xA9"),
         QString::fromUtf16(u"caf\u00E9"), false, 0},
        {"utf-8 without signature", QByteArray("Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xE4\xB8\xAD"),
         QString::fromUtf16(u"Caf\u00E9 \u201Cq\u201D \u4E2D"), false, 0},
        {"utf-8 without signature ends at NUL", QByteArray("Caf\xC3\xA9\0\0", 7), QString::fromUtf16(u"Caf\u00E9"),
         false, 0},
        {"utf-8 with data after NUL", QByteArray("Caf\xC3\xA9\0x", 7), QString::fromUtf16(u"Caf\u00E9"), true, 0},
        // One faulty sequence: the whole file is code-page text.
        {"almost utf-8", QByteArray("Caf\xC3\xA9 na\xEFve"), QString::fromUtf16(u"Caf\u00C3\u00A9 na\u00EFve"), false,
         0},
        {"cut utf-8 sequence at the end", QByteArray("Caf\xC3"), QString::fromUtf16(u"Caf\u00C3"), false, 0},
        {"overlong utf-8 form", QByteArray("a\xC0\xAF"), QString::fromUtf16(u"a\u00C0\u00AF"), false, 0},
        {"plain ASCII", QByteArray("plain words"), QStringLiteral("plain words"), false, 0},
        {"utf-16 big-endian", QByteArray("\xFE\xFF\0A\0b", 6), QStringLiteral("Ab"), false, 0},
        {"empty", QByteArray(), QString(), false, 0},
    };
    // Rules the rows pin down: FF FE means UTF-16LE, and FE FF big-endian. Text stops at the first
    // NUL, and anything after it sets binary. An odd last byte is dropped. Without a mark, valid
    // UTF-8 is decoded with or without the EF BB BF signature, while one bad, cut or overlong
    // sequence makes the whole file Windows-1252.
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_EQ(decoded.binary, c.binary) << c.name;
        EXPECT_EQ(decoded.undefinedBytes, c.undefined) << c.name;
    }
}

// Line breaks, a blank line and text outside ASCII must survive a write and a read unchanged, and
// the written file must start with the mark.
TEST(ArticleFileFormat, TextRoundTripIsIdentical)
{
    TempProgramFolder folder;
    const QString text = QString::fromUtf16(u"First line\r\nSecond \u00E9\u4E2D line\r\n\r\nLast");
    const QString path = folder.filePath("round.txt");
    QString error;
    ASSERT_TRUE(WriteText(path, text, &error)) << error.toStdString();
    EXPECT_TRUE(folder.readBytes("round.txt").startsWith("\xFF\xFE"));
    EXPECT_EQ(ReadTextFile(path), text);
}

TEST(ArticleFileFormat, UnreadableFileFailsWithItsNameAndReadsEmpty)
{
    TempProgramFolder folder;
    DecodedText decoded;
    decoded.text = QStringLiteral("kept");
    QString error;
    // A failed load leaves the output untouched ("kept") and puts the file's name in the error;
    // ReadTextFile gives empty text for the same file.
    EXPECT_FALSE(LoadText(folder.filePath("missing.txt"), &decoded, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(decoded.text, QStringLiteral("kept"));
    EXPECT_TRUE(ReadTextFile(folder.filePath("missing.txt")).isEmpty());
}

TEST(ArticleFileFormat, FailedWriteLeavesTheOldFile)
{
    TempProgramFolder folder;
    folder.writeBytes("sub/keep.txt", "old");
    QString error;
    // A folder where the file's folder should be: nothing can be written.
    EXPECT_FALSE(WriteText(folder.filePath("sub/keep.txt/new.txt"), QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(folder.readBytes("sub/keep.txt"), QByteArray("old"));
}

TEST(ArticleFileFormat, RtfStateTable)
{
    const struct
    {
        const char* rtf;
        RtfState state;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par}", RtfState::Complete},
        {"{\\rtf1 escaped \\{ and \\} and \\\\}", RtfState::Complete},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hel", RtfState::Truncated},
        {"{\\rtf1 {\\b bold}", RtfState::Truncated},
        {"{\\rtf1 \\bin3 {{{ done}", RtfState::Complete},
        {"Hello, plain text", RtfState::NotRtf},
        {"", RtfState::NotRtf},
    };
    // Balanced braces make Complete, and escaped braces and backslashes do not count. After \bin3
    // and its space, the next three bytes are skipped, so "{{{" does not unbalance the text.
    // Unclosed braces make Truncated, and text that does not start as RTF, empty text included, is
    // NotRtf.
    for (const auto& c : cases)
        EXPECT_EQ(CheckRtf(QString::fromLatin1(c.rtf)), c.state) << c.rtf;
}
