/*
 * Tests the language-text layer: turning a display name into a file name, loading a UTF-16
 * language file with an English fallback, finding values and sections by plain substring search,
 * filling message placeholders, showing message boxes through a test handler, choosing a language
 * from a numeric UI language id, and merging keys a translation lacks from the English text.
 * Loading can change the global g_strLanguage, so each test that loads a file holds a
 * LanguageGuard. Message-box tests install a handler that records the request, and remove it
 * before the test ends.
 */
#include "app/settings/LanguageText.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include "TempProgramFolder.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The byte order mark that shipped files start with; a load keeps it at the front of the returned
// text.
const QString kBom = QString(QChar(0xFEFF));

// A small language file in the shipped layout.
const QString kEnglishText = kBom +
    QStringLiteral("[General Settings]\r\nLanguage=English\r\n\r\n"
                   "[Main Dialog]\r\nReserved Words=Reserved Words:\r\nDefault Reserved Words=x\r\n"
                   "Replace Way1=Auto \r\n\r\n"
                   "[Progress Dialog]\r\nCancel=Abort\r\n\r\n"
                   "[Find & Replace Dialog]\r\nFind=Find Next\r\nCancel=Cancel\r\n\r\n"
                   "[MessageBox]\r\nMessageBox_2=Database Connection Failure! Error Message: %s\r\n"
                   "MessageBox_12=No Article!\r\n"
                   "MessageBox_24=Your InternetExplorer is a low version,\\nplease update it\r\n\r\n"
                   "[Tooltips]\r\nTooltip_Button_Close=Close");

// Resets g_strLanguage to English when built and again when destroyed, so a test that sets it or
// triggers a fallback leaves it unchanged for later tests.
struct LanguageGuard
{
    LanguageGuard() { g_strLanguage = QStringLiteral("English"); }
    ~LanguageGuard() { g_strLanguage = QStringLiteral("English"); }
};

} // namespace

// The name is split at the first " -- " with spaces, and ".ini" is appended. A separator at index
// 0 does not count, so " -- German" is kept whole. "a -- b -- c" keeps everything after the first
// separator, and "--" without spaces is no separator at all.
TEST(LanguageText, FileNameIsThePartAfterTheFirstSeparator)
{
    const struct
    {
        const char16_t* displayName;
        const char16_t* file;
    } cases[] = {
        {u"English", u"English.ini"},
        {u"Deutsch -- German", u"German.ini"},
        {u"简体中文 -- Chinese(Simplified)", u"Chinese(Simplified).ini"},
        {u" -- German", u" -- German.ini"}, // separator at the start: the whole name
        {u"a -- b -- c", u"b -- c.ini"},
        {u"Deutsch--German", u"Deutsch--German.ini"},
    };
    // Streaming the display name makes a failure show which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFileName(QString::fromUtf16(c.displayName)), QString::fromUtf16(c.file))
            << QString::fromUtf16(c.displayName).toStdString();
}

// The loaded text comes back exactly as written, with its mark and CR LF line breaks, because the
// file German.ini exists in the program folder.
TEST(LanguageText, LoadsTheFileOfTheProgramFolderWithItsMark)
{
    TempProgramFolder folder;
    LanguageGuard guard;
    folder.writeUtf16("Language/German.ini", kBom + QStringLiteral("[General Settings]\r\nLanguage=Deutsch -- German"));
    const QString text = LoadLanguageText(QStringLiteral("Deutsch -- German"));
    EXPECT_EQ(text, kBom + QStringLiteral("[General Settings]\r\nLanguage=Deutsch -- German"));
    // Only a fallback to English writes g_strLanguage, so the guard's English survives a direct
    // hit.
    EXPECT_EQ(g_strLanguage, QStringLiteral("English")); // not set by a successful load
}

TEST(LanguageText, MissingFileFallsBackToEnglishOfTheWorkingDirectory)
{
    TempProgramFolder programFolder;
    LanguageGuard guard;
    g_strLanguage = QStringLiteral("Deutsch -- German");
    // The working directory, not the program folder, holds the fallback.
    TempProgramFolder workingDir;
    // Points the program folder back at the first, empty folder, so the English.ini written to
    // workingDir can only be reached through the working-directory fallback.
    SetProgramFolderForTests(programFolder.path());
    workingDir.writeUtf16("Language/English.ini", kEnglishText);
    EXPECT_EQ(LoadLanguageText(QStringLiteral("Deutsch -- German")), kEnglishText);
    // The fallback also switches the global language to English, matching the text that was
    // loaded.
    EXPECT_EQ(g_strLanguage, QStringLiteral("English"));
}

