/*
 * Exercises the dialog's file handling: opening and saving single articles as UTF-16 text or RTF,
 * the extension and overwrite rules, malformed and oversized files, dropped files, and "Save all"
 * exporting checked articles to a folder or a zip archive. Each test follows the fixture's
 * pattern. It queues the path the next picker returns in picks, sets answer for any question box,
 * calls a dialog handler, then checks the recorded boxes and the bytes in the test folder. A small
 * RTF reader of its own checks the colours and underlines the program writes, without relying on
 * the program's reader.
 */
#include "../MenusFilesFixture.h"

#include "../PopupMenuProbe.h"
#include "TestZip.h"
#include "app/ResourceIds.h"
#include "app/files/ArticleFileFormat.h"
#include "platform/FileIo.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextDocument>

#include <map>

namespace {

// A reader written for this test alone, independent of the program's: the
// text of an RTF document with the colour and underline of every character.
struct RtfChar
{
    // The character itself; a \par or \line becomes one '\n' with no format.
    QChar c;
    // Looked up in the colour table by the \cf index; an index past the table, or an entry given
    // only as ';', yields an invalid QColor.
    QColor colour;
    bool underline = false;
};

QList<RtfChar> ParseRtfIndependently(const QByteArray& rtf)
{
    QList<QColor> table; // entry 0 is the automatic colour
    // Formatting in force for one group; skip hides text of destinations that are not article
    // text, and colourTable makes ';' close a colour entry.
    struct State
    {
        int colour = 0;
        bool underline = false;
        bool skip = false;
        bool colourTable = false;
    };
    // Starts with one state so stack.last() is always valid.
    QList<State> stack{State()};
    QList<RtfChar> out;
    // Components of the colour table entry being read, kept until its ';'.
    int red = 0, green = 0, blue = 0;
    // Tells an entry given as just ';' (automatic colour) from an explicit \red0\green0\blue0
    // black.
    bool entryHasValues = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        State& state = stack.last();
        if (c == '{') {
            stack.append(state);
        } else if (c == '}') {
            // The outermost state is never popped, so a stray '}' leaves a state to work with.
            if (stack.size() > 1)
                stack.removeLast();
        } else if (c == '\\') {
            qsizetype j = i + 1;
            QByteArray word;
            // Collects the letters of a control word; a backslash followed by a non-letter leaves
            // word empty.
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf.at(j))))
                word += rtf.at(j++);
            if (word.isEmpty()) { // a control symbol
                // At the end of input the symbol falls back to a space, which matches no branch.
                const char symbol = j < rtf.size() ? rtf.at(j) : ' ';
                // \* marks an ignorable destination, so the rest of its group is hidden.
                if (symbol == '*')
                    state.skip = true;
                else if (symbol == '\'' && !state.skip) {
                    // \'hh takes the two hex digits as one Latin-1 code: \'e9 gives 0xE9, which is
                    // é.
                    out.append(
                        {QChar(rtf.mid(j + 1, 2).toInt(nullptr, 16)), table.value(state.colour), state.underline});
                    // Leaves j on the second hex digit, so after i = j the loop's ++i moves past
                    // it.
                    j += 2;
                } else if (!state.skip && (symbol == '\\' || symbol == '{' || symbol == '}'))
                    out.append({QChar(symbol), table.value(state.colour), state.underline});
                i = j;
                continue;
            }
            QByteArray number;
            if (j < rtf.size() && rtf.at(j) == '-')
                number += rtf.at(j++);
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf.at(j))))
                number += rtf.at(j++);
            // A single space after a control word only delimits it and is consumed.
            if (j < rtf.size() && rtf.at(j) == ' ')
                ++j;
            // The loop's ++i then lands on the first byte after the word and its delimiter.
            i = j - 1;
            const int n = number.isEmpty() ? 1 : number.toInt();
            // These destinations carry no article text; skipping them keeps font names out of the
            // parsed text.
            if (word == "fonttbl" || word == "stylesheet" || word == "info")
                state.skip = true;
            else if (word == "colortbl")
                state.colourTable = true;
            else if (word == "red")
                red = n, entryHasValues = true;
            else if (word == "green")
                green = n, entryHasValues = true;
            else if (word == "blue")
                blue = n, entryHasValues = true;
            else if (word == "cf")
                state.colour = n;
            else if (word == "ul")
                state.underline = n != 0;
            else if (word == "ulnone")
                state.underline = false;
            else if ((word == "par" || word == "line") && !state.skip)
                out.append({QChar(u'\n'), QColor(), false});
            else if (word == "u" && !state.skip) {
                out.append({QChar(char16_t(n < 0 ? n + 65536 : n)), table.value(state.colour), state.underline});
                if (i + 1 < rtf.size() && rtf.at(i + 1) != '\\')
                    ++i; // the ANSI stand-in
            }
        } else if (state.colourTable) {
            // Inside the colour table, plain bytes are not text; only ';' matters, closing one
            // entry.
            if (c == ';') {
                table.append(entryHasValues ? QColor(red, green, blue) : QColor());
                red = green = blue = 0;
                entryHasValues = false;
            }
        } else if (!state.skip && c != '\r' && c != '\n') {
            out.append({QChar(c), table.value(state.colour), state.underline});
        }
    }
    return out;
}

