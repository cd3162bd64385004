// The main dialog's start on a real dialog: language choice, settings into
// the controls, the language texts and the library count.
#include "app/ResourceIds.h"
#include "app/mainwindow/SynpadApp.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"

#include "../KeyedLibrary.h"
#include "../MainWindowControls.h"
#include "TempProgramFolder.h"
#include "controls/skin/CaptionFit.h"
#include "platform/DialogUnits.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/UiLanguage.h"
#include "platform/db/Connection.h"
#include "tools/synlib/LibraryBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kBom = QString(QChar(0xFEFF));

QByteArray ShippedLanguageFile(const QString& name)
{
    QByteArray bytes;
    ReadFileBytes(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR) + u'/' + name, &bytes);
    return bytes;
}

// A program folder with the shipped English texts and a small keyed library;
// message boxes are recorded.
class MainDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.writeBytes(QStringLiteral("Language/English.ini"), ShippedLanguageFile(QStringLiteral("English.ini")));
        WriteKeyedLibrary(folder,
                          {{QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast,rapid")},
                           {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large")},
                           {QStringLiteral("zebra"), QStringLiteral("noun"), std::nullopt}});
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        g_strLanguage = QStringLiteral("English");
    }

    void TearDown() override
    {
        dialog.reset();
        MessageBox::setHandlerForTests(nullptr);
        SetSystemDefaultUILanguageForTests(0);
        g_strLanguage = QStringLiteral("English");
    }

    // Starts the dialog on the default Config.ini with one line replaced
    // (or added when the key is not among the defaults).
    void startWith(const QString& key = {}, const QString& line = {})
    {
        QString text = DefaultConfigText();
        if (!key.isEmpty()) {
            const qsizetype at = text.indexOf(u'\n' + key);
            if (at >= 0) {
                const qsizetype end = text.indexOf(QStringLiteral("\r\n"), at + 1);
                text.replace(at + 1, end - at - 1, line);
            } else {
                text += line + QStringLiteral("\r\n");
            }
        }
        folder.writeUtf16(QStringLiteral("Config.ini"), kBom + text);
        start();
    }

    void start()
    {
        dialog = std::make_unique<CSynpadDlg>();
        ASSERT_TRUE(dialog->OnInitDialog());
    }

    MainWindowControls ui() const { return MainWindowControls(*dialog); }

    CHARFORMATW editorDefault() const
    {
        CHARFORMATW format;
        ui().editArticle().GetDefaultCharFormat(format);
        return format;
    }

    CNButtonEx& findReplaceButton(const char* name) const
    {
        return gui::Find<CNButtonEx>(ui().dlgFindReplace(), QLatin1String(name));
    }

    TempProgramFolder folder;
    QStringList boxes;
    std::unique_ptr<CSynpadDlg> dialog;
};

} // namespace