TEST(LanguageText, NoFileAtAllGivesAnEmptyTextAndKeepsTheLanguage)
{
    TempProgramFolder folder;
    LanguageGuard guard;
    g_strLanguage = QStringLiteral("Deutsch -- German");
    // With neither file present the result is empty, and the global language is left untouched
    // rather than reset.
    EXPECT_TRUE(LoadLanguageText(QStringLiteral("Deutsch -- German")).isEmpty());
    EXPECT_EQ(g_strLanguage, QStringLiteral("Deutsch -- German"));
}

// GetLanguageValue is a case-sensitive substring search. The value runs from just after the key to
// the end of its line. Without a leading CR LF, "B=" also matches inside an earlier value:
// "Note=set B=7 here" yields "7 here". When a CR LF follows, the value stretches up to it even
// across a lone LF, giving "1\n2". Without one, a lone CR or LF ends the value. A missing or empty
// key gives an empty string.
TEST(LanguageText, ValueLookup)
{
    const struct
    {
        const char* name;
        QString text;
        QString key;
        QString value;
    } cases[] = {
        {"key at a line start", QStringLiteral("A=1\r\nB=2\r\n"), QStringLiteral("\r\nB="), QStringLiteral("2")},
        {"key found inside an earlier value", QStringLiteral("Note=set B=7 here\r\nB=2\r\n"), QStringLiteral("B="),
         QStringLiteral("7 here")},
        {"leading CR LF skips the earlier value", QStringLiteral("Note=set B=7\r\nB=2\r\n"), QStringLiteral("\r\nB="),
         QStringLiteral("2")},
        {"shorter key matches inside a longer one", QStringLiteral("Default Reserved Words=x\r\nReserved Words=y"),
         QStringLiteral("Reserved Words="), QStringLiteral("x")},
        {"last line without line break", QStringLiteral("A=1\r\nB=last"), QStringLiteral("\r\nB="),
         QStringLiteral("last")},
        {"empty value", QStringLiteral("A=\r\nB=2"), QStringLiteral("A="), QString()},
        {"lone CR ends the value", QStringLiteral("A=1\rB=2"), QStringLiteral("A="), QStringLiteral("1")},
        {"LF ends the value", QStringLiteral("A=1\nB=2"), QStringLiteral("A="), QStringLiteral("1")},
        {"CR LF wins over an earlier lone LF", QStringLiteral("A=1\n2\r\nB"), QStringLiteral("A="),
         QStringLiteral("1\n2")},
        {"trailing blanks stay", QStringLiteral("\r\nReplace Way1=Auto \r\n"), QStringLiteral("\r\nReplace Way1="),
         QStringLiteral("Auto ")},
        {"case-sensitive", QStringLiteral("a=1\r\n"), QStringLiteral("A="), QString()},
        {"missing key", QStringLiteral("A=1\r\n"), QStringLiteral("\r\nZ="), QString()},
        {"empty key", QStringLiteral("A=1\r\n"), QString(), QString()},
    };
    // Naming the case in the failure output tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(GetLanguageValue(c.text, c.key), c.value) << c.name;
}

TEST(LanguageText, FirstSectionWinsInTheWholeTextAndTheCutFindsLaterOnes)
{
    // On the whole text, the first "Cancel=" belongs to "[Progress Dialog]", so it yields "Abort"
    // and never the later "Cancel".
    EXPECT_EQ(GetLanguageValue(kEnglishText, QStringLiteral("\r\nCancel=")), QStringLiteral("Abort"));
    // The cut keeps the text from the header onward, so a lookup in it reaches keys of later
    // sections that share a name with earlier ones.
    const QString findSection = CutAtSection(kEnglishText, QStringLiteral("[Find & Replace Dialog]"));
    EXPECT_TRUE(findSection.startsWith(QStringLiteral("[Find & Replace Dialog]")));
    EXPECT_EQ(GetLanguageValue(findSection, QStringLiteral("\r\nCancel=")), QStringLiteral("Cancel"));
    // A missing header, or one at the very start, leaves the text whole.
    EXPECT_EQ(CutAtSection(kEnglishText, QStringLiteral("[Nowhere]")), kEnglishText);
    const QString startsWithHeader = QStringLiteral("[Tooltips]\r\nA=1");
    EXPECT_EQ(CutAtSection(startsWithHeader, QStringLiteral("[Tooltips]")), startsWithHeader);
}

