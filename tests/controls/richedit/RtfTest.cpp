// RTF through the article editor: our own round trip, a word processor's
// file, the two file forms, code pages and hostile input.
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/richedit/RtfFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// RGB packs three 0..255 channels into one COLORREF.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);

// Both editors get this base format, and colour() starts from it: bold, height 320, navy, a face
// name and a pitch-and-family byte.
CHARFORMATW defaultFormat()
{
    CHARFORMATW cf;
    cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    cf.yHeight = 320;
    cf.crTextColor = kNavy;
    cf.bPitchAndFamily = 0x40;
    cf.setFaceName(QStringLiteral("Times New Roman"));
    return cf;
}

// Applies the whole default format to start..end with colour c, adding underline when asked, so
// the run also keeps bold, size and face.
void colour(CMyRichEditCtrl& edit, int start, int end, COLORREF c, bool underline)
{
    CHARFORMATW cf = defaultFormat();
    cf.crTextColor = c;
    if (underline) {
        cf.dwMask |= CFM_UNDERLINE;
        cf.dwEffects |= CFE_UNDERLINE;
    }
    edit.SetSel(start, end);
    edit.SetSelectionCharFormat(cf);
}

// Selects the one character at pos and reads its format. Calling it moves the editor's selection.
CHARFORMATW formatAt(CMyRichEditCtrl& edit, int pos)
{
    edit.SetSel(pos, pos + 1);
    CHARFORMATW cf;
    edit.GetSelectionCharFormat(cf);
    return cf;
}

