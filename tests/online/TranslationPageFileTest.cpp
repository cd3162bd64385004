/*
 * Checks three helpers of the translation page: PageHasElementId finds an id in markup,
 * CheckTranslationPageFile reports a file's fault kind, missing ids and reason, and
 * LocalTranslationPageFile maps the page setting to a local path.
 */
#include "online/TranslationPageFile.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

TEST(TranslationPageFile, FindsTheThreeIdsAsMarkupWritesThem)
{
    // An id counts with any quoting, any letter case in the attribute name, blanks around the
    // equals sign or a line break before it; a longer value, another case in the value, data-id
    // and class do not.
    const struct
    {
        const char* markup;
        bool found;
    } cases[] = {
        {"<div id=\"source\"></div>", true}, {"<div id='source'></div>", true}, {"<div id=source></div>", true},
        {"<div class=x id=source/>", true},  {"<div ID = \"source\">", true},   {"<div\nid=\"source\">", true},
        {"<div data-id=\"source\">", false}, {"<div id=\"sourcebox\">", false}, {"<div id=sourcebox>", false},
        {"<div id=\"Source\">", false},      {"<div class=\"source\">", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageHasElementId(QString::fromLatin1(c.markup), QStringLiteral("source")), c.found) << c.markup;
}

TEST(TranslationPageFile, NamesWhatIsWrongWithAPage)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("good.html"),
                      "<div id=\"source\"></div><button id=\"gt-submit\"></button><div id=\"result_box\"></div>");
    folder.writeBytes(QStringLiteral("other.html"), "<html><body><div id=\"source\"></div></body></html>");
    // A folder under a page's name can't be read as a file, so the check says Unreadable, not
    // Missing.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.html")));
    const struct
    {
        const char* file;
        TranslationPageFileFault::Kind kind;
        QStringList missingIds;
    } cases[] = {
        {"good.html", TranslationPageFileFault::None, {}},
        {"gone.html", TranslationPageFileFault::Missing, {}},
        {"folder.html", TranslationPageFileFault::Unreadable, {}},
        {"other.html",
         TranslationPageFileFault::NotThePage,
         {QStringLiteral("result_box"), QStringLiteral("gt-submit")}},
    };
    for (const auto& c : cases) {
        const TranslationPageFileFault fault = CheckTranslationPageFile(folder.filePath(QLatin1String(c.file)));
        EXPECT_EQ(fault.kind, c.kind) << c.file;
        EXPECT_EQ(fault.missingIds, c.missingIds) << c.file;
        // Only an Unreadable fault carries a reason text.
        EXPECT_EQ(fault.reason.isEmpty(), c.kind != TranslationPageFileFault::Unreadable) << c.file;
    }
    // The page shipped with the program is the page.
    EXPECT_EQ(CheckTranslationPageFile(QStringLiteral(QUILLORA_PROGRAM_DIR "/translate.html")).kind,
              TranslationPageFileFault::None);
}

TEST(TranslationPageFile, TheLocalFileOfThePageSetting)
{
    // An empty setting means translate.html in the program folder; a file address is decoded to
    // its path; a web address has no local file.
    EXPECT_EQ(LocalTranslationPageFile(QString(), QStringLiteral("/opt/q")), QStringLiteral("/opt/q/translate.html"));
    EXPECT_EQ(LocalTranslationPageFile(QStringLiteral("file:///home/u/my%20page.html"), QStringLiteral("/opt/q")),
              QStringLiteral("/home/u/my page.html"));
    EXPECT_EQ(LocalTranslationPageFile(QStringLiteral("https://example.org/translate"), QStringLiteral("/opt/q")),
              QString());
}