// The characters of word in the parsed text, from its first occurrence.
QList<RtfChar> WordIn(const QList<RtfChar>& parsed, const QString& word)
{
    // Joining the characters one to one keeps an index in text equal to an index in parsed.
    QString text;
    for (const RtfChar& c : parsed)
        text += c.c;
    const qsizetype at = text.indexOf(word);
    // An absent word gives an empty list, so loops over it pass without checking anything.
    return at < 0 ? QList<RtfChar>() : parsed.mid(at, word.size());
}

// Selects [from, to) in the editor and applies the colour and underline through the selection, the
// way the dialog's own formatting would. dwMask limits the change to those two properties, and the
// selection is left set afterwards.
void Format(CMyRichEditCtrl& editor, long from, long to, COLORREF colour, bool underline)
{
    CHARFORMATW format;
    format.dwMask = CFM_COLOR | CFM_UNDERLINE;
    format.crTextColor = colour;
    format.dwEffects = underline ? CFE_UNDERLINE : 0;
    editor.SetSel(from, to);
    editor.SetSelectionCharFormat(format);
}

// The archive's entries, read with minizip's own reader (TestZip.h); the
// program writes every entry deflated.
constexpr auto& ZipEntries = ReadTestZip;

} // namespace

class SynpadDlgFilesTest : public MenusFilesFixture
{
protected:
    void save(const QString& chosen)
    {
        // The queued path is what the next file picker returns, so the save runs without a real
        // dialog.
        picks.enqueue(chosen);
        dialog->OnSaveArticle();
    }
    void open(const QString& chosen)
    {
        picks.enqueue(chosen);
        dialog->OnFileOpen();
    }
    // Three generated articles, checked.
    void generateThree()
    {
        run(QStringLiteral("The quick big fox."), QStringLiteral("3"));
        ASSERT_EQ(ui().listArticles().GetItemCount(), 4);
        for (int row = 1; row <= 3; ++row)
            ui().listArticles().SetCheck(row, true);
        boxes.clear();
    }
};

TEST_F(SynpadDlgFilesTest, TextRoundTripAndTheTitle)
{
    // Accented and CJK characters plus a CRLF make the UTF-16 round trip show any loss or line-end
    // change.
    const QString text = QString::fromUtf16(u"A story \u00E9\u4E2D.\r\nSecond paragraph.");
    ui().editArticle().SetWindowText(text);
    save(path("story.txt"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Save File Succeed!")});
    // The text file begins with the UTF-16 little-endian byte-order mark.
    EXPECT_TRUE(folder.readBytes("story.txt").startsWith("\xFF\xFE"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quillora")); // Save leaves the title

    // New empties the editor and resets the operating-article label before the file is read back.
    dialog->OnFileNew();
    EXPECT_TRUE(ui().editArticle().GetWindowText().isEmpty());
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("NewArticle"));
    open(path("story.txt"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), text);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("story.txt - Quillora"));
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("story.txt"));
    dialog->OnFileNew();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("story.txt - Quillora")); // New keeps the title

    // An empty article saved as text is the two bytes FF FE.
    save(path("empty.txt"));
    // An empty article still gets the byte-order mark, and nothing after it.
    EXPECT_EQ(folder.readBytes("empty.txt"), QByteArray("\xFF\xFE", 2));
}

