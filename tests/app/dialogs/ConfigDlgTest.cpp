// The settings dialog over a working folder with the shipped language files
// and a Config.ini: what it shows, and what OK writes and applies.
#include "TempProgramFolder.h"

#include "app/dialogs/ConfigDlg.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"

#include "../MainWindowControls.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Copied into the folder's Language subfolder before each test;
// ShowsTheStoredValuesAndTheLanguages expects exactly the five display names these files give, in
// this order.
const char* const kLanguageFiles[] = {"English.ini", "Chinese(Simplified).ini", "Chinese(Traditional).ini",
                                      "German.ini", "Japanese.ini"};

// Builds an expected Config.ini text. Each key is passed with its trailing "=". When the key is
// found, only the text between the key and the next CR LF is swapped, so the line break stays;
// when it is absent, "key=value\r\n" is appended at the end. For example, {"Default Ignore
// Words=", "the,a"} turns "Default Ignore Words=<old>\r\n" into "Default Ignore Words=the,a\r\n".
QString DefaultFileWith(std::initializer_list<std::pair<const char*, const char*>> lines)
{
    QString text = DefaultConfigText();
    for (const auto& [key, value] : lines) {
        const QString line = QLatin1String(key);
        // indexOf takes the first match anywhere in the text, so a key must not also occur earlier
        // inside another line.
        const qsizetype at = text.indexOf(line);
        if (at < 0) {
            text += line + QLatin1String(value) + QStringLiteral("\r\n");
            continue;
        }
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"), at);
        text.replace(at + line.size(), end - at - line.size(), QLatin1String(value));
    }
    return text;
}

// Each test gets a fresh temporary program folder with the shipped language files, a main window,
// and English as the current language. g_strLanguage is a global that OK can change, so it is
// reset in both SetUp and TearDown to keep one test's choice out of the next.
class ConfigDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A language file that cannot be copied stops the test here, and the stream names the
        // file.
        for (const char* name : kLanguageFiles)
            ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + QLatin1String(name),
                                        QStringLiteral("Language/") + QLatin1String(name)))
                << name;
        // Any message box is recorded and answered with OK, so nothing blocks; tests that expect
        // no box check that `boxes` is empty.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        g_strLanguage = QStringLiteral("English");
    }
    void TearDown() override
    {
        // The dialog is destroyed while the recording handler is still installed, so a box raised
        // during destruction is still caught.
        settings.reset();
        MessageBox::setHandlerForTests(nullptr);
        g_strLanguage = QStringLiteral("English");
    }

    // Config.ini is UTF-16 with a byte order mark. The mark is added here and removed by
    // ReadConfig, so callers and expected texts never include it.
    void WriteConfig(const QString& textAfterMark) { folder.writeUtf16(kConfigIni, QChar(0xFEFF) + textAfterMark); }
    QString ReadConfig() const
    {
        QString text;
        EXPECT_TRUE(ReadUtf16File(kConfigIni, &text));
        return WithoutBom(text);
    }

    // Every call builds a new dialog and drops the previous one, so a test can reopen it to see
    // what the next run loads. OnInitDialog is called directly to fill the controls from
    // Config.ini and the current language without showing the window.
    void Open()
    {
        settings = std::make_unique<CConfigDlg>(&main);
        settings->OnInitDialog();
    }

    // Reads the combo's items in order; used to compare the whole list and to find an entry's
    // index by its display name.
    QStringList Languages() const
    {
        QStringList names;
        for (int i = 0; i < in<CComboBoxCtrl>("cmbLanguage").GetCount(); ++i)
            names.append(in<CComboBoxCtrl>("cmbLanguage").GetLBText(i));
        return names;
    }

    // A control of the settings dialog, and the main window's.
    template <typename T> T& in(const char* name) const { return gui::Find<T>(*settings, QLatin1String(name)); }
    MainWindowControls mainWindow() const { return MainWindowControls(main); }

    TempProgramFolder folder;
    QStringList boxes;
    // Declared before `settings`, so the dialog, which takes `main` as its parent, is destroyed
    // first.
    CSynpadDlg main;
    std::unique_ptr<CConfigDlg> settings;
};

} // namespace