// SectionText runs from the header to the next "[" or to the end of the text.
TEST(LanguageText, SectionEndsAtTheNextBracket)
{
    const QString main = SectionText(kEnglishText, QStringLiteral("[Main Dialog]"));
    EXPECT_TRUE(main.startsWith(QStringLiteral("[Main Dialog]\r\n")));
    EXPECT_TRUE(main.endsWith(QStringLiteral("Replace Way1=Auto \r\n\r\n")));
    // Inside the section a key without a CR LF prefix still hits its first line first, so
    // "Reserved Words=" finds "Reserved Words:" before "Default Reserved Words=".
    EXPECT_EQ(GetLanguageValue(main, QStringLiteral("Reserved Words=")), QStringLiteral("Reserved Words:"));
    // "Cancel" lives only in later sections, so the section text no longer holds it.
    EXPECT_TRUE(GetLanguageValue(main, QStringLiteral("\r\nCancel=")).isEmpty());

    // A "[" inside a value ends the section there: later keys are not found.
    const QString bracketed = QStringLiteral("[Main Dialog]\r\nAnalyze=Search [beta]\r\nSave=Save\r\n[Tooltips]\r\n");
    const QString cut = SectionText(bracketed, QStringLiteral("[Main Dialog]"));
    // The "[" of "[beta]" is taken as the next header, so the cut ends right after "Search ".
    EXPECT_EQ(cut, QStringLiteral("[Main Dialog]\r\nAnalyze=Search "));
    EXPECT_EQ(GetLanguageValue(cut, QStringLiteral("\r\nAnalyze=")), QStringLiteral("Search "));
    EXPECT_TRUE(GetLanguageValue(cut, QStringLiteral("\r\nSave=")).isEmpty());

    // The last section runs to the end of the text; a missing one is empty.
    EXPECT_EQ(SectionText(kEnglishText, QStringLiteral("[Tooltips]")),
              QStringLiteral("[Tooltips]\r\nTooltip_Button_Close=Close"));
    // Unlike CutAtSection, which returns the whole text for a missing header, SectionText returns
    // an empty string.
    EXPECT_TRUE(SectionText(kEnglishText, QStringLiteral("[Config Dialog]")).isEmpty());
}

TEST(LanguageText, MessageTextFillsPlaceholderVerbatim)
{
    // The fill is user text: it must not be taken as a format.
    EXPECT_EQ(LanguageMessageText(kEnglishText, 2, QStringLiteral("100% %s %1 %d")),
              QStringLiteral("Database Connection Failure! Error Message: 100% %s %1 %d"));
    // Without a fill, a message that has no placeholder comes back as written.
    EXPECT_EQ(LanguageMessageText(kEnglishText, 12), QStringLiteral("No Article!"));
    // "MessageBox_1" must not match "MessageBox_12" nor "MessageBox_2" match "MessageBox_24".
    EXPECT_TRUE(LanguageMessageText(kEnglishText, 1).isEmpty());
    // The escape "\n" in the file stays two literal characters; the lookup does not expand it.
    EXPECT_EQ(LanguageMessageText(kEnglishText, 24),
              QStringLiteral("Your InternetExplorer is a low version,\\nplease update it"));
}