TEST_F(SynpadDlgFilesTest, OpenTakesEveryFormOfArticleFile)
{
    // The same RTF is stored two ways below: as UTF-16 with a trailing NUL, and as plain
    // single-byte text.
    const QString rtfText = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Old form\\par}");
    const struct
    {
        const char* file;
        QByteArray bytes;
        const char16_t* text;
    } cases[] = {
        {"X.RTF", ArticleFile::EncodeText(QStringLiteral("Taken as text")), u"Taken as text"},
        {"old.rtf", StringToUtf16Le(rtfText + QChar(0)), u"Old form"},
        {"new.rtf", rtfText.toLatin1(), u"Old form"},
        {"ansi.txt", QByteArray("Caf\xE9 \x80 5"), u"Caf\u00E9 \u20AC 5"},
        {"utf8.txt",
         QByteArray("\xEF\xBB\xBF"
                    "Caf\xC3\xA9"),
         u"Caf\u00E9"},
    };
    for (const auto& c : cases) {
        folder.writeBytes(QLatin1String(c.file), c.bytes);
        open(path(QLatin1String(c.file)));
        EXPECT_EQ(ui().editArticle().GetWindowText(), QString::fromUtf16(c.text)) << c.file;
    }
    // No case may show a message; the joined texts name any that appear.
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
}

TEST_F(SynpadDlgFilesTest, ExtensionAndOverwriteRules)
{
    QDir().mkpath(path("my.docs"));
    folder.writeBytes("kept.txt", "old contents");
    const struct
    {
        const char* chosen;
        // The empty string marks the refused overwrite; the file at hand must then keep its old
        // contents.
        const char* written; // "" when nothing may be written
        bool rtf;
        QMessageBox::StandardButton answer;
        bool asked;
    } cases[] = {
        {"notes", "notes.txt", false, QMessageBox::Yes, false},
        {"notes", "notes.txt", false, QMessageBox::Yes, true}, // notes.txt exists now
        {"story.rtf", "story.rtf", true, QMessageBox::Yes, false},
        {"X.RTF", "X.RTF", false, QMessageBox::Yes, false},
        {"my.docs/notes", "my.docs/notes", false, QMessageBox::Yes, false}, // a dot in the path
        {"kept.txt", "", false, QMessageBox::No, true},
    };
    ui().editArticle().SetWindowText(QStringLiteral("Some text"));
    for (const auto& c : cases) {
        // Cleared for each case so askedNow judges this save alone.
        boxes.clear();
        answer = c.answer;
        save(path(QString::fromLatin1(c.chosen)));
        const QString written = QString::fromLatin1(c.written);
        // The question must be the first box, ahead of any success message.
        const bool askedNow = !boxes.isEmpty() && boxes.first().text == QStringLiteral("File Exists, Overwrite It?");
        EXPECT_EQ(askedNow, c.asked) << c.chosen;
        if (written.isEmpty()) {
            EXPECT_EQ(folder.readBytes("kept.txt"), QByteArray("old contents"));
            EXPECT_EQ(boxes.size(), 1) << "No writes nothing and shows nothing more";
            continue;
        }
        const QByteArray bytes = folder.readBytes(written);
        if (c.rtf) {
            EXPECT_TRUE(bytes.startsWith("{\\rtf")) << c.chosen;
        } else {
            EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << c.chosen;
            // Decoding the written bytes must give the article text back unchanged.
            EXPECT_EQ(ArticleFile::DecodeText(bytes).text, QStringLiteral("Some text")) << c.chosen;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path("my.docs/notes.txt")));
}