QByteArray readFixture(const char* name)
{
    // QUILLORA_TEST_DATA names the fixture folder at build time. EXPECT is used, not ASSERT, so a
    // missing file yields empty bytes and the test goes on.
    QFile file(QStringLiteral(QUILLORA_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(Rtf, RoundTripKeepsTextAndTheColoursOfReplacedReservedAndPhrases)
{
    CMyRichEditCtrl article;
    CMyRichEditCtrl source;
    article.SetDefaultCharFormat(defaultFormat());
    source.SetDefaultCharFormat(defaultFormat());
    // Braces and the backslash must be escaped in RTF, and é, € and Ω need more than plain ASCII.
    const QString text = QStringLiteral("The quick fox {jumps} over\r\nthe lazy dog \\ caf\u00E9 \u20AC5 \u03A9.");
    article.SetWindowText(text);
    // "quick" is 4..9 and "fox" 10..13. The CRLF after "over" is position 26, so "the lazy" is
    // 27..35.
    colour(article, 4, 9, kRed, false);      // a replaced word
    colour(article, 10, 13, kSilver, false); // a reserved word
    colour(article, 27, 35, kRed, true);     // a replaced phrase
    const QString rtf = article.GetRTF();
    ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_FALSE(rtf.contains(QChar(0)));

    source.SetRTF(rtf);
    EXPECT_EQ(source.GetWindowText(), text);
    // The CRLF is two QString characters but one position, so the text has size()-1 positions and
    // the loop visits each of them.
    for (int pos = 0; pos < int(text.size()) - 1; ++pos) {
        const CHARFORMATW a = formatAt(article, pos);
        const CHARFORMATW b = formatAt(source, pos);
        SCOPED_TRACE(pos);
        EXPECT_EQ(a.crTextColor, b.crTextColor);
        EXPECT_EQ(a.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE),
                  b.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE));
        EXPECT_EQ(a.yHeight, b.yHeight);
        EXPECT_EQ(a.faceName(), b.faceName());
        EXPECT_EQ(a.bPitchAndFamily, b.bPitchAndFamily);
    }
    // Checks one point inside each coloured run, then the default colour and height at position 0.
    EXPECT_EQ(formatAt(source, 5).crTextColor, kRed);
    EXPECT_EQ(formatAt(source, 11).crTextColor, kSilver);
    EXPECT_TRUE(formatAt(source, 30).dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(formatAt(source, 0).crTextColor, kNavy);
    EXPECT_EQ(formatAt(source, 0).yHeight, 320);
}

TEST(Rtf, LibreOfficeFileKeepsTextBoldItalicAndColour)
{
    CMyRichEditCtrl edit;
    edit.SetRTF(RtfFile::fromFileBytes(readFixture("LibreOfficeBoldItalicRed.rtf")));
    EXPECT_EQ(edit.GetWindowText(),
              QStringLiteral("Plain start, bold words, italic words and a red word.\r\n"
                             "Second paragraph with caf\u00E9 and \u20AC5 and \u03A9mega."));
    const QString text = edit.GetRangeText(0, -1); // one CR: indexes are positions
    const auto at = [&](const QString& word) { return int(text.indexOf(word)); };
    EXPECT_FALSE(formatAt(edit, at("Plain")).dwEffects & CFE_BOLD);
    EXPECT_TRUE(formatAt(edit, at("bold")).dwEffects & CFE_BOLD);
    EXPECT_FALSE(formatAt(edit, at("bold")).dwEffects & CFE_ITALIC);
    EXPECT_TRUE(formatAt(edit, at("italic")).dwEffects & CFE_ITALIC);
    EXPECT_EQ(formatAt(edit, at("red")).crTextColor, kRed);
    EXPECT_NE(formatAt(edit, at("word.")).crTextColor, kRed);
    EXPECT_EQ(formatAt(edit, at("Plain")).yHeight, 240);
    // The ANSI range text: the Greek letter is outside Windows-1252.
    EXPECT_EQ(edit.GetRangeText(at("caf"), at("caf") + 4), QStringLiteral("caf\u00E9"));
    // The range text holds '?' for the Greek letter, so "?mega" finds its position.
    EXPECT_EQ(edit.GetCharAt(at("?mega")), L'?');
}

TEST(RtfFile, WritesEightBitRtfAndReadsBothForms)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi caf\\u233\\'e9}");
    // toFileBytes drops the trailing NUL and writes one byte per character.
    const QByteArray bytes = RtfFile::toFileBytes(rtf + QChar(0));
    EXPECT_EQ(bytes, rtf.toLatin1());
    EXPECT_EQ(RtfFile::fromFileBytes(bytes), rtf);

    // The older form: UTF-16LE units with a NUL unit at the end.
    const QString legacy = rtf + QChar(0);
    // Takes the string's raw 16-bit units, including the NUL at the end.
    const QByteArray utf16(reinterpret_cast<const char*>(legacy.utf16()), legacy.size() * 2);
    EXPECT_EQ(RtfFile::fromFileBytes(utf16), rtf);
    // The same bytes behind an FF FE byte-order mark read the same.
    EXPECT_EQ(RtfFile::fromFileBytes("\xFF\xFE" + utf16), rtf);
}

TEST(RtfFile, ScratchWriteTruncatesAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.rtf"));
    QString error;
    // Writes 100 bytes first, then a shorter file to the same path. Only the shorter content may
    // remain.
    ASSERT_TRUE(RtfFile::writeScratch(path, QByteArray(100, 'x'), &error)) << error.toStdString();
    const QByteArray rtf = RtfFile::toFileBytes(QStringLiteral("{\\rtf1\\ansi short\\par\r\n}\r\n"));
    ASSERT_TRUE(RtfFile::writeScratch(path, rtf, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), rtf); // nothing of the longer file before
    bool ok = false;
    // read turns the 8-bit bytes back into the same text and sets ok.
    EXPECT_EQ(RtfFile::read(path, &ok), QString::fromLatin1(rtf));
    EXPECT_TRUE(ok);

    // A missing folder and a path that names a folder both fail and fill error.
    EXPECT_FALSE(RtfFile::writeScratch(dir.filePath(QStringLiteral("no/such/folder/x.rtf")), rtf, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(RtfFile::writeScratch(dir.path(), rtf, &error)); // a folder
    EXPECT_FALSE(error.isEmpty());
}

TEST(Rtf, CodePagesAndUnicodeEscapes)
{
    struct Case
    {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QStringLiteral("\u0410\u0431")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}{\\f1\\fcharset0 Y;}}\\f0\\'b9\\f1\\'b9}",
         QStringLiteral("\u0105\u00B9")},
        {"{\\rtf1 \\uc2\\u8364xyz}", QStringLiteral("\u20ACz")},
        {"{\\rtf1 \\uc0\\u937\\u-3 a}", QStringLiteral("\u03A9\uFFFDa")},
        {"{\\rtf1 a{\\*\\unknown hidden}b{\\info{\\title t}}c\\tab d\\line e}", QStringLiteral("abc\td\ve")},
        {"{\\rtf1 one\\par two\\par\\par}", QStringLiteral("one\r\ntwo\r\n")},
        {"{\\rtf1 x\\bin3 {}\\}y}", QStringLiteral("xy")},
    };
    // Each case gets a new editor, so no state carries over. The cases cover skipped \* and \info
    // groups, \tab as '\t', \line as '\v', \par as CRLF (two final marks leave one), and \bin3
    // whose three bytes add no text.
    for (const Case& c : cases) {
        CMyRichEditCtrl edit;
        edit.SetRTF(QString::fromLatin1(c.rtf));
        EXPECT_EQ(edit.GetWindowText(), c.text) << c.rtf;
    }
}