// Default Config.ini as written, so no line is replaced and no message box is expected.
TEST_F(MainDialog, DefaultSettingsReachTheControls)
{
    startWith();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(ui().cmbArticleAmount().GetWindowText(), QStringLiteral("10"));
    EXPECT_EQ(dialog->ArticleAmount(), QStringLiteral("10"));
    // Index 5 is the last of the six rates listed at the end of the English texts test, which is
    // why its text reads "Very Low".
    EXPECT_EQ(ui().cmbReplaceRate().GetCurSel(), 5);
    EXPECT_EQ(ui().cmbReplaceRate().GetWindowText(), QStringLiteral("Very Low"));
    // The original-article pane is hidden and the article editor covers it.
    EXPECT_TRUE(ui().editSource().isHidden());
    EXPECT_TRUE(ui().stcSourceArticle().isHidden());
    EXPECT_EQ(ui().chkShowSource().GetCheck(), 0);
    EXPECT_TRUE(ui().chkShowSource().isEnabled());
    // With the source pane hidden, the article editor is stretched down to the source editor's
    // bottom edge, and its top sits at 101 dialog units converted to pixels.
    EXPECT_EQ(ui().editArticle().geometry().bottom(), ui().editSource().geometry().bottom());
    EXPECT_EQ(ui().editArticle().geometry().top(), DialogUnits::toPixelsY(101));
    EXPECT_EQ(dialog->SaveAllFormat(), 0);
    EXPECT_TRUE(dialog->ScrambleData());

    const CHARFORMATW format = editorDefault();
    EXPECT_EQ(format.faceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(format.yHeight, 320);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_FALSE(format.dwEffects & CFE_ITALIC);
    EXPECT_EQ(format.crTextColor, COLORREF(8388608));
    EXPECT_EQ(ui().btnReplacedColor().m_crColor.load(), COLORREF(255));
    EXPECT_EQ(ui().btnReservedColor().m_crColor.load(), COLORREF(12632256));
    EXPECT_EQ(dialog->ReservedWordFormat().yHeight, 320);
    EXPECT_TRUE(ui().btnBold().isChecked());
    EXPECT_FALSE(ui().btnItalic().isChecked());
    EXPECT_EQ(dialog->PhraseFormat().dwMask, CFM_UNDERLINE);
}

TEST_F(MainDialog, EmptyAndOddSettingsTakeTheirSubstitutes)
{
    // Each startWith builds a fresh dialog over a rewritten Config.ini, so every pair below tests
    // one setting on its own; an empty size gives a height of 240.
    startWith(QStringLiteral("Default Words Size="), QStringLiteral("Default Words Size="));
    EXPECT_EQ(editorDefault().yHeight, 240);

    startWith(QStringLiteral("Default Words Font="),
              QStringLiteral("Default Words Font=An Extraordinarily Long Face Name Beyond"));
    // The face name is cut to its first 31 characters: "An " (3) + "Extraordinarily " (16) + "Long
    // " (5) + "Face " (5) + "Na" (2).
    EXPECT_EQ(editorDefault().faceName(), QStringLiteral("An Extraordinarily Long Face Na"));

    startWith(QStringLiteral("Default Words Italic="), QStringLiteral("Default Words Italic=1"));
    EXPECT_TRUE(editorDefault().dwEffects & CFE_ITALIC);
    EXPECT_TRUE(ui().btnItalic().isChecked());

    // Zero is not taken as a colour: replaced words fall back to RGB(0, 0, 255) and reserved words
    // to RGB(255, 0, 0).
    startWith(QStringLiteral("Replaced Words Color="), QStringLiteral("Replaced Words Color=0"));
    EXPECT_EQ(ui().btnReplacedColor().m_crColor.load(), RGB(0, 0, 255));

    startWith(QStringLiteral("Reserved Words Color="), QStringLiteral("Reserved Words Color=0"));
    EXPECT_EQ(ui().btnReservedColor().m_crColor.load(), RGB(255, 0, 0));

    // An empty article number shows "2" in the amount box.
    startWith(QStringLiteral("Default Articles Number="), QStringLiteral("Default Articles Number="));
    EXPECT_EQ(ui().cmbArticleAmount().GetWindowText(), QStringLiteral("2"));

    startWith(QStringLiteral("Default Saveall Format="), QStringLiteral("Default Saveall Format=1"));
    EXPECT_EQ(dialog->SaveAllFormat(), 1);
}

TEST_F(MainDialog, AlwaysDisplaySourceShowsThePaneWithACheckedDisabledBox)
{
    startWith(QStringLiteral("Always Display Source Article="), QStringLiteral("Always Display Source Article=1"));
    EXPECT_FALSE(ui().editSource().isHidden());
    EXPECT_FALSE(ui().stcSourceArticle().isHidden());
    EXPECT_EQ(ui().chkShowSource().GetCheck(), 1);
    EXPECT_FALSE(ui().chkShowSource().isEnabled());
    // Shown, the source pane sits below the article editor, whose bottom now lies above the source
    // editor's top.
    EXPECT_LT(ui().editArticle().geometry().bottom(), ui().editSource().geometry().top());
}

TEST_F(MainDialog, EnableOptimizationAnywhereTurnsScramblingOff)
{
    // The empty file is created first and WriteLibrary then fills it with a one-word library.
    folder.writeBytes(QStringLiteral("SysFunsSource.db"), {});
    WriteLibrary(folder.filePath(QStringLiteral("SysFunsSource.db")), QString(), false,
                 {{QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast")}}, {});
    // The replacement line carries "Enable Optimization=1" after a comma inside the ignore-words
    // value, and a CRLF inside it adds a SourceDB line naming the library above; the test expects
    // scrambling off even so.
    startWith(QStringLiteral("Default Ignore Words="),
              QStringLiteral("Default Ignore Words=the,Enable Optimization=1\r\nSourceDB=") +
                  folder.filePath(QStringLiteral("SysFunsSource.db")));
    EXPECT_FALSE(dialog->ScrambleData());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(MainDialog, StartsInTheManualViewWithTheAutoViewOneTabAway)
{
    startWith();
    EXPECT_EQ(ui().tabReplaceWay().m_nSelected, 0);
    EXPECT_FALSE(ui().btnSearchPhrase().isHidden());
    EXPECT_FALSE(ui().chkShowSource().isHidden());
    EXPECT_TRUE(ui().btnAutoRewrite().isHidden());
    EXPECT_TRUE(ui().listArticles().isHidden());
    EXPECT_TRUE(ui().chkSelectAll().isHidden());
    EXPECT_FALSE(ui().btnSaveAll().isEnabled());
    // The reserved-words editor ends 6 pixels above the first control below it, which is the
    // search button on the manual tab and the article amount box on the auto tab.
    EXPECT_EQ(ui().editReserved().geometry().bottom(), ui().btnSearchPhrase().geometry().top() - 6);

    ui().clickReplaceWayTab(1);
    EXPECT_EQ(dialog->CurrentPanel(), 1);
    EXPECT_FALSE(ui().btnAutoRewrite().isHidden());
    EXPECT_FALSE(ui().listArticles().isHidden());
    EXPECT_TRUE(ui().btnSearchPhrase().isHidden());
    EXPECT_EQ(ui().editReserved().geometry().bottom(), ui().cmbArticleAmount().geometry().top() - 6);
}

TEST_F(MainDialog, GermanUiLanguageWithItsFileStartsInGermanAndIsStored)
{
    folder.writeBytes(QStringLiteral("Language/German.ini"), ShippedLanguageFile(QStringLiteral("German.ini")));
    // The dialog is started with no stored Language, so the UI language id decides, and the German
    // file is present for it.
    SetSystemDefaultUILanguageForTests(0x0407);
    startWith();
    EXPECT_EQ(g_strLanguage, QStringLiteral("Deutsch -- German"));
    // Leading CRLF anchors the key at a line start, so only the Language line itself is read back;
    // startup stores the chosen language there.
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")),
              QStringLiteral("Deutsch -- German"));
    EXPECT_EQ(ui().stcReservedWords().GetWindowText(), QStringLiteral("Geschützte Wörter:"));
    EXPECT_EQ(ui().btnSearchPhrase().GetWindowText(), QStringLiteral("Phrasen suchen"));
    EXPECT_EQ(ui().btnClose().toolTip(), QStringLiteral("Schließen"));
    // Menu button 4 shows the current language's name.
    EXPECT_EQ(ui().btnMenu(4).GetWindowText(), QStringLiteral("Deutsch -- German"));
}

TEST_F(MainDialog, UiLanguagePicksTheShippedFileOrEnglish)
{
    const struct
    {
        quint16 uiLanguage;
        const char* file; // shipped into Language/, or none
        QString expected;
    } cases[] = {
        {0x1004, "Chinese(Traditional).ini", QStringLiteral("繁體中文 -- Chinese(Traditional)")},
        {0x0804, "Chinese(Simplified).ini", QStringLiteral("简体中文 -- Chinese(Simplified)")},
        {0x0C07, "German.ini", QStringLiteral("Deutsch -- German")},
        {0x0411, "Japanese.ini", QStringLiteral("日本語 -- Japanese")},
        {0x0407, nullptr, QStringLiteral("English")}, // German without its file
        {0x040C, nullptr, QStringLiteral("English")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiLanguage);
        // All four language files are removed before each case so a file written for an earlier
        // case cannot decide a later one.
        for (const char* name : {"Chinese(Traditional).ini", "Chinese(Simplified).ini", "German.ini", "Japanese.ini"})
            QFile::remove(folder.filePath(QStringLiteral("Language/") + QLatin1String(name)));
        if (c.file)
            folder.writeBytes(QStringLiteral("Language/") + QLatin1String(c.file),
                              ShippedLanguageFile(QLatin1String(c.file)));
        SetSystemDefaultUILanguageForTests(c.uiLanguage);
        // startWith rewrites Config.ini from the defaults, which clears the Language line stored
        // by the previous case.
        startWith();
        EXPECT_EQ(g_strLanguage, c.expected);
        EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage=")), c.expected);
    }
}

TEST_F(MainDialog, StoredLanguageWinsOverTheUiLanguage)
{
    folder.writeBytes(QStringLiteral("Language/German.ini"), ShippedLanguageFile(QStringLiteral("German.ini")));
    SetSystemDefaultUILanguageForTests(0x0407);
    // A stored Language line is used even when the UI language has its file present.
    startWith(QStringLiteral("Language="), QStringLiteral("Language=English"));
    EXPECT_EQ(g_strLanguage, QStringLiteral("English"));
    EXPECT_EQ(ui().stcReservedWords().GetWindowText(), QStringLiteral("Reserved Words:"));
}

TEST_F(MainDialog, EnglishTextsReachEveryControlAndTooltip)
{
    startWith(QStringLiteral("Language="), QStringLiteral("Language=English"));
    const struct
    {
        QString shown;
        QString expected;
    } texts[] = {
        {ui().stcReservedWords().GetWindowText(), QStringLiteral("Reserved Words:")},
        {ui().stcArticleAmount().GetWindowText(), QStringLiteral("Article Amount:")},
        {ui().stcReplaceRate().GetWindowText(), QStringLiteral("Replace Rate:")},
        {ui().btnSearchPhrase().GetWindowText(), QStringLiteral("Search Phrase")},
        {ui().btnAutoRewrite().GetWindowText(), QStringLiteral("Auto-rewrite")},
        {ui().chkShowSource().GetWindowText(), QStringLiteral("Display Original Article")},
        {ui().stcArticleList().GetWindowText(), QStringLiteral("Article List:")},
        {ui().listArticles().headerItem()->text(1), QStringLiteral("Replace Rate")},
        {ui().btnMagicRewrite().GetWindowText(), QStringLiteral("Magic Rewrite")},
        {ui().tabReplaceWay().m_strTabText[0], QStringLiteral("Manual")},
        {ui().tabReplaceWay().m_strTabText[1], QStringLiteral("Auto ")},
        {ui().btnWordsInfo().GetWindowText(), QStringLiteral("Words:3")},
        {ui().stcOperatingArticle().GetWindowText(), QStringLiteral("Operating Article")},
        {ui().stcStatistics().GetWindowText(), QStringLiteral("Statistics:")},
        {ui().stcSaveArticle().GetWindowText(), QStringLiteral("Save Current Article:")},
        {ui().stcSourceArticle().GetWindowText(), QStringLiteral("Original Article")},
        {ui().btnSave().GetWindowText(), QStringLiteral("Save")},
        {ui().btnSaveAll().GetWindowText(), QStringLiteral("Save all")},
        {ui().btnMenu(0).GetWindowText(), QStringLiteral("File")},
        {ui().btnMenu(2).GetWindowText(), QStringLiteral("Settings")},
        {ui().btnMenu(3).GetWindowText(), QStringLiteral("Help")},
        {ui().btnMenu(4).GetWindowText(), QStringLiteral("English")},
        {ui().btnSearchPhrase().toolTip(), QStringLiteral("Found Out All Phrases From Operating Article")},
        {ui().btnWordsInfo().toolTip(), QStringLiteral("The Amount of Phrase Within Words Liberary")},
        {ui().btnFont().toolTip(), QStringLiteral("Modify Font (Effective Only After Restarting the Program)")},
        {ui().btnReservedColor().toolTip(), QStringLiteral("Reserved Words Font Color")},
        {ui().chkSelectAll().toolTip(), QStringLiteral("Select All")},
        {ui().btnMinimize().toolTip(), QStringLiteral("Minimize")},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.shown, t.expected);
    QStringList rates;
    for (int i = 0; i < ui().cmbReplaceRate().GetCount(); ++i)
        rates << ui().cmbReplaceRate().GetLBText(i);
    // The six rates in combo order, index 0 to 5; DefaultSettingsReachTheControls relies on index
    // 5 being "Very Low".
    EXPECT_EQ(rates,
              (QStringList{QStringLiteral("Topmost"), QStringLiteral("Very High"), QStringLiteral("High"),
                           QStringLiteral("General"), QStringLiteral("Low"), QStringLiteral("Very Low")}));
}

TEST_F(MainDialog, LanguageSwitchRenamesTheOpenFindAndReplaceDialog)
{
    folder.writeBytes(QStringLiteral("Language/German.ini"), ShippedLanguageFile(QStringLiteral("German.ini")));
    startWith(QStringLiteral("Language="), QStringLiteral("Language=English"));
    // Opens the find and replace dialog in English before the language is switched.
    dialog->OnEditFindReplace();
    ASSERT_TRUE(ui().dlgFindReplace().HasWindow());
    EXPECT_EQ(findReplaceButton("btnReplace").GetWindowText(), QStringLiteral("Replace"));

    g_strLanguage = QStringLiteral("Deutsch -- German");
    // ApplyLanguage is called directly with the new name; the already open find and replace dialog
    // is expected to take the German texts as well.
    dialog->ApplyLanguage(g_strLanguage);
    EXPECT_EQ(findReplaceButton("btnReplace").GetWindowText(), QStringLiteral("Ersetzen"));
    EXPECT_EQ(findReplaceButton("btnReplace").toolTip(), QStringLiteral("Ersetzen"));
    EXPECT_EQ(findReplaceButton("btnCancel").toolTip(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(ui().stcReservedWords().GetWindowText(), QStringLiteral("Geschützte Wörter:"));
    ui().dlgFindReplace().hide();
}

TEST_F(MainDialog, CaptionsTheLanguageFileLacksTakeTheEnglishText)
{
    // German without its "Words Number" line: the status caption shows the
    // English text instead of the bare count.
    QString german;
    ASSERT_TRUE(ReadUtf16File(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/German.ini"), &german));
    // The search includes the CRLF in front of the key, so at points at the line break before the
    // line, never at the file's first line.
    const qsizetype at = german.indexOf(QStringLiteral("\r\nWords Number="));
    ASSERT_GT(at, 0);
    // Removes from that CRLF up to, but not including, the next one (searched from at + 2 to skip
    // the first), so the line disappears and the lines around it stay separated by a single CRLF.
    german.remove(at, german.indexOf(QStringLiteral("\r\n"), at + 2) - at);
    folder.writeUtf16(QStringLiteral("Language/German.ini"), german);
    startWith(QStringLiteral("Language="), QStringLiteral("Language=Deutsch -- German"));
    // Only the prefix is compared because the count follows the English caption.
    EXPECT_TRUE(ui().stcWordAmount().GetWindowText().startsWith(QStringLiteral("Word Amount:")))
        << ui().stcWordAmount().GetWindowText().toStdString();
    EXPECT_EQ(ui().stcReservedWords().GetWindowText(), QStringLiteral("Geschützte Wörter:"));
}

TEST_F(MainDialog, LibraryIsCountedOnceAndTheCountCached)
{
    startWith();
    // The first start counts the three entries of the SetUp library and writes 3 into Config.ini.
    EXPECT_EQ(ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("Words Number=")), QStringLiteral("3"));
    // The cache is read, not the library: a stored count stands.
    startWith(QStringLiteral("Words Number="), QStringLiteral("Words Number=777"));
    EXPECT_EQ(ui().btnWordsInfo().GetWindowText(), QStringLiteral("Words:777"));
}

TEST_F(MainDialog, LibraryThatIsEmptyOrWithoutTablesFailsTheStart)
{
    const QString config = kBom + DefaultConfigText();
    // The dialog is built directly, not through startWith, so the Config.ini written just before
    // each call is the one it reads; exactly one box is expected, holding the failure prefix and
    // the library's own message.
    const auto failsWith = [&](const QString& providerText) {
        boxes.clear();
        dialog = std::make_unique<CSynpadDlg>();
        EXPECT_FALSE(dialog->OnInitDialog());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first(), QStringLiteral("Database Connection Failure! Error Message: ") + providerText);
    };
    folder.writeUtf16(QStringLiteral("Config.ini"), config);
    // Overwrites the keyed library from SetUp with zero bytes.
    folder.writeBytes(QStringLiteral("SysFuns.dll"), {});
    failsWith(QStringLiteral("the library file is empty or not named: \"%1\"")
                  .arg(folder.filePath(QStringLiteral("SysFuns.dll"))));

    // Maintenance mode: an empty SourceDB, a 0-byte copy, a copy without tables.
    const QString maintenance = config + QStringLiteral("Enable Optimization=1\r\nSourceDB=");
    // The trailing CRLF ends the SourceDB line, so SourceDB is empty and the message quotes an
    // empty name.
    folder.writeUtf16(QStringLiteral("Config.ini"), maintenance + QStringLiteral("\r\n"));
    failsWith(QStringLiteral("the library file is empty or not named: \"\""));

    const QString copy = folder.filePath(QStringLiteral("copy.db"));
    folder.writeBytes(QStringLiteral("copy.db"), {});
    folder.writeUtf16(QStringLiteral("Config.ini"), maintenance + copy + QStringLiteral("\r\n"));
    failsWith(QStringLiteral("the library file is empty or not named: \"%1\"").arg(copy));

    // A real library without entries is written into the copy, then its IR table is dropped,
    // leaving a file that is neither empty nor complete.
    WriteLibrary(copy, QString(), false, {}, {});
    {
        Connection db;
        db.openFile(copy, QString());
        db.execute(QStringLiteral("DROP TABLE IR"));
    }
    failsWith(QStringLiteral("no such table: IR"));
}

TEST_F(MainDialog, MaintenanceCopyOfTheKeyedLibraryOpensWithTheInstallationPassword)
{
    // The copy is taken from the keyed library written in SetUp, so it needs that library's
    // password.
    QFile::copy(folder.filePath(QStringLiteral("SysFuns.dll")), folder.filePath(QStringLiteral("keyed copy.db")));
    folder.writeUtf16(QStringLiteral("Config.ini"),
                      kBom + DefaultConfigText() + QStringLiteral("Enable Optimization=1\r\nSourceDB=") +
                          folder.filePath(QStringLiteral("keyed copy.db")) + QStringLiteral("\r\n"));
    // start, not startWith, keeps the Config.ini just written with the SourceDB line.
    start();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(dialog->DatabasePath(), folder.filePath(QStringLiteral("keyed copy.db")));
}

TEST(WaitBoxText, LongTranslationsWrapInsideTheTextRectangle)
{
    TempProgramFolder folder;
    for (const char* file : {"German.ini", "Japanese.ini"}) {
        SCOPED_TRACE(file);
        folder.writeBytes(QStringLiteral("Language/") + QLatin1String(file), ShippedLanguageFile(QLatin1String(file)));
        // chopped(4) removes ".ini", so "German.ini" selects the language "German".
        g_strLanguage = QLatin1String(file).chopped(4);
        CAutoRewriteMsgDlg box;
        // The zero-delay timer fires once DoModal's event loop is running and closes the box, so
        // DoModal returns without user input.
        QTimer::singleShot(0, &box, [&box] { box.CloseFromRun(); });
        box.DoModal();
        const QLabel* text = box.messageText();
        EXPECT_EQ(text->text(),
                  GetLanguageValue(LoadLanguageText(g_strLanguage), QStringLiteral("\r\nMessageBox_27=")));
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
        // Whole within its rectangle, in the font and lines it is drawn in,
        // and the label wraps where a text is wider than the box.
        EXPECT_TRUE(CaptionFits(box.messageText()->DrawnFont(), text->text(), text->contentsRect().size(),
                                box.messageText()->DrawnWrapped()));
        // QLabel::heightForWidth returns -1 when word wrap is off, so a positive value shows the
        // label wraps; that height must fit in the label.
        const int wrappedHeight = text->heightForWidth(text->width()); // -1: the label does not wrap
        EXPECT_GT(wrappedHeight, 0);
        EXPECT_LE(wrappedHeight, text->height());
    }
    // g_strLanguage is a global shared with later tests, so it is put back to English.
    g_strLanguage = QStringLiteral("English");
}

TEST(WorkingFiles, FreshFolderGetsTheDefaultsAndExistingFilesStay)
{
    TempProgramFolder folder;
    // Run on the empty TempProgramFolder; the checks below find the created files inside it.
    CSynpadApp::CreateMissingWorkingFiles();
    const QByteArray config = folder.readBytes(QStringLiteral("Config.ini"));
    // 678 bytes: a two-byte byte order mark plus 338 UTF-16 code units of the default text.
    ASSERT_EQ(config.size(), 2 + 338 * 2);
    // FF FE is the little-endian UTF-16 byte order mark.
    EXPECT_EQ(config.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(config.constData() + 2), 338), DefaultConfigText());
    for (const char* name : {"temp", "Language"})
        EXPECT_TRUE(QFileInfo(folder.filePath(QLatin1String(name))).isDir()) << name;
    for (const char* name : {"temp.dat", "replacedtemp.dat"}) {
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QLatin1String(name)))) << name;
        EXPECT_EQ(QFileInfo(folder.filePath(QLatin1String(name))).size(), 0) << name;
    }

    // A second run must leave files that already exist untouched, even ones with invalid content.
    folder.writeBytes(QStringLiteral("temp.dat"), "words");
    folder.writeBytes(QStringLiteral("Config.ini"), "mine");
    CSynpadApp::CreateMissingWorkingFiles();
    EXPECT_EQ(folder.readBytes(QStringLiteral("temp.dat")), QByteArray("words"));
    EXPECT_EQ(folder.readBytes(QStringLiteral("Config.ini")), QByteArray("mine"));
}

TEST(MainWindowTitle, ProductNameOrAFileNameBeforeIt)
{
    // Accepted titles are exactly the product name, or a non-empty name followed by " - " and the
    // product name; the match is case-sensitive.
    EXPECT_TRUE(CSynpadApp::IsMainWindowTitle(QStringLiteral("Quillora")));
    EXPECT_TRUE(CSynpadApp::IsMainWindowTitle(QStringLiteral("notes.txt - Quillora")));
    EXPECT_FALSE(CSynpadApp::IsMainWindowTitle(QStringLiteral(" - Quillora")));
    EXPECT_FALSE(CSynpadApp::IsMainWindowTitle(QStringLiteral("Quillora Help")));
    EXPECT_FALSE(CSynpadApp::IsMainWindowTitle(QStringLiteral("quillora")));
}