TEST_F(SynpadDlgFilesTest, RtfKeepsTheColoursAndUnderlinesForAnotherReader)
{
    // Offsets: 4..9 is "quick", 10..13 "fox", 20..27 "big dog".
    ui().editArticle().SetWindowText(QStringLiteral("The quick fox saw a big dog."));
    Format(ui().editArticle(), 4, 9, RGB(0, 0, 255), false);   // a replaced word
    Format(ui().editArticle(), 10, 13, RGB(255, 0, 0), false); // a reserved word
    Format(ui().editArticle(), 20, 27, RGB(0, 0, 0), true);    // an underlined phrase
    save(path("colours.rtf"));

    // The file is checked with the reader above, so a fault shared by the program's writer and
    // reader cannot hide.
    const QList<RtfChar> parsed = ParseRtfIndependently(folder.readBytes("colours.rtf"));
    for (const RtfChar& c : WordIn(parsed, QStringLiteral("quick")))
        EXPECT_EQ(c.colour, QColor(0, 0, 255));
    for (const RtfChar& c : WordIn(parsed, QStringLiteral("fox")))
        EXPECT_EQ(c.colour, QColor(255, 0, 0));
    for (const RtfChar& c : WordIn(parsed, QStringLiteral("big dog")))
        EXPECT_TRUE(c.underline);
    for (const RtfChar& c : WordIn(parsed, QStringLiteral("saw")))
        EXPECT_FALSE(c.underline);
    // Guards the loops above, which would pass vacuously if "quick" were missing from the parsed
    // text.
    ASSERT_EQ(WordIn(parsed, QStringLiteral("quick")).size(), 5);

    // And our own reader gives the same formats back.
    dialog->OnFileNew();
    open(path("colours.rtf"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("The quick fox saw a big dog."));
    // Reads back the format of each selection the same way Format set it.
    CHARFORMATW format;
    ui().editArticle().SetSel(4, 9);
    ui().editArticle().GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(0, 0, 255));
    ui().editArticle().SetSel(10, 13);
    ui().editArticle().GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    ui().editArticle().SetSel(20, 27);
    ui().editArticle().GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_UNDERLINE);
}