// LanguageMessageBox is called from a worker thread, while the test checks that the handler runs
// on the application's thread and that the file's message 2 is filled with the given text.
TEST(LanguageText, MessageBoxFromAWorkerUsesTheCurrentLanguage)
{
    TempProgramFolder folder;
    LanguageGuard guard;
    folder.writeUtf16("Language/English.ini", kEnglishText);
    MessageBox::Request seen;
    bool onUiThread = false;
    MessageBox::setHandlerForTests([&](const MessageBox::Request& request) {
        seen = request;
        onUiThread = QThread::currentThread() == qApp->thread();
        return QMessageBox::Retry;
    });
    // Atomic because the worker writes the answer while the main thread polls it.
    std::atomic<QMessageBox::StandardButton> answer = QMessageBox::NoButton;
    std::thread worker([&] {
        answer = LanguageMessageBox(2, QMessageBox::Critical, QMessageBox::Retry | QMessageBox::Cancel,
                                    QStringLiteral("disk full"));
    });
    // The handler is expected on the application's thread, which is this one, so it processes
    // events in 10 ms slices until the worker's answer arrives.
    while (answer == QMessageBox::NoButton)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    // Removes the handler before its captured locals go out of scope, so no later box reaches
    // them.
    MessageBox::setHandlerForTests({});
    EXPECT_EQ(answer, QMessageBox::Retry);
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(seen.text, QStringLiteral("Database Connection Failure! Error Message: disk full"));
    EXPECT_EQ(seen.caption, QStringLiteral("Quillora"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Retry | QMessageBox::Cancel);
}

TEST(LanguageText, MessageBoxWithoutLanguageFileShowsAnEmptyText)
{
    TempProgramFolder folder;
    LanguageGuard guard;
    MessageBox::Request seen;
    // Preset so that an empty text after the call proves the handler really overwrote it.
    seen.text = QStringLiteral("not shown");
    MessageBox::setHandlerForTests([&](const MessageBox::Request& request) {
        seen = request;
        return QMessageBox::Ok;
    });
    // The box is still shown and returns the handler's answer, even though no language file
    // exists.
    EXPECT_EQ(LanguageMessageBox(12, QMessageBox::Information), QMessageBox::Ok);
    MessageBox::setHandlerForTests({});
    EXPECT_TRUE(seen.text.isEmpty());
    EXPECT_EQ(seen.caption, QStringLiteral("Quillora"));
}

TEST(LanguageText, MessageBoxFromAGivenTextAndTheFileEditedMeanwhile)
{
    TempProgramFolder folder;
    LanguageGuard guard;
    QStringList texts;
    MessageBox::setHandlerForTests([&](const MessageBox::Request& request) {
        texts << request.text;
        return QMessageBox::Ok;
    });
    // The overload taking a text uses that text directly; no file exists yet at this point.
    LanguageMessageBox(kEnglishText, 12, QMessageBox::Information);
    // Every box reads the file again: an edit shows at the next box.
    folder.writeUtf16("Language/English.ini", QStringLiteral("\r\nMessageBox_12=Nothing here"));
    LanguageMessageBox(12, QMessageBox::Information);
    folder.writeUtf16("Language/English.ini", QStringLiteral("\r\nMessageBox_12=Still nothing"));
    LanguageMessageBox(12, QMessageBox::Information);
    MessageBox::setHandlerForTests({});
    EXPECT_EQ(
        texts,
        QStringList({QStringLiteral("No Article!"), QStringLiteral("Nothing here"), QStringLiteral("Still nothing")}));
}

// LanguageForUiLanguageId maps an id to a language, but only when that language's file passes the
// exists callback; otherwise it gives English.
TEST(LanguageText, UiLanguagePicksAShippedLanguageWhoseFileExists)
{
    const QStringList present = {QStringLiteral("Language/Chinese(Simplified).ini"),
                                 QStringLiteral("Language/Chinese(Traditional).ini"),
                                 QStringLiteral("Language/German.ini")};
    const auto exists = [&](const QString& path) { return present.contains(path); };
    const struct
    {
        quint16 id;
        const char16_t* language;
    } cases[] = {
        {0x0804, u"简体中文 -- Chinese(Simplified)"},
        {0x0404, u"繁體中文 -- Chinese(Traditional)"},
        {0x0C04, u"繁體中文 -- Chinese(Traditional)"},
        {0x1004, u"繁體中文 -- Chinese(Traditional)"},
        {0x1404, u"繁體中文 -- Chinese(Traditional)"},
        {0x0407, u"Deutsch -- German"},
        {0x0807, u"Deutsch -- German"},
        {0x1407, u"Deutsch -- German"},
        {0x0411, u"English"}, // Japanese file missing
        {0x0409, u"English"},
        {0x0000, u"English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageForUiLanguageId(c.id, exists), QString::fromUtf16(c.language)) << std::hex << c.id;
    // With every file reported present the same id gives Japanese, so the English above came from
    // the missing file alone.
    EXPECT_EQ(LanguageForUiLanguageId(0x0411, [](const QString&) { return true; }),
              QString::fromUtf16(u"日本語 -- Japanese"));
}

// WithEnglishFallback copies each key a section lacks from the English text to the end of that
// section. A missing section is inserted where English has it, a key with an empty value counts as
// present, and the "Language" name is never copied.
TEST(LanguageText, KeysTheFileLacksTakeTheEnglishText)
{
    // The reference English text whose keys and sections are merged in.
    const QString english = kBom +
        QStringLiteral("[General Settings]\r\nLanguage=English\r\n\r\n"
                       "[Main Dialog]\r\nStatistics=Statistics:\r\nWords Number=Word Amount:\r\n\r\n"
                       "[Progress Dialog]\r\nCancel=Abort\r\n\r\n"
                       "[Find & Replace Dialog]\r\nCancel=Cancel\r\n\r\n"
                       "[Tooltips]\r\nTooltip_Button_Close=Close\r\n");
    const struct
    {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"key added at the end of its section",
         kBom +
             QStringLiteral("[General Settings]\r\nLanguage=Deutsch -- German\r\n\r\n"
                            "[Main Dialog]\r\nStatistics=Statistik:\r\n\r\n"
                            "[Progress Dialog]\r\nCancel=Abbrechen\r\n\r\n"
                            "[Find & Replace Dialog]\r\nCancel=Abbrechen\r\n\r\n"
                            "[Tooltips]\r\nTooltip_Button_Close=Schliessen\r\n"),
         kBom +
             QStringLiteral("[General Settings]\r\nLanguage=Deutsch -- German\r\n\r\n"
                            "[Main Dialog]\r\nStatistics=Statistik:\r\nWords Number=Word Amount:\r\n\r\n"
                            "[Progress Dialog]\r\nCancel=Abbrechen\r\n\r\n"
                            "[Find & Replace Dialog]\r\nCancel=Abbrechen\r\n\r\n"
                            "[Tooltips]\r\nTooltip_Button_Close=Schliessen\r\n")},
        {"a key of the same name in another section does not count, a missing section comes in its place",
         QStringLiteral("[General Settings]\r\n\r\n[Main Dialog]\r\nStatistics=S\r\nWords Number=W\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nTooltip_Button_Close=X"),
         QStringLiteral("[General Settings]\r\n\r\n[Main Dialog]\r\nStatistics=S\r\nWords Number=W\r\n\r\n"
                        "[Progress Dialog]\r\nCancel=Abort\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nTooltip_Button_Close=X")},
        {"an empty value is the file's own; the language name is never borrowed",
         QStringLiteral("[Main Dialog]\r\nStatistics=\r\nWords Number=W\r\n\r\n[Progress Dialog]\r\nCancel=A\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nTooltip_Button_Close=X\r\n"),
         QStringLiteral("[Main Dialog]\r\nStatistics=\r\nWords Number=W\r\n\r\n[Progress Dialog]\r\nCancel=A\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nTooltip_Button_Close=X\r\n")},
        {"a last section without its final line break",
         QStringLiteral("[Main Dialog]\r\nStatistics=S\r\nWords Number=W\r\n\r\n[Progress Dialog]\r\nCancel=A\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nOther=O"),
         QStringLiteral("[Main Dialog]\r\nStatistics=S\r\nWords Number=W\r\n\r\n[Progress Dialog]\r\nCancel=A\r\n\r\n"
                        "[Find & Replace Dialog]\r\nCancel=C\r\n\r\n[Tooltips]\r\nOther=O\r\n"
                        "Tooltip_Button_Close=Close\r\n")},
        {"an empty text takes all but the language name", QString(),
         QStringLiteral("[Main Dialog]\r\nStatistics=Statistics:\r\nWords Number=Word Amount:\r\n\r\n"
                        "[Progress Dialog]\r\nCancel=Abort\r\n\r\n[Find & Replace Dialog]\r\nCancel=Cancel\r\n\r\n"
                        "[Tooltips]\r\nTooltip_Button_Close=Close\r\n\r\n")},
    };
    // Each case name appears in the failure output.
    for (const auto& c : cases)
        EXPECT_EQ(WithEnglishFallback(c.text, english), c.expected) << c.name;

    // Loaded, the section look-ups find it: the status caption is never blank.
    TempProgramFolder folder;
    LanguageGuard guard;
    folder.writeUtf16("Language/English.ini", english);
    folder.writeUtf16("Language/German.ini", cases[0].text);
    // Loading the German file applies the merge, so the key it lacks appears with the English
    // value.
    const QString german = LoadLanguageText(QStringLiteral("Deutsch -- German"));
    const QString main = SectionText(german, QStringLiteral("[Main Dialog]"));
    EXPECT_EQ(GetLanguageValue(main, QStringLiteral("\r\nWords Number=")), QStringLiteral("Word Amount:"));
    // A key the translation has keeps its own value rather than the English one.
    EXPECT_EQ(GetLanguageValue(main, QStringLiteral("\r\nStatistics=")), QStringLiteral("Statistik:"));
    // Merging English into itself adds nothing, so the English file loads unchanged.
    EXPECT_EQ(LoadLanguageText(QStringLiteral("English")), english);
}
