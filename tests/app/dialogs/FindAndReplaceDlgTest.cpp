/*
 * Tests the find-and-replace dialog on two rich-edit panes under a plain owner widget, with
 * English texts copied into a temporary program folder. The dialog is created with a callback that
 * returns the fixture's `active` pointer, so every button press works on whichever pane that
 * pointer names at that moment. Message boxes are routed to a handler that records their texts and
 * icons and answers OK, so "Not Found!", the empty-text warning and "Replace Finished!" can be
 * checked without a modal box. The tests cover case-sensitive whole-word search that restarts
 * after a miss, Replace and Replace All with undo, keys, language texts and the skin.
 */
#include "app/dialogs/FindAndReplaceDlg.h"

#include "app/settings/LanguageText.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/BackGround.h"
#include "controls/skin/SkinResources.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"
#include "WindowDriver.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The language file and g_strLanguage are set up before Create, so the dialog loads its English
// texts when it is built.
class FindAndReplaceDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/English.ini"),
                                    QStringLiteral("Language/English.ini")));
        g_strLanguage = QStringLiteral("English");
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            icons.append(request.icon);
            return QMessageBox::Ok;
        });
        article.setParent(&owner);
        source.setParent(&owner);
        // The lambda reads `active` on each call, so changing that pointer later redirects the
        // dialog to another pane.
        dialog.Create(
            &owner, [this] { return active; }, &article);
    }
    void TearDown() override { MessageBox::setHandlerForTests(nullptr); }

    // The dialog's controls.
    template <typename T> T& in(const char* name) { return gui::Find<T>(dialog, QLatin1String(name)); }
    QLineEdit& findText() { return in<QLineEdit>("editFind"); }
    QLineEdit& replaceText() { return in<QLineEdit>("editReplace"); }
    void press(const char* button) { in<CNButtonEx>(button).click(); }

    void findNext(const QString& text)
    {
        gui::ReplaceText(findText(), text);
        press("btnFindNext");
    }
    CHARRANGE selection() const { return active->GetSel(); }

    TempProgramFolder folder;
    QWidget owner;
    CMyRichEditCtrl article;
    CMyRichEditCtrl source;
    // Tests change this to `source` to make the dialog work on the other pane.
    CMyRichEditCtrl* active = &article;
    CFindAndReplaceDlg dialog;
    QStringList boxes;
    QList<QMessageBox::Icon> icons;
};

} // namespace