TEST_F(SynpadDlgFilesTest, MalformedFilesGetAClearMessageAndLoseNothing)
{
    const QString before = QStringLiteral("The article before.");
    folder.writeBytes("cut.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Half an art");
    folder.writeBytes("plain.rtf", "Just text, no RTF.");
    // A binary file given a text extension.
    folder.writeBytes("image.txt", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
    folder.writeBytes("odd.txt",
                      "a\x81"
                      "b");
    // A folder with a file's name, so opening it must fail.
    QDir().mkpath(path("folder.txt"));
    const struct
    {
        const char* file;
        bool opened;
        const char* expected; // the article afterwards
        const char* message;  // part of the one message shown
    } cases[] = {
        {"missing.txt", false, nullptr, "could not be opened"},
        {"folder.txt", false, nullptr, "could not be opened"},
        {"image.txt", false, nullptr, "is not a text file"},
        {"plain.rtf", false, nullptr, "is not an RTF file"},
        {"cut.rtf", true, "Half an art", "damaged or cut short"},
        {"odd.txt", true,
         "a\xC2\x81"
         "b",
         "does not define"},
    };
    for (const auto& c : cases) {
        dialog->OnFileNew();
        // Each case starts from the same article and title, so a failed open can be seen to change
        // neither.
        ui().editArticle().SetWindowText(before);
        dialog->setWindowTitle(QStringLiteral("Quillora"));
        boxes.clear();
        open(path(QString::fromLatin1(c.file)));
        // Exactly one message per case, whether or not the file opened.
        ASSERT_EQ(boxes.size(), 1) << c.file;
        EXPECT_TRUE(boxes.first().text.contains(QLatin1String(c.message))) << boxes.first().text.toStdString();
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : before;
        EXPECT_EQ(ui().editArticle().GetWindowText(), expected) << c.file;
        EXPECT_EQ(dialog->windowTitle() != QStringLiteral("Quillora"), c.opened) << c.file;
    }
}

TEST_F(SynpadDlgFilesTest, OpeningDoesNotWriteIntoTheShownArticleFile)
{
    generateThree();
    // Row 2's article file temp/2.rtf is the one whose bytes must survive the open.
    ui().listArticles().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const QByteArray shown = folder.readBytes("temp/2.rtf");
    ASSERT_FALSE(shown.isEmpty());
    folder.writeBytes("other.txt", ArticleFile::EncodeText(QStringLiteral("Another article.")));
    open(path("other.txt"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("Another article."));
    // The open must not write the other file's text into temp/2.rtf.
    EXPECT_EQ(folder.readBytes("temp/2.rtf"), shown);
    // An opened file replaces the generated list, so no rows remain and Save all is disabled.
    EXPECT_EQ(ui().listArticles().GetItemCount(), 0);
    EXPECT_FALSE(ui().btnSaveAll().m_bEnabled);
}

TEST_F(SynpadDlgFilesTest, DropOfOneExistingFileOnly)
{
    folder.writeBytes("a.txt", ArticleFile::EncodeText(QStringLiteral("Dropped A")));
    folder.writeBytes("b.txt", ArticleFile::EncodeText(QStringLiteral("Dropped B")));
    ui().editArticle().SetWindowText(QStringLiteral("Before"));
    // Two files dropped at once are ignored, as is a dropped file that does not exist.
    dialog->OnEnDropfilesArticle({path("a.txt"), path("b.txt")});
    dialog->OnEnDropfilesArticle({path("gone.txt")});
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("Before"));
    dialog->OnEnDropfilesArticle({path("b.txt")});
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("Dropped B"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("b.txt - Quillora"));
    // The caret sits at the start of the dropped article.
    EXPECT_EQ(ui().editArticle().GetSel().cpMax, 0);
}

TEST_F(SynpadDlgFilesTest, ZipExport)
{
    generateThree();
    // Choosing the zip format first makes Save all write one archive.
    ui().trigger("actionSaveasZip"); // the format menu's "Save as .zip"
    // No extension is given, so ".zip" is appended to form out/articles.zip.
    picks.enqueue(path("out/articles"));
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Save File Succeed!")});
    const auto entries = ZipEntries(path("out/articles.zip"));
    ASSERT_EQ(entries.size(), 3u);
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        const QByteArray content = entries.at(QLatin1String(name));
        EXPECT_TRUE(content.startsWith("\xFF\xFE")) << name;
        // chopped(4) strips ".txt", leaving the article number that articleText looks up.
        EXPECT_EQ(ArticleFile::DecodeText(content).text, articleText(QString::fromLatin1(name).chopped(4))) << name;
    }
    // No to the question leaves the old archive byte for byte.
    const QByteArray old = folder.readBytes("out/articles.zip");
    // With row 1 unchecked, only two articles remain to export.
    ui().listArticles().SetCheck(1, false);
    boxes.clear();
    answer = QMessageBox::No;
    // The full name of the existing archive gets the overwrite question, and No leaves it
    // untouched.
    picks.enqueue(path("out/articles.zip"));
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("File Exists, Overwrite It?")});
    EXPECT_EQ(folder.readBytes("out/articles.zip"), old);
    // The completed name is asked about too; Yes replaces it.
    boxes.clear();
    answer = QMessageBox::Yes;
    // Without ".zip" the completed name also exists, so the question is asked before Yes replaces
    // the archive.
    picks.enqueue(path("out/articles"));
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(boxTexts(),
              (QStringList{QStringLiteral("File Exists, Overwrite It?"), QStringLiteral("Save File Succeed!")}));
    EXPECT_EQ(ZipEntries(path("out/articles.zip")).size(), 2u);
    // A name with a dot gets nothing appended.
    picks.enqueue(path("out/my.articles"));
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(ZipEntries(path("out/my.articles")).size(), 2u);
}

TEST_F(SynpadDlgFilesTest, ZipOnAnUnwritableTargetIsReportedAndKeepsTheOld)
{
    generateThree();
    ui().trigger("actionSaveasZip"); // the format menu's "Save as .zip"
    // A plain file where a folder is needed, so the archive's folder cannot be created.
    folder.writeBytes("blocker", "not a folder");
    picks.enqueue(path("blocker/articles.zip"));
    dialog->OnBnClickedSaveAll();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("articles.zip")));
    // The blocking file is left as it was.
    EXPECT_EQ(folder.readBytes("blocker"), QByteArray("not a folder"));
}