TEST(Rtf, MalformedInputEndsWithoutCrash)
{
    struct Case
    {
        QByteArray rtf;
        QString mustContain;
    };
    // Each case must only let SetRTF return; an empty mustContain accepts any resulting text.
    std::vector<Case> cases = {
        {"", {}},
        {"{\\rtf1 abc", QStringLiteral("abc")},
        {"}}}}{\\rtf1 x}}}}", QStringLiteral("x")},
        {"{\\rtf1 \\fs99999999999999999999999 big}", QStringLiteral("big")},
        {"{\\rtf1 \\u99999999999 ?\\u-99999999999 ? u}", QStringLiteral(" u")},
        {"{\\rtf1 \\uc2147483647\\u65 abc}", {}},
        {"{\\rtf1 \\bin99999999999 skipped}", {}},
        {"{\\rtf1 \\'", {}},
        {"{\\rtf1 \\'zz ok}", QStringLiteral("zz ok")},
        {"{\\rtf1 \\", {}},
        {"{\\rtf1 \\cf999 \\f-5 \\fs-3 odd}", QStringLiteral("odd")},
        {"{\\rtf1 {\\colortbl\\red999999;} {\\fonttbl{\\f0 ;}} t}", QStringLiteral("t")},
        {"{\\rtf1 " + QByteArray(50, 'a').replace('a', "\\verylongcontrolwordthatgoesonandonandon") + " w}",
         QStringLiteral("w")},
        {QByteArray("{\\rtf1 nul\0byte}", 15), QStringLiteral("nul")},
        {QByteArray(200000, '{') + "deep" + QByteArray(200000, '}'), QStringLiteral("deep")},
        {"{\\rtf1" + QByteArray(100000, '}') + "after", QStringLiteral("after")},
    };
    // Deterministic noise made of RTF's own characters.
    std::uint32_t state = 12345;
    // Each step is a linear congruential update, and bits 16 and up choose a character. sizeof - 1
    // leaves out the terminating NUL. The fixed seed gives the same noise on every run.
    QByteArray noise = "{\\rtf1 ";
    const char alphabet[] = "{}\\'*0123456789abcdefu-; \r\n";
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        noise += alphabet[(state >> 16) % (sizeof(alphabet) - 1)];
    }
    cases.push_back({noise, {}});
    for (const Case& c : cases) {
        CMyRichEditCtrl edit;
        // fromLatin1 maps each byte to one character, NUL included.
        edit.SetRTF(QString::fromLatin1(c.rtf));
        if (!c.mustContain.isEmpty()) {
            EXPECT_TRUE(edit.GetWindowText().contains(c.mustContain)) << c.rtf.left(80).constData();
        }
    }
}

TEST(RtfFile, SavedArticleOpensInTheOtherPaneWithItsFormatting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("1.rtf"));
    CMyRichEditCtrl article;
    article.SetWindowText(QStringLiteral("one replaced word"));
    colour(article, 4, 12, kRed, true);
    QString error;
    // The written bytes must start with "{\rtf1" and hold no NUL.
    ASSERT_TRUE(RtfFile::write(path, article.GetRTF(), &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_FALSE(bytes.contains('\0'));

    bool ok = false;
    CMyRichEditCtrl pane;
    // The text read back opens with the same formatting: "replaced" at 4..12 is red and
    // underlined, "one" is not.
    pane.SetRTF(RtfFile::read(path, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(pane.GetWindowText(), QStringLiteral("one replaced word"));
    EXPECT_EQ(formatAt(pane, 5).crTextColor, kRed);
    EXPECT_TRUE(formatAt(pane, 5).dwEffects & CFE_UNDERLINE);
    EXPECT_FALSE(formatAt(pane, 0).dwEffects & CFE_UNDERLINE);

    // A missing file clears ok, and a missing folder makes write fail.
    RtfFile::read(dir.filePath(QStringLiteral("missing.rtf")), &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(RtfFile::write(dir.filePath(QStringLiteral("no/such/folder/x.rtf")), QString(), &error));
}

TEST(Rtf, ParagraphsKeepTheirTextAndFormatsAcrossFormatChanges)
{
    // Paragraph marks between runs of one format, and marks inside and
    // behind a bold group.
    CMyRichEditCtrl edit;
    // Only "three" sits in a bold group. "four" is followed by a bold group holding nothing but a
    // paragraph mark, so "four" must stay plain.
    edit.SetRTF(QStringLiteral("{\\rtf1 one\\par two\\par{\\b three\\par}\\par four{\\b\\par} five\\par}"));
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("one\r\ntwo\r\nthree\r\n\r\nfour\r\n five"));
    // With '\n' as the one character per paragraph end, indexes into this string equal positions.
    const QString plain = QStringLiteral("one\ntwo\nthree\n\nfour\n five");
    for (const char* word : {"one", "two", "three", "four", "five"}) {
        const int at = int(plain.indexOf(QLatin1String(word)));
        const bool bold = (formatAt(edit, at).dwEffects & CFE_BOLD) != 0;
        EXPECT_EQ(bold, qstrcmp(word, "three") == 0) << word;
    }
}