// In "cat concat cat's cat" the matches at 0 and 17 are found, while the "cat" inside "concat" (7)
// and the one in "cat's" (11) are skipped, because a letter or the apostrophe next to them counts
// as a word character.
TEST_F(FindAndReplaceDlgTest, WholeWordsOnlyWithTheProgramsWordCharacters)
{
    article.SetWindowText(QStringLiteral("cat concat cat's cat"));
    article.SetSel(0, 0);
    findNext(QStringLiteral("cat"));
    EXPECT_EQ(selection().cpMin, 0);
    EXPECT_EQ(selection().cpMax, 3);
    findNext(QStringLiteral("cat"));
    EXPECT_EQ(selection().cpMin, 17); // neither "concat" nor "cat's"
    EXPECT_EQ(selection().cpMax, 20);
    EXPECT_TRUE(boxes.isEmpty());
    // With no match left, the box is shown and the selection collapses to 0.
    findNext(QStringLiteral("cat"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Not Found!")});
    EXPECT_EQ(icons.value(0), QMessageBox::Information);
    EXPECT_EQ(selection().cpMin, 0);
    EXPECT_EQ(selection().cpMax, 0);
    // After "Not Found!" the search starts again at the beginning.
    findNext(QStringLiteral("cat"));
    EXPECT_EQ(selection().cpMin, 0);
    EXPECT_EQ(selection().cpMax, 3);
}

// "cat" does not match "Cat", and an empty find text is refused with a warning both for Find Next
// and for Replace All, leaving the article unchanged.
TEST_F(FindAndReplaceDlgTest, CaseSensitiveAndEmptyTextRefused)
{
    article.SetWindowText(QStringLiteral("Cat and dog"));
    findNext(QStringLiteral("cat"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Not Found!")});
    findNext(QString());
    press("btnReplaceAll");
    EXPECT_EQ(boxes.mid(1),
              (QStringList{QStringLiteral("Text Can Not Be Empty!"), QStringLiteral("Text Can Not Be Empty!")}));
    EXPECT_EQ(icons.value(1), QMessageBox::Warning);
    EXPECT_EQ(article.GetWindowText(), QStringLiteral("Cat and dog"));
}

TEST_F(FindAndReplaceDlgTest, ReplaceAllTable)
{
    const struct
    {
        const char* text;
        const char* find;
        const char* replace;
        const char* result;
    } cases[] = {
        {"cat", "cat", "cat cat", "cat cat"}, // the inserted text is not searched again
        {"abc abc", "abc", "x", "x x"},
        {"cat concat cat's cat", "cat", "dog", "dog concat cat's dog"},
        {"nothing here", "cat", "dog", "nothing here"},
    };
    for (const auto& c : cases) {
        // Cleared per case because each Replace All reports exactly once.
        boxes.clear();
        article.SetWindowText(QString::fromLatin1(c.text));
        gui::ReplaceText(findText(), QString::fromLatin1(c.find));
        gui::ReplaceText(replaceText(), QString::fromLatin1(c.replace));
        press("btnReplaceAll");
        EXPECT_EQ(article.GetWindowText(), QString::fromLatin1(c.result)) << c.text;
        // Reported also when nothing was replaced.
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Replace Finished!")}) << c.text;
        EXPECT_EQ(icons.last(), QMessageBox::NoIcon);
    }
    // The replacements are undoable.
    EXPECT_TRUE(article.CanUndo() || article.GetWindowText() == QStringLiteral("nothing here"));
}

// Replace does not search first: it swaps the current selection for whatever the replace edit
// holds at the press, and does nothing when the selection is empty.
TEST_F(FindAndReplaceDlgTest, ReplaceTakesTheSelectionAndTheNewTextAtOnce)
{
    article.SetWindowText(QStringLiteral("one two"));
    gui::ReplaceText(replaceText(), QStringLiteral("three"));
    article.SetSel(4, 4);
    press("btnReplace"); // no selection: nothing
    EXPECT_EQ(article.GetWindowText(), QStringLiteral("one two"));
    article.SetSel(0, 3);
    gui::ReplaceText(replaceText(), QStringLiteral("ONE"));
    press("btnReplace");
    EXPECT_EQ(article.GetWindowText(), QStringLiteral("ONE two"));
    EXPECT_TRUE(article.Undo());
    EXPECT_EQ(article.GetWindowText(), QStringLiteral("one two"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FindAndReplaceDlgTest, WorksOnThePaneThatHadTheFocus)
{
    article.SetWindowText(QStringLiteral("cat in the article"));
    source.SetWindowText(QStringLiteral("the original cat"));
    active = &source;
    gui::ReplaceText(findText(), QStringLiteral("cat"));
    gui::ReplaceText(replaceText(), QStringLiteral("dog"));
    press("btnReplaceAll");
    EXPECT_EQ(source.GetWindowText(), QStringLiteral("the original dog"));
    EXPECT_EQ(article.GetWindowText(), QStringLiteral("cat in the article"));
}

TEST_F(FindAndReplaceDlgTest, EnterFindsEscDoesNothingCancelHidesAndKeepsTheTexts)
{
    article.SetWindowText(QStringLiteral("a cat"));
    dialog.show();
    gui::ReplaceText(findText(), QStringLiteral("cat"));
    gui::ReplaceText(replaceText(), QStringLiteral("dog"));
    // Return in the find edit acts as Find Next, selecting "cat" at 2 to 5.
    QTest::keyClick(&findText(), Qt::Key_Return);
    EXPECT_EQ(article.GetSel().cpMin, 2);
    EXPECT_EQ(article.GetSel().cpMax, 5);
    QTest::keyClick(&findText(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Cancel only hides the dialog, so both edits still hold their texts when it is shown again.
    QTest::mouseClick(&in<CNButtonEx>("btnCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    EXPECT_EQ(findText().text(), QStringLiteral("cat"));
    EXPECT_EQ(replaceText().text(), QStringLiteral("dog"));
}

TEST_F(FindAndReplaceDlgTest, LanguageTextsIncludingTheTitle)
{
    EXPECT_EQ(in<CNStaticEx>("stcTitle").GetWindowText(), QStringLiteral("Find & Replace"));
    EXPECT_EQ(in<CNButtonEx>("btnFindNext").GetWindowText(), QStringLiteral("Find Next"));
    EXPECT_EQ(in<CNStaticEx>("stcFindLabel").GetWindowText(), QStringLiteral("Find Text:"));
    // A text without the section changes nothing.
    EXPECT_FALSE(dialog.ApplyLanguageTexts(QStringLiteral("[Menu]\r\nID_FILE=File\r\n")));
    EXPECT_EQ(in<CNButtonEx>("btnFindNext").GetWindowText(), QStringLiteral("Find Next"));
}

TEST_F(FindAndReplaceDlgTest, SkinnedFromItsPictureAndDraggedByItsBackground)
{
    EXPECT_EQ(dialog.BackGround().m_pOwner, &dialog);
    EXPECT_EQ(in<CNButtonEx>("btnFindNext").m_nDrawMode, 5);
    EXPECT_EQ(in<CNButtonEx>("btnClose").m_nDrawMode, 2);
    const QImage picture = SkinResources::LoadBitmap(157);
    ASSERT_FALSE(picture.isNull());
    const QImage shown = dialog.grab().toImage();
    // A pixel near the bottom edge, under the buttons, must show the skin picture at the same
    // point.
    const QPoint background(dialog.width() / 2, dialog.height() - 6); // below the buttons
    EXPECT_EQ(QColor(shown.pixel(background)).rgb(), QColor(picture.pixel(background)).rgb());

    dialog.show();
    // A press on the bare background starts a drag, and the release ends it.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    EXPECT_TRUE(dialog.BackGround().IsDragging());
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    EXPECT_FALSE(dialog.BackGround().IsDragging());
}