TEST_F(SynpadDlgFilesTest, MessagesComeInTheCurrentLanguage)
{
    // Copies the language files the program reads its messages from into the test folder.
    for (const char* file : {"German.ini", "Japanese.ini"})
        ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + QLatin1String(file),
                                    QStringLiteral("Language/") + QLatin1String(file)));
    folder.writeBytes("plain.rtf", "Just text, no RTF.");
    // The global language name selects the message set used for the next message.
    g_strLanguage = QStringLiteral("Deutsch -- German");
    open(path("plain.rtf"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().text.endsWith(QStringLiteral("plain.rtf ist keine RTF-Datei. Es wurde nichts geöffnet.")))
        << boxes.first().text.toStdString();

    generateThree();
    boxes.clear();
    g_strLanguage = QStringLiteral("日本語 -- Japanese");
    ui().trigger("actionSaveasZip"); // the format menu's "Save as .zip"
    folder.writeBytes("blocker", "not a folder");
    picks.enqueue(path("blocker/articles.zip"));
    dialog->OnBnClickedSaveAll();
    // Restored before the assertions, so a failing ASSERT cannot leave Japanese in force for later
    // tests.
    g_strLanguage = QStringLiteral("English");
    ASSERT_EQ(boxes.size(), 1);
    const QString text = boxes.first().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("アーカイブ "))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("articles.zip を書き込めませんでした: 保存先のフォルダーを作成できません。")))
        << text.toStdString();
}

TEST_F(SynpadDlgFilesTest, FolderExportKeepsFilesAlreadyThere)
{
    generateThree();
    // Text format: Save all then asks for a folder, not a file name.
    ui().trigger("actionSaveasTxt"); // the format menu's "Save as .txt"
    folder.writeBytes("export/2.txt", "already here");
    picks.enqueue(path("export"));
    dialog->OnBnClickedSaveAll();
    // The last picker asked for a folder.
    EXPECT_EQ(pickers.last().kind, FileDialog::Kind::Folder);
    // One warning in place of the success message.
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("same name (both were kept): 2.txt")));
    // The file already there keeps its contents; the export does not overwrite it.
    EXPECT_EQ(folder.readBytes("export/2.txt"), QByteArray("already here"));
    // temp/2.txt is left behind for the clashing article, while no temp/1.txt remains for one that
    // was exported.
    EXPECT_TRUE(QFileInfo::exists(path("temp/2.txt")));
    for (const char* name : {"export/1.txt", "export/3.txt"})
        EXPECT_TRUE(folder.readBytes(QLatin1String(name)).startsWith("\xFF\xFE")) << name;
    EXPECT_FALSE(QFileInfo::exists(path("temp/1.txt")));
}

// Save all says it succeeded only when every checked article was saved;
// otherwise one warning names what is missing and why.
TEST_F(SynpadDlgFilesTest, SaveAllWarnsOnceWhenAnythingWasNotSaved)
{
    generateThree();
    // Everything saved: the success message alone.
    picks.enqueue(path("all"));
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Save File Succeed!")});

    // An article file gone from "temp" and a name already in the folder.
    QFile::remove(path("temp/3.rtf"));
    folder.writeBytes("some/2.txt", "already here");
    boxes.clear();
    picks.enqueue(path("some"));
    dialog->OnBnClickedSaveAll();
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("could not be read or written): 3")));
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("(both were kept): 2.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("some/1.txt")));
    // Nothing is written for the article that could not be read.
    EXPECT_FALSE(QFileInfo::exists(path("some/3.txt")));

    // No copy can be made at all: a warning, never success, an empty folder.
    QFile::remove(path("temp/1.rtf"));
    QFile::remove(path("temp/2.rtf"));
    boxes.clear();
    picks.enqueue(path("none"));
    dialog->OnBnClickedSaveAll();
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("could not be read or written): 1, 2, 3")));
    // The warning comes without success, and the chosen folder stays empty.
    EXPECT_TRUE(QDir(path("none")).isEmpty());

    // The same for an archive: one warning, no success, no archive.
    ui().trigger("actionSaveasZip"); // the format menu's "Save as .zip"
    boxes.clear();
    picks.enqueue(path("none.zip"));
    dialog->OnBnClickedSaveAll();
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
    // No partial or empty archive is left behind.
    EXPECT_FALSE(QFileInfo::exists(path("none.zip")));
}