// Each case starts from the default file and sets the controls. The expected file differs from the
// default only in the lines listed, so the "nothing changed" case shows that writing the rate, the
// pane flag and the amount with unchanged values leaves the file exactly as it was. The last case
// shows that an empty amount is stored as an empty value.
TEST_F(ConfigDlgTest, OkWritesWhatChangedAndAlwaysTheRateThePaneAndTheAmount)
{
    const struct
    {
        const char* name;
        // Index 3 is "Deutsch -- German" in the list the shipped files give.
        std::optional<int> language; // item to choose
        int rate;
        bool showSource;
        const char* amount;
        std::optional<const char*> ignore;   // typed into 1055
        std::optional<const char*> reserved; // typed into 1056
        QString expected;
    } cases[] = {
        {"nothing changed", std::nullopt, 5, false, "10", std::nullopt, std::nullopt, DefaultFileWith({})},
        {"every field", 3, 2, true, "35", "the,a", "Quillora",
         DefaultFileWith({{"Language=", "Deutsch -- German"},
                          {"Default Replace Degree=", "2"},
                          {"Always Display Source Article=", "1"},
                          {"Default Articles Number=", "35"},
                          {"Default Ignore Words=", "the,a"},
                          {"Default Reserved Words=", "Quillora"}})},
        {"amount not validated", std::nullopt, 0, false, "", std::nullopt, std::nullopt,
         DefaultFileWith({{"Default Replace Degree=", "0"}, {"Default Articles Number=", ""}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "every field" case switches the language to German at OK, so each case starts from
        // English again.
        g_strLanguage = QStringLiteral("English");
        // Marks main's ignore words, so the check below can show that they change only when the
        // dialog's edit was changed.
        main.SetIgnoreWords(QStringLiteral("kept"));
        WriteConfig(DefaultConfigText());
        Open();
        if (c.language)
            gui::Choose(in<CComboBoxCtrl>("cmbLanguage"), *c.language);
        gui::Choose(in<CComboBoxCtrl>("cmbReplaceRate"), c.rate);
        // A click toggles the box, so it is clicked only when the current state differs from the
        // wanted one.
        if ((in<CNCheckEx>("chkShowSource").GetCheck() != 0) != c.showSource)
            in<CNCheckEx>("chkShowSource").click();
        gui::ReplaceText(*in<CComboBoxCtrl>("cmbArticleAmount").lineEdit(), QLatin1String(c.amount));
        if (c.ignore)
            gui::ReplaceText(in<CNEditEx>("editIgnoreWords"), QLatin1String(*c.ignore));
        if (c.reserved)
            gui::Type(in<CNEditEx>("editReservedWords"), QLatin1String(*c.reserved));
        in<CNButtonEx>("btnOK").click();

        EXPECT_EQ(settings->result(), QDialog::Accepted);
        EXPECT_EQ(ReadConfig().toStdString(), c.expected.toStdString());
        // Main window's ignore words take the dialog's list at OK only when that edit was filled;
        // otherwise "kept" remains.
        EXPECT_EQ(main.IgnoreWords(), c.ignore ? QLatin1String(*c.ignore) : QStringLiteral("kept"));
        // With the source pane on, main window's own show-source check is disabled and the source
        // pane is shown; with it off, the check stays enabled and the pane hidden.
        EXPECT_EQ(mainWindow().chkShowSource().isEnabled(), !c.showSource);
        EXPECT_EQ(mainWindow().editSource().isVisibleTo(&main), c.showSource);
        EXPECT_EQ(mainWindow().editReserved().toPlainText(), QString()) << "reserved words change at the next start";
    }
    EXPECT_EQ(g_strLanguage, QStringLiteral("English")); // reset by the last case
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ConfigDlgTest, ChosenLanguageActsOnTheMainWindowAtOnce)
{
    WriteConfig(DefaultConfigText());
    Open();
    // The index is looked up by display name, so the test does not depend on the language's
    // position in the list.
    gui::Choose(in<CComboBoxCtrl>("cmbLanguage"), int(Languages().indexOf(QStringLiteral("Deutsch -- German"))));
    in<CNButtonEx>("btnOK").click();
    EXPECT_EQ(g_strLanguage, QStringLiteral("Deutsch -- German"));
    // The German label shows that OK relabels the main window at once, without a restart.
    EXPECT_EQ(mainWindow().stcArticleAmount().GetWindowText(), QStringLiteral("Artikelanzahl:"));
    // The next run of the dialog shows its own texts in that language.
    Open();
    EXPECT_EQ(in<CNStaticEx>("stcArticleAmount").GetWindowText(), QStringLiteral("Standard-Artikelanzahl:"));
}

TEST_F(ConfigDlgTest, ShowsTheStoredValuesAndTheLanguages)
{
    WriteConfig(DefaultFileWith({{"Default Ignore Words=", "the,a"},
                                 {"Default Reserved Words=", "Quillora"},
                                 {"Always Display Source Article=", "1"}}));
    // Set before Open, so the language combo must select German and the dialog's own texts (Cancel
    // below) come out in German.
    g_strLanguage = QStringLiteral("Deutsch -- German");
    Open();
    EXPECT_EQ(Languages(),
              (QStringList{QStringLiteral("English"), QStringLiteral("简体中文 -- Chinese(Simplified)"),
                           QStringLiteral("繁體中文 -- Chinese(Traditional)"), QStringLiteral("Deutsch -- German"),
                           QStringLiteral("日本語 -- Japanese")}));
    EXPECT_EQ(in<CComboBoxCtrl>("cmbLanguage").GetWindowText(), QStringLiteral("Deutsch -- German"));
    EXPECT_EQ(in<CComboBoxCtrl>("cmbArticleAmount").GetWindowText(), QStringLiteral("10"));
    // Six rate entries, indices 0 to 5; the default file selects the last.
    EXPECT_EQ(in<CComboBoxCtrl>("cmbReplaceRate").GetCurSel(), 5);
    EXPECT_EQ(in<CComboBoxCtrl>("cmbReplaceRate").GetCount(), 6);
    EXPECT_EQ(in<CNCheckEx>("chkShowSource").GetCheck(), 1);
    EXPECT_EQ(in<CNEditEx>("editIgnoreWords").toPlainText(), QStringLiteral("the,a"));
    EXPECT_EQ(in<CNEditEx>("editReservedWords").toPlainText(), QStringLiteral("Quillora"));
    EXPECT_EQ(in<CNButtonEx>("btnCancel").GetWindowText(), QStringLiteral("Abbrechen"));

    // A name matching no language file falls back to the first item.
    g_strLanguage = QStringLiteral("Klingon");
    Open();
    EXPECT_EQ(in<CComboBoxCtrl>("cmbLanguage").GetCurSel(), 0);
}

TEST_F(ConfigDlgTest, LastLineWithoutBreakIsNotTakenAndUnchangedListsAreNotWritten)
{
    // The reader takes a value only up to a CR LF: a rate on the last line
    // leaves "General" selected, and OK stores that.
    WriteConfig(QStringLiteral("[General Settings]\r\nDefault Replace Degree=1"));
    Open();
    // Index 3 is the same substitute shown when there is no Config.ini at all.
    EXPECT_EQ(in<CComboBoxCtrl>("cmbReplaceRate").GetCurSel(), 3);
    in<CNButtonEx>("btnOK").click();
    EXPECT_TRUE(ReadConfig().contains(QStringLiteral("Default Replace Degree=3\r\n")));

    // Ignore words on the last line are not shown, and an edit left alone
    // does not overwrite them.
    WriteConfig(QStringLiteral("[General Settings]\r\nDefault Replace Degree=1\r\nDefault Ignore Words=the,a"));
    Open();
    EXPECT_TRUE(in<CNEditEx>("editIgnoreWords").toPlainText().isEmpty());
    in<CNButtonEx>("btnOK").click();
    const QString text = ReadConfig();
    // The stored ignore words survive OK because the edit was left empty.
    EXPECT_EQ(ReadIniValue(kConfigIni, QStringLiteral("Default Ignore Words=")), QStringLiteral("the,a"))
        << text.toStdString();
    // The show-source flag is written as 0 although the file had no such line.
    EXPECT_EQ(ReadIniValue(kConfigIni, QStringLiteral("Always Display Source Article=")), QStringLiteral("0"));
    EXPECT_FALSE(text.contains(QStringLiteral("Default Reserved Words="))) << "not edited: not written";
}

// With no Config.ini, OnInitDialog returns false and the controls show substitutes: amount 20,
// rate index 3, the first language, unchecked, no ignore words.
TEST_F(ConfigDlgTest, WithoutConfigIniTheDialogShowsItsSubstitutes)
{
    ASSERT_FALSE(QFile::exists(kConfigIni));
    settings = std::make_unique<CConfigDlg>(&main);
    EXPECT_FALSE(settings->OnInitDialog());
    EXPECT_EQ(in<CComboBoxCtrl>("cmbArticleAmount").GetWindowText(), QStringLiteral("20"));
    EXPECT_EQ(in<CComboBoxCtrl>("cmbReplaceRate").GetCurSel(), 3);
    EXPECT_EQ(in<CComboBoxCtrl>("cmbLanguage").GetCurSel(), 0);
    EXPECT_EQ(in<CNCheckEx>("chkShowSource").GetCheck(), 0);
    EXPECT_TRUE(in<CNEditEx>("editIgnoreWords").toPlainText().isEmpty());
}

TEST_F(ConfigDlgTest, EscAndEnterOutsideTheListsDoNotCloseTheDialog)
{
    WriteConfig(DefaultConfigText());
    Open();
    settings->show();
    // Neither key sent to the article amount combo closes the dialog.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&in<CComboBoxCtrl>("cmbArticleAmount"), &press);
        EXPECT_TRUE(settings->isVisible());
    }
    in<CNEditEx>("editIgnoreWords").setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&in<CNEditEx>("editIgnoreWords"), &enter);
    // Enter in the ignore-words edit inserts a line break rather than pressing a button.
    EXPECT_EQ(in<CNEditEx>("editIgnoreWords").toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(settings->isVisible());
}

// Tab and Shift+Tab move focus between the two word lists instead of inserting a tab, and the
// edits keep their blanks as typed; only at OK are the items stored without blanks around them.
TEST_F(ConfigDlgTest, TabLeavesTheWordListsAndItemsAreStoredWithoutBlanksAround)
{
    WriteConfig(DefaultConfigText());
    Open();
    settings->show();
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings.get()));
    CNEditEx& ignore = in<CNEditEx>("editIgnoreWords");
    CNEditEx& reserved = in<CNEditEx>("editReservedWords");

    gui::Type(ignore, QStringLiteral(" the , a"));
    QTest::keyClick(&ignore, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &reserved);
    gui::Type(reserved, QStringLiteral("Ishmael,  November "));
    QTest::keyClick(&reserved, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &ignore);
    QTest::keyClick(&ignore, Qt::Key_Tab);
    // Tab from the reserved list leaves both lists for the next control.
    QTest::keyClick(&reserved, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &reserved);
    EXPECT_EQ(ignore.toPlainText(), QStringLiteral(" the , a"));
    EXPECT_EQ(reserved.toPlainText(), QStringLiteral("Ishmael,  November "));

    // Tabs and line breaks that came in by a paste or Enter stay out too.
    QGuiApplication::clipboard()->setText(QStringLiteral(",\tof\t\t"));
    ignore.setFocus();
    // Ctrl+End puts the cursor at the end, so the paste appends to " the , a".
    QTest::keyClick(&ignore, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&ignore, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&ignore, Qt::Key_Return);
    in<CNButtonEx>("btnOK").click();

    EXPECT_EQ(settings->result(), QDialog::Accepted);
    // The edit holds " the , a,\tof\t\t\n"; split at commas this gives " the ", " a" and
    // "\tof\t\t\n", which are stored trimmed as "the,a,of". Likewise "Ishmael,  November " becomes
    // "Ishmael,November".
    EXPECT_EQ(ReadIniValue(kConfigIni, QStringLiteral("Default Ignore Words=")), QStringLiteral("the,a,of"));
    EXPECT_EQ(ReadIniValue(kConfigIni, QStringLiteral("Default Reserved Words=")), QStringLiteral("Ishmael,November"));
    EXPECT_EQ(main.IgnoreWords(), QStringLiteral("the,a,of"));
}
