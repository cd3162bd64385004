// Writing in the article editor: keys, Backspace, Delete and pastes inside
// a word change only what they touch, in the working article and in a
// shown article (whose file follows every edit); clicks and the arrow keys
// still take the picker to a word.
#include "../ManualRewriteFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

using namespace manual_test;

namespace {

const QString kWorkingArticle = QStringLiteral("He was able to go home. The quick fox was quick.");

// What the user does after Ctrl+Home, and the text that must result.
struct Edit
{
    const char* name;
    std::function<void(QWidget& editor)> keys;
    QString before; // put in front of the text
    int dropped;    // characters of the text's start removed
};

QList<Edit> EditsInsideTheFirstWord()
{
    return {
        {"typing", [](QWidget& e) { gui::Type(e, QStringLiteral("XYZ ")); }, QStringLiteral("XYZ "), 0},
        {"typing into the word", [](QWidget& e) { gui::Type(e, QStringLiteral("XY")); }, QStringLiteral("XY"), 0},
        {"Backspace inside the word",
         [](QWidget& e) {
             gui::Type(e, QStringLiteral("XY"));
             QTest::keyClick(&e, Qt::Key_Backspace);
         },
         QStringLiteral("X"), 0},
        {"Delete inside the word",
         [](QWidget& e) {
             gui::Type(e, QStringLiteral("X"));
             QTest::keyClick(&e, Qt::Key_Delete);
         },
         QStringLiteral("X"), 1},
        {"paste inside the word",
         [](QWidget& e) {
             gui::Type(e, QStringLiteral("X"));
             QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
             QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
             gui::Type(e, QStringLiteral("c"));
         },
         QStringLiteral("Xabc"), 0},
    };
}

class ArticleTyping : public ManualRewriteFixture
{
protected:
    CMyRichEditCtrl& editor() { return ui().editArticle(); }

    // A click into the editor: the word there is selected and looked up.
    void clickInto(int position)
    {
        ASSERT_GE(position, 0);
        const QPoint at = editor().PosFromChar(position) + QPoint(3, 4);
        QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, editor().viewport()->mapFrom(&editor(), at));
    }

    // Ctrl+Home, then the edit; nothing is selected and the picker stays
    // closed after every key.
    void apply(const Edit& edit)
    {
        // Into "saw" (the working article's "was"): no run replaces it.
        const QString text = editor().GetRangeText(0, -1);
        clickInto(int(text.contains(QStringLiteral("saw")) ? text.indexOf(QStringLiteral("saw"))
                                                           : text.indexOf(QStringLiteral("was"))) +
                  1);
        ASSERT_TRUE(picker().isVisible()) << "a click into a word opens the picker";
        QTest::keyClick(&editor(), Qt::Key_Home, Qt::ControlModifier);
        edit.keys(editor());
        EXPECT_EQ(editor().GetSelText(), QString());
        EXPECT_FALSE(picker().isVisible());
    }
};

} // namespace

TEST_F(ArticleTyping, EditsInsideAWordOfTheWorkingArticleChangeOnlyTheirCharacters)
{
    for (const Edit& edit : EditsInsideTheFirstWord()) {
        SCOPED_TRACE(edit.name);
        editor().SetWindowText(kWorkingArticle);
        apply(edit);
        EXPECT_EQ(editor().GetWindowText(), edit.before + kWorkingArticle.mid(edit.dropped));
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ArticleTyping, EditsInsideAWordOfAShownArticleReachItsFileExactly)
{
    run(QStringLiteral("The quick fox saw a big dog."), QStringLiteral("4"));
    ASSERT_EQ(ui().listArticles().GetItemCount(), 5);
    boxes.clear();
    ui().clickReplaceWayTab(1);
    for (const Edit& edit : EditsInsideTheFirstWord()) {
        SCOPED_TRACE(edit.name);
        gui::ClickRow(ui().listArticles(), 2);
        const QString name = ui().listArticles().GetItemText(2, 0);
        ASSERT_EQ(ui().stcOperatingArticle().GetWindowText(), name + QStringLiteral(".rtf"));
        const QString shown = editor().GetWindowText();
        ASSERT_EQ(articleText(name), shown);
        apply(edit);
        const QString expected = edit.before + shown.mid(edit.dropped);
        EXPECT_EQ(editor().GetWindowText(), expected);
        EXPECT_EQ(articleText(name), expected);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ArticleTyping, AfterTypingClicksAndArrowKeysStillSelectTheWord)
{
    editor().SetWindowText(kWorkingArticle);
    clickInto(0);
    QTest::keyClick(&editor(), Qt::Key_Home, Qt::ControlModifier);
    gui::Type(editor(), QStringLiteral("So "));
    EXPECT_FALSE(picker().isVisible());

    QTest::keyClick(&editor(), Qt::Key_Right);
    EXPECT_EQ(editor().GetSelText(), QStringLiteral("He"));
    EXPECT_TRUE(picker().isVisible());
    const int quick = int(editor().GetRangeText(0, -1).indexOf(QStringLiteral("quick")));
    clickInto(quick + 1);
    EXPECT_EQ(editor().GetSelText(), QStringLiteral("quick"));
    EXPECT_EQ(picker().Word(), QStringLiteral("quick"));
    EXPECT_TRUE(picker().isVisible());

    // Enter makes a new line where the caret is.
    QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor(), Qt::Key_Return);
    gui::Type(editor(), QStringLiteral("Next"));
    EXPECT_EQ(editor().GetWindowText(), QStringLiteral("So ") + kWorkingArticle + QStringLiteral("\r\nNext"));
}