TEST_F(SynpadDlgFilesTest, ZipOfSomeArticlesWarnsOnceAndHoldsTheRest)
{
    generateThree();
    ui().trigger("actionSaveasZip"); // the format menu's "Save as .zip"
    // Article 2 cannot be read, so the archive should hold only the other two.
    QFile::remove(path("temp/2.rtf"));
    picks.enqueue(path("part.zip"));
    dialog->OnBnClickedSaveAll();
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("could not be read or written): 2")));
    const auto entries = ZipEntries(path("part.zip"));
    EXPECT_EQ(entries.size(), 2u);
    // No entry is written for the missing article.
    EXPECT_EQ(entries.count(QStringLiteral("2.txt")), 0u);
}

TEST_F(SynpadDlgFilesTest, SaveAllWithoutRowsSavesAndWithoutCheckedRowsRefuses)
{
    // With no generated rows, Save all saves the editor's article like a single save.
    ui().editArticle().SetWindowText(QStringLiteral("Only this"));
    picks.enqueue(path("single"));
    dialog->OnBnClickedSaveAll();
    // The single save offers both text and RTF in its filter.
    EXPECT_EQ(pickers.last().filter, QStringLiteral("Text Files(*.txt);;Formated Files(*.rtf)"));
    // "single" has no extension, so the article lands in single.txt.
    EXPECT_EQ(ArticleFile::ReadTextFile(path("single.txt")), QStringLiteral("Only this"));

    generateThree();
    for (int row = 0; row < 4; ++row)
        ui().listArticles().SetCheck(row, false);
    // No picker path is queued for this call.
    dialog->OnBnClickedSaveAll();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Please Select Articles to Save")});
    // The refusal uses the critical icon.
    EXPECT_EQ(boxes.first().icon, QMessageBox::Critical);
}

TEST_F(SynpadDlgFilesTest, RightFifthOfTheButtonChoosesTheFormat)
{
    generateThree();
    dialog->show();
    const QRect button = ui().btnSaveAll().GetWindowRect();
    // Two pixels from the right edge lies inside the rightmost fifth of the button.
    QCursor::setPos(button.right() - 2, button.center().y());
    // Some platforms ignore setPos; the test is skipped rather than failing there.
    if (QCursor::pos() != QPoint(button.right() - 2, button.center().y()))
        GTEST_SKIP() << "this platform cannot place the cursor";
    // Clicking in that region opens the format menu; the probe also picks the zip item.
    const PopupSnapshot menu = ProbePopup([this] { dialog->OnBnClickedSaveAll(); }, ID_SAVEAS_ZIP);
    ASSERT_TRUE(menu.opened);
    ASSERT_EQ(menu.texts(), (QStringList{QStringLiteral("Save as .txt"), QStringLiteral("Save as .zip")}));
    // Text is the checked format before the choice.
    EXPECT_TRUE(menu.items[0].checked);
    EXPECT_FALSE(menu.items[1].checked);
    // No picker opened, so the menu click saved nothing.
    EXPECT_TRUE(pickers.isEmpty()); // nothing saved
    // The menu shows the new format checked.
    const PopupSnapshot again = ProbePopup([this] { dialog->OnBnClickedSaveAll(); });
    ASSERT_TRUE(again.opened);
    EXPECT_TRUE(again.item(ID_SAVEAS_ZIP)->checked);
    // The chosen format is stored in Config.ini as 1.
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Default Saveall Format=")),
              QStringLiteral("1"));
}

// UTF-8 without a byte-order mark, as text files are written on this
// platform: opened as written, and saved back as the same text.
TEST_F(SynpadDlgFilesTest, Utf8WithoutMarkOpensAndSavesBackUngarbled)
{
    const QString text = QString::fromUtf16(u"Caf\u00E9 na\u00EFve \u201Cquoted\u201D \u4E2D\u6587\n");
    folder.writeBytes("utf8.txt", text.toUtf8());
    open(path("utf8.txt"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(ui().editArticle().GetWindowText(),
              QString::fromUtf16(u"Caf\u00E9 na\u00EFve \u201Cquoted\u201D \u4E2D\u6587\r\n"));
    save(path("back.txt"));
    // Reading back the saved file gives the editor's text exactly.
    EXPECT_EQ(ArticleFile::ReadTextFile(path("back.txt")), ui().editArticle().GetWindowText());

    // Code-page text that is no valid UTF-8 still opens as before.
    boxes.clear();
    folder.writeBytes("ansi.txt", QByteArray("Caf\xE9 na\xEFve"));
    open(path("ansi.txt"));
    // Bytes that are not valid UTF-8 fall back to the code page, so 0xE9 still gives é.
    EXPECT_EQ(ui().editArticle().GetWindowText(), QString::fromUtf16(u"Caf\u00E9 na\u00EFve"));
}

// Open on a shown window: a large text (5 MB) opens; a text above the
// editor's limit is refused with one message, and the article stays.
TEST_F(SynpadDlgFilesTest, LargeTextOpensOnAShownWindowAndTooLargeIsRefused)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(ui().editArticle().isVisible());
    const QByteArray line = "The quick brown fox jumps over the lazy dog and caf\xE9 words.\r\n";
    // Repeats the line until at least the given number of MiB is reached; the result overshoots by
    // less than one line.
    const auto textOf = [&line](qsizetype megabytes) {
        QByteArray text;
        text.reserve(megabytes * 1024 * 1024 + line.size());
        while (text.size() < megabytes * 1024 * 1024)
            text += line;
        return text;
    };

    folder.writeBytes("five.txt", textOf(5));
    open(path("five.txt"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
    // Each CRLF pair becomes one paragraph break, and characterCount counts a final separator too:
    // bytes minus CRLF pairs plus one.
    EXPECT_EQ(ui().editArticle().document()->characterCount(), textOf(5).size() - textOf(5).count("\r\n") + 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("five.txt - Quillora"));

    dialog->OnFileNew();
    ui().editArticle().SetWindowText(QStringLiteral("The article at hand."));
    // Nine MiB lies above the 8 MB limit named in the message.
    folder.writeBytes("nine.txt", textOf(9));
    // As UTF-16 the same limit holds for the characters, not the bytes.
    folder.writeBytes("nine-utf16.txt", ArticleFile::EncodeText(QString::fromLatin1(textOf(9))));
    for (const char* name : {"nine.txt", "nine-utf16.txt"}) {
        boxes.clear();
        open(path(QLatin1String(name)));
        ASSERT_EQ(boxes.size(), 1) << name;
        EXPECT_EQ(boxes.first().icon, QMessageBox::Warning);
        EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("is too large to open"))) << name;
        EXPECT_TRUE(boxes.first().text.contains(QString::fromUtf16(u"8\u00A0MB"))) << name;
        EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("The article at hand.")) << name;
        // The refused file leaves the previous title in place.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("five.txt - Quillora")) << name;
    }
    // A drop is refused the same way.
    boxes.clear();
    // A dropped file goes through the same size check as Open.
    dialog->OnEnDropfilesArticle({path("nine.txt")});
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("The article at hand."));

    // RTF: a file above the limit whose text is too long too, and a small
    // one, which opens.
    QByteArray rtf = textOf(9);
    // Each line becomes RTF with \par and an escaped é, so the text inside is itself above the
    // limit, not just the file.
    rtf.replace("\r\n", "\\par\r\n").replace("\xE9", "\\'e9");
    folder.writeBytes("nine.rtf", "{\\rtf1\\ansi " + rtf + "}");
    boxes.clear();
    open(path("nine.rtf"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("is too large to open")));
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("The article at hand."));
    folder.writeBytes("small.rtf", "{\\rtf1\\ansi A small caf\\'e9.\\par}");
    boxes.clear();
    open(path("small.rtf"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
    // Only the start is compared, since the reader may add a break after \par.
    EXPECT_TRUE(ui().editArticle().GetWindowText().startsWith(QString::fromUtf16(u"A small caf\u00E9.")));
}
