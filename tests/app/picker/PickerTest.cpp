// The synonym picker on a real main dialog: clicks into the article,
// look-ups, picks and the moves between words.
#include "../ManualRewriteFixture.h"

#include "app/picker/PickerPlacement.h"
#include "app/settings/ProgramMessages.h"
#include "platform/db/DbError.h"
#include "tests/engine/wordforms/ArticleCases.h"

#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace manual_test;

namespace {

const QString kArticle = QStringLiteral("He was able to go home. The quick fox was quick.");

class Picker : public ManualRewriteFixture
{
protected:
    void SetUp() override
    {
        ManualRewriteFixture::SetUp();
        if (HasFatalFailure())
            return;
        search(kArticle, QStringLiteral("fox"));
        ASSERT_TRUE(boxes.isEmpty());
    }

    void autoJump(bool on)
    {
        if ((autoJumpBox().GetCheck() != 0) != on)
            autoJumpBox().click();
        ASSERT_EQ(picker().AutoJump(), on);
    }

    // A click into the article, at its start.
    void clickIntoArticle()
    {
        ui().editArticle().setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(ui().editArticle().viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    }

    QString selected() const { return ui().editArticle().GetSelText(); }
    QString replacedLabel() const { return ui().stcReplaced().GetWindowText(); }
};

} // namespace

TEST_F(Picker, ClickIntoAWordShowsItsSynonymsBesideIt)
{
    const QPoint wordAt = ui().editArticle().mapToGlobal(ui().editArticle().PosFromChar(28));
    QTest::mouseClick(ui().editArticle().viewport(), Qt::LeftButton, {},
                      ui().editArticle().viewport()->mapFromGlobal(wordAt + QPoint(8, 4)));
    ASSERT_TRUE(picker().isVisible());
    EXPECT_EQ(selected(), QStringLiteral("quick"));
    EXPECT_EQ(picker().Word(), QStringLiteral("quick"));
    EXPECT_EQ(pickerWord().text(), QStringLiteral("quick"));
    const QStringList items = picker().ListedItems();
    EXPECT_EQ(items.value(0), QStringLiteral("(blank)"));
    for (const char* synonym : {"fast", "rapid", "speedy", "core"})
        EXPECT_TRUE(items.contains(QLatin1String(synonym))) << synonym;
    EXPECT_EQ(pickerTypes().count(), 1); // ten items or fewer: the first tab only
    EXPECT_TRUE(tempDat().contains(QStringLiteral("[28,33]quick()<")));
    // Below the word's line, at its left edge.
    const QRect frame = picker().frameGeometry();
    EXPECT_EQ(frame.left(), wordAt.x());
    EXPECT_EQ(frame.top(),
              std::max(wordAt.y() + dialog->DefaultWordFormat().yHeight / 20 + 9,
                       wordAt.y() + ui().editArticle().cursorRect().height() + kPickerLineClearance));
    QCoreApplication::processEvents(); // the window system's activation
    EXPECT_TRUE(ui().editArticle().hasFocus());

    // A second look-up of the word is a file search only.
    const int calls = store->calls;
    caretInto(QStringLiteral("quick."), 2);
    EXPECT_EQ(selected(), QStringLiteral("quick"));
    EXPECT_EQ(picker().ListedItems(), items);
    EXPECT_EQ(store->calls, calls);

    // Blanks and reserved words hide it.
    caretInto(QStringLiteral(". The"), 1);
    EXPECT_FALSE(picker().isVisible());
    caretInto(QStringLiteral("quick"));
    caretInto(QStringLiteral("fox"));
    EXPECT_FALSE(picker().isVisible());
}

TEST_F(Picker, IsAPopupOfTheMainWindowHiddenWhenTheWindowMoves)
{
    const auto clickInto = [this](const QString& word) {
        const int at = int(ui().editArticle().GetRangeText(0, -1).indexOf(word));
        const QPoint wordAt = ui().editArticle().mapToGlobal(ui().editArticle().PosFromChar(at));
        QTest::mouseClick(ui().editArticle().viewport(), Qt::LeftButton, {},
                          ui().editArticle().viewport()->mapFromGlobal(wordAt + QPoint(8, 4)));
        return wordAt;
    };
    clickInto(QStringLiteral("quick"));
    ASSERT_TRUE(picker().isVisible());
    // A tool window transient for the main window: no task bar entry.
    EXPECT_EQ(picker().windowType(), Qt::Tool);
    ASSERT_NE(picker().windowHandle(), nullptr);
    EXPECT_EQ(picker().windowHandle()->transientParent(), dialog->windowHandle());

    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"the window drag", [this] { dialog->move(dialog->pos() + QPoint(40, 30)); }},
        {"the window system", [this] { dialog->windowHandle()->setPosition(dialog->pos() + QPoint(-25, 15)); }},
    };
    for (const auto& [how, move] : moves) {
        clickInto(QStringLiteral("home"));
        ASSERT_TRUE(picker().isVisible()) << how;
        move();
        QCoreApplication::processEvents();
        EXPECT_FALSE(picker().isVisible()) << how << ": it stays behind over other text";

        // The next click places it beside the word where the window now is.
        const QPoint wordAt = clickInto(QStringLiteral("quick"));
        EXPECT_TRUE(picker().isVisible()) << how;
        EXPECT_EQ(picker().frameGeometry().left(), wordAt.x()) << how;
        EXPECT_GT(picker().frameGeometry().top(), wordAt.y()) << how;

        // And so does the next arrow key.
        clickInto(QStringLiteral("go"));
        move();
        QCoreApplication::processEvents();
        EXPECT_FALSE(picker().isVisible()) << how;
        QTest::keyClick(&ui().editArticle(), Qt::Key_Right);
        EXPECT_EQ(selected(), QStringLiteral("home")) << how;
        const int home = int(ui().editArticle().GetRangeText(0, -1).indexOf(QStringLiteral("home")));
        EXPECT_TRUE(picker().isVisible()) << how;
        EXPECT_EQ(picker().frameGeometry().left(),
                  ui().editArticle().mapToGlobal(ui().editArticle().PosFromChar(home)).x())
            << how;
    }
}

TEST_F(Picker, TopEdgeKeepsAGapBelowTheWordsLine)
{
    // Text as tall as the placement assumes, and taller: the picker's black
    // top edge never lies on the word's line, where it would read as the
    // underline of a phrase.
    for (const int points : {12, 24, 40}) {
        const std::uint32_t mask = ui().editArticle().SetEventMask(0);
        ui().editArticle().SetSel(0, -1);
        CHARFORMATW format;
        format.dwMask = CFM_SIZE;
        format.yHeight = points * 20;
        ui().editArticle().SetSelectionCharFormat(format);
        ui().editArticle().SetSel(0, 0);
        ui().editArticle().SetEventMask(mask);
        QCoreApplication::processEvents();

        const QString text = ui().editArticle().GetRangeText(0, -1);
        const int quick = int(text.indexOf(QStringLiteral("quick")));
        const QPoint wordAt = ui().editArticle().mapToGlobal(ui().editArticle().PosFromChar(quick));
        // The line below begins where the first character further down stands.
        int nextLineTop = -1;
        for (int at = quick; at < text.size() && nextLineTop < 0; ++at) {
            const int top = ui().editArticle().mapToGlobal(ui().editArticle().PosFromChar(at)).y();
            if (top > wordAt.y())
                nextLineTop = top;
        }
        if (nextLineTop < 0) { // the word's line is the last one: its height is the caret's
            nextLineTop = wordAt.y() + ui().editArticle().cursorRect().height();
        }
        caretInto(QStringLiteral("quick"));
        ASSERT_EQ(selected(), QStringLiteral("quick")) << points;
        ASSERT_TRUE(picker().isVisible()) << points;
        const QRect frame = picker().frameGeometry();
        EXPECT_EQ(frame.left(), wordAt.x()) << points;
        EXPECT_GE(frame.top() - nextLineTop, kPickerLineClearance) << points << " pt";
        EXPECT_LE(
            frame.top(),
            std::max(wordAt.y() + dialog->DefaultWordFormat().yHeight / 20 + 9, nextLineTop + kPickerLineClearance + 1))
            << points << " pt: no further down than the gap needs (a pixel for the line's rounded height)";
    }
}

TEST(PickerPlacement, EdgesKeepClearOfTheLine)
{
    const QRect line(100, 200, 300, 20); // rows 200 to 219
    const int height = 220;
    const struct
    {
        int top;
        int expected;
    } cases[] = {
        {230, 230},                           // below, clear already: as placed
        {224, 224},                           // below, exactly the gap
        {221, 224},                           // below, too close: moved down
        {205, 224},                           // below, on the line itself
        {-40, -40},                           // above, clear already
        {200 - 4 - height, 200 - 4 - height}, // above, exactly the gap
        {-10, 200 - 4 - height},              // above, its bottom on the line: moved up
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickerTopClearOfLine(c.top, height, line), c.expected) << c.top;
}

TEST_F(Picker, PhraseAtTheCaretAndWordsWithoutSynonyms)
{
    caretInto(QStringLiteral("to go"), 1); // in the last word of the underlined phrase
    EXPECT_EQ(selected(), QStringLiteral("was able to"));
    EXPECT_EQ(pickerWord().text(), QStringLiteral("was able to"));
    EXPECT_FALSE(picker().ListedItems().isEmpty());

    // A "not_exist" line leaves the picker visible and empty.
    writeTempDat(QStringLiteral("[0,2]He(not_exist)\r\n"));
    caretInto(QStringLiteral("He"));
    EXPECT_TRUE(picker().isVisible());
    EXPECT_TRUE(picker().ListedItems().isEmpty());
    EXPECT_EQ(tempDat(), QStringLiteral("[0,2]He(not_exist)\r\n"));
}

TEST_F(Picker, PickingColoursRecordsAndCounts)
{
    autoJump(false);
    caretInto(QStringLiteral("quick"));
    pick(QStringLiteral("fast"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("He was able to go home. The fast fox was quick."));
    const CHARFORMATW fast = formatOf(28, 32);
    EXPECT_EQ(fast.crTextColor, ui().btnReplacedColor().m_crColor.load());
    EXPECT_FALSE(fast.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(replacedTempDat(), QStringLiteral("[fast]=quick\r\n"));
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":1/11=9.09%"))) << replacedLabel().toStdString();
    // Auto Jump off: the picker stays on the replaced word with its list.
    EXPECT_EQ(selected(), QStringLiteral("fast"));
    EXPECT_TRUE(picker().isVisible());

    // The replaced word looks up its original; the same pick again counts
    // nothing and adds no line, a different one does both.
    caretInto(QStringLiteral("He"));
    caretInto(QStringLiteral("fast"));
    EXPECT_EQ(pickerWord().text(), QStringLiteral("quick"));
    EXPECT_TRUE(synonymList().GetCheck(int(picker().ListedItems().indexOf(QStringLiteral("fast")))));
    pick(QStringLiteral("fast"));
    EXPECT_EQ(replacedTempDat(), QStringLiteral("[fast]=quick\r\n"));
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":1/11=9.09%")));
    pick(QStringLiteral("rapid"));
    EXPECT_EQ(replacedTempDat(), QStringLiteral("[fast]=quick\r\n[rapid]=quick\r\n"));
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":2/11=18.18%")));

    // A phrase synonym is underlined too and counts the original's words.
    caretInto(QStringLiteral("able"));
    QString phrase;
    for (const QString& item : picker().ListedItems())
        if (item.indexOf(u' ') >= 1)
            phrase = item;
    ASSERT_FALSE(phrase.isEmpty()) << picker().ListedItems().join(u',').toStdString();
    pick(phrase);
    const int at = int(ui().editArticle().GetRangeText(0, -1).indexOf(phrase));
    ASSERT_EQ(at, 3);
    const CHARFORMATW underlined = formatOf(at, at + int(phrase.size()));
    EXPECT_TRUE(underlined.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(underlined.crTextColor, ui().btnReplacedColor().m_crColor.load());
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":5/11=45.45%")));

    // "(blank)" deletes the word: counted, not recorded.
    const QString record = replacedTempDat();
    caretInto(QStringLiteral("home"));
    pick(QStringLiteral("(blank)"));
    EXPECT_FALSE(ui().editArticle().GetWindowText().contains(QStringLiteral("home")));
    EXPECT_EQ(replacedTempDat(), record);
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":6/11=54.55%")));
}

TEST_F(Picker, AutoJumpPassesOverWordsWithoutSynonyms)
{
    autoJump(true);
    caretInto(QStringLiteral("quick"));
    pick(QStringLiteral("fast"));
    // The reserved "fox" is passed over; the picker stands at "was".
    EXPECT_EQ(selected(), QStringLiteral("was"));
    EXPECT_TRUE(picker().isVisible());
    EXPECT_EQ(pickerWord().text(), QStringLiteral("was"));
    EXPECT_FALSE(picker().ListedItems().isEmpty());

    // ">" and "<" move word by word.
    nextButton().click();
    EXPECT_EQ(selected(), QStringLiteral("quick"));
    prevButton().click();
    EXPECT_EQ(selected(), QStringLiteral("was"));
}

TEST_F(Picker, MovesBackwardsSkipBackwardsOverWordsWithoutSynonyms)
{
    // "The" has no synonyms and "fox" is reserved: both are passed over in
    // the way the user moves, once the skip is armed by a pick with Auto
    // Jump or by ">".
    enum class Arm {
        PickWithAutoJump,
        NextButton
    };
    enum class Move {
        LeftKeyInArticle,
        LeftKeyInPicker,
        PrevButton,
        NextButton
    };
    struct Case
    {
        const char* name;
        Arm arm;
        const char* armedAt; // where the arming leaves the picker
        std::vector<std::pair<Move, const char*>> moves;
    };
    const Case cases[] = {
        {"Left key after Auto Jump", Arm::PickWithAutoJump, "was", {{Move::LeftKeyInArticle, "fast"}}},
        {"\"<\" after Auto Jump", Arm::PickWithAutoJump, "was", {{Move::PrevButton, "fast"}}},
        {"Left in the picker after Auto Jump", Arm::PickWithAutoJump, "was", {{Move::LeftKeyInPicker, "fast"}}},
        {"Left key after \">\"", Arm::NextButton, "quick", {{Move::LeftKeyInArticle, "home"}}},
        {"\"<\" after \">\"", Arm::NextButton, "quick", {{Move::PrevButton, "home"}}},
        {"back twice, then forward again",
         Arm::NextButton,
         "quick",
         {{Move::PrevButton, "home"},
          {Move::PrevButton, "go"},
          {Move::NextButton, "home"},
          {Move::NextButton, "quick"}}},
        {"back past both to the phrase",
         Arm::PickWithAutoJump,
         "was",
         {{Move::LeftKeyInArticle, "fast"},
          {Move::LeftKeyInArticle, "home"},
          {Move::LeftKeyInArticle, "go"},
          {Move::LeftKeyInArticle, "was able to"}}},
    };
    const QString article = ui().editArticle().GetWindowText();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        clickIntoArticle(); // leaves no skip armed
        ui().editArticle().SetWindowText(article);
        search(article, QStringLiteral("fox"));
        WriteUtf16File(QStringLiteral("replacedtemp.dat"), QString());
        if (test.arm == Arm::PickWithAutoJump) {
            autoJump(true);
            caretInto(QStringLiteral("quick"));
            pick(QStringLiteral("fast"));
        } else {
            autoJump(false);
            caretInto(QStringLiteral("home"));
            nextButton().click();
        }
        ASSERT_EQ(selected(), QLatin1String(test.armedAt));
        for (const auto& [move, expected] : test.moves) {
            switch (move) {
            case Move::LeftKeyInArticle:
                QTest::keyClick(&ui().editArticle(), Qt::Key_Left);
                break;
            case Move::LeftKeyInPicker:
                QTest::keyClick(&synonymList(), Qt::Key_Left);
                break;
            case Move::PrevButton:
                prevButton().click();
                break;
            case Move::NextButton:
                nextButton().click();
                break;
            }
            EXPECT_EQ(selected(), QLatin1String(expected));
            EXPECT_TRUE(picker().isVisible());
            EXPECT_FALSE(picker().ListedItems().isEmpty());
        }
    }
}

TEST_F(Picker, ArrowKeysJumpFromWordToWord)
{
    caretInto(QStringLiteral("go"));
    EXPECT_EQ(selected(), QStringLiteral("go"));
    QTest::keyClick(&ui().editArticle(), Qt::Key_Right);
    EXPECT_EQ(selected(), QStringLiteral("home"));
    QTest::keyClick(&ui().editArticle(), Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("go"));
    QTest::keyClick(&ui().editArticle(), Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("was able to"));
    // Left at the first word changes nothing.
    caretInto(QStringLiteral("He"));
    QTest::keyClick(&ui().editArticle(), Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("He"));
}

TEST_F(Picker, OptButtonOnlyInMaintenanceMode)
{
    EXPECT_FALSE(picker().OptimizationEnabled());
    EXPECT_FALSE(optButton().isVisibleTo(&picker()));
    optButton().click();
    EXPECT_FALSE(libraryEditor().HasWindow());

    folder.writeUtf16(QStringLiteral("Config.ini"),
                      QStringLiteral("\ufeff[General Settings]\r\nLanguage=English\r\nEnable Optimization=1\r\n"));
    picker().OnInitDialog();
    EXPECT_TRUE(picker().OptimizationEnabled());
    EXPECT_TRUE(optButton().isVisibleTo(&picker()));
    caretInto(QStringLiteral("quick"));
    optButton().click();
    EXPECT_TRUE(libraryEditor().HasWindow());
    libraryEditor().hide();
}

TEST_F(Picker, UnreadableConfigIniIsReportedAndKeepsTheOptButtonHidden)
{
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("Config.ini"))));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Config.ini")));
    boxes.clear();
    picker().OnInitDialog();
    EXPECT_FALSE(picker().OptimizationEnabled());
    EXPECT_FALSE(gui::Find<CNButtonEx>(picker(), QStringLiteral("btnOpt")).isVisibleTo(&picker()));
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("Config.ini"))) << boxTexts().first().toStdString();
    EXPECT_TRUE(boxTexts().first().endsWith(MessageText(Message::SettingNotRead))) << boxTexts().first().toStdString();
    EXPECT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("Config.ini")));
}

namespace {

// An article whose "a"/"an" must follow the picks.
class PickerArticles : public ManualRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        QList<LibraryEntry> entries = ManualRewriteFixture::libraryEntries();
        entries.append({
            {QStringLiteral("apple"), QStringLiteral("noun"), QStringLiteral("pear,orange")},
            {QStringLiteral("dog"), QStringLiteral("noun"), QStringLiteral("owl,old hound")},
            {QStringLiteral("day"), QStringLiteral("noun"), QStringLiteral("hour,unit")},
            {QStringLiteral("fox"), QStringLiteral("noun"), QStringLiteral("animal,beast")},
        });
        return entries;
    }

    void SetUp() override
    {
        ManualRewriteFixture::SetUp();
        if (HasFatalFailure())
            return;
        search(QStringLiteral("A fox saw an apple, a dog and a\r\nday."));
        ASSERT_TRUE(boxes.isEmpty());
        if (autoJumpBox().GetCheck() != 0)
            autoJumpBox().click();
    }

    QString text() const { return ui().editArticle().GetRangeText(0, -1); }
    QString replacedLabel() const { return ui().stcReplaced().GetWindowText(); }
};

} // namespace

TEST_F(PickerArticles, PickMakesTheArticleBeforeTheWordAgree)
{
    const struct
    {
        const char* word; // the text's word, clicked
        const char* pick;
        const char* article;  // the text after the pick
        const char* replaced; // the word in the replaced-words colour
        int count;            // the Replaced count: one more for each new pick, whatever the article
    } cases[] = {
        {"fox", "animal", "An animal saw an apple, a dog and a\rday.", "animal", 1}, // capitalised
        {"apple", "pear", "An animal saw a pear, a dog and a\rday.", "pear", 2},
        {"pear", "orange", "An animal saw an orange, a dog and a\rday.", "orange", 3}, // a replaced word again
        {"dog", "old hound", "An animal saw an orange, an old hound and a\rday.", "old hound", 4}, // a phrase
        {"day", "hour", "An animal saw an orange, an old hound and a\rhour.", "hour", 5}, // not across a line end
        {"hour", "unit", "An animal saw an orange, an old hound and a\runit.", "unit", 6},
        {"animal", "beast", "A beast saw an orange, an old hound and a\runit.", "beast", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        caretInto(QString::fromUtf8(c.word));
        pick(QString::fromUtf8(c.pick));
        EXPECT_EQ(text(), QString::fromUtf8(c.article));
        EXPECT_EQ(ui().editArticle().GetSelText(), QString::fromUtf8(c.pick));
        const int at = int(text().indexOf(QString::fromUtf8(c.replaced)));
        const int end = at + int(strlen(c.replaced));
        EXPECT_EQ(formatOf(at, end).crTextColor, ui().btnReplacedColor().m_crColor.load());
        // The article and the blank behind it keep the text's colour.
        const int articleStart = int(text().lastIndexOf(u' ', at - 2)) + 1;
        const CHARFORMATW article = formatOf(articleStart, at);
        EXPECT_NE(article.crTextColor, ui().btnReplacedColor().m_crColor.load());
        EXPECT_FALSE(article.dwEffects & CFE_UNDERLINE);
        EXPECT_TRUE(replacedLabel().contains(QStringLiteral(":%1/").arg(c.count))) << replacedLabel().toStdString();
    }
    EXPECT_EQ(replacedTempDat(),
              QStringLiteral("[animal]=fox\r\n[pear]=apple\r\n[orange]=apple\r\n"
                             "[old hound]=dog\r\n[hour]=day\r\n[unit]=day\r\n[beast]=fox\r\n"));
}

namespace {

// A word as the library keeps it: a capital that only starts the word (as at
// a sentence start) is the picker's to give.
QString LibraryForm(const QString& word)
{
    if (word.size() > 1 && word[0].isUpper() && word[1].isLower())
        return word[0].toLower() + word.mid(1);
    return word;
}

// A library with every word of the article case table and its picks (and
// another word for a word the table leaves as it is).
class PickerArticleCases : public ManualRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        std::map<QString, QStringList> synonyms;
        for (const article_cases::ArticleCase& c : article_cases::kArticleCases) {
            for (const article_cases::Group& group : article_cases::PartsOf(c.text).groups) {
                QStringList& list = synonyms[LibraryForm(group.word)];
                const QString synonym =
                    group.replaced && !group.pick.isEmpty() ? LibraryForm(group.pick) : QStringLiteral("other");
                if (!list.contains(synonym))
                    list.append(synonym);
            }
        }
        QList<LibraryEntry> entries;
        for (const auto& [word, list] : synonyms)
            entries.append({word, QStringLiteral("noun"), list.join(u',')});
        return entries;
    }

    QString text() const { return ui().editArticle().GetRangeText(0, -1); }
};

} // namespace

TEST_F(PickerArticleCases, ArticlesAroundReplacementsAsTheCaseTableHasThem)
{
    bool first = true;
    for (const article_cases::ArticleCase& c : article_cases::kArticleCases) {
        SCOPED_TRACE(c.what);
        // Each case in a program of its own, as a user would try it.
        if (!std::exchange(first, false)) {
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        if (autoJumpBox().GetCheck() != 0)
            autoJumpBox().click();
        const article_cases::Parts parts = article_cases::PartsOf(c.text);
        search(parts.original());
        ASSERT_TRUE(boxes.isEmpty());
        // The picks in the article's order, each word found where the picks
        // before it left it (the editor holds a paragraph end as one CR).
        const auto length = [](QString piece) {
            return int(piece.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).size());
        };
        int at = length(parts.between.first());
        for (qsizetype i = 0; i < parts.groups.size(); ++i) {
            const article_cases::Group& group = parts.groups[i];
            const int next = length(parts.between[i + 1]);
            if (!group.replaced) {
                at += int(group.word.size()) + next;
                continue;
            }
            ui().editArticle().SetSel(at + 1, at + 1);
            QCoreApplication::processEvents();
            ASSERT_EQ(ui().editArticle().GetSelText().toStdString(), group.word.toStdString());
            pick(group.pick.isEmpty() ? QStringLiteral("(blank)") : group.pick);
            at = int(ui().editArticle().GetSel().cpMax) + next;
        }
        EXPECT_EQ(text().toStdString(),
                  QString::fromUtf8(c.expected).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toStdString());
    }
}

// A library failure during one look-up: one message, an empty picker, and
// temp.dat as it was (no half-made record cached in it), whether the
// library keeps failing or fails once and answers the next query.
TEST_F(Picker, DatabaseErrorInALookUpIsOneMessageAndChangesNothing)
{
    // A word without a line of its own takes the longest road: its
    // synonyms, its irregular base, its form's synonyms.
    QString list = tempDat();
    list.remove(QStringLiteral("[18,22]home()\r\n"));
    ASSERT_FALSE(list.contains(QStringLiteral("home")));
    writeTempDat(list);
    const QString before = tempDat();
    for (const bool failOnce : {true, false}) {
        SCOPED_TRACE(failOnce ? "fails once" : "keeps failing");
        boxes.clear();
        int failures = 0;
        store->onLookUp = [&failures, failOnce](const QString&) {
            if (failOnce && failures > 0)
                return;
            ++failures;
            throw DbError(QStringLiteral("disk I/O error"));
        };
        caretInto(QStringLiteral(". The"), 1);
        caretInto(QStringLiteral("home"));
        store->onLookUp = nullptr;
        EXPECT_EQ(failures, 1);
        ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'|').toStdString();
        EXPECT_TRUE(boxTexts().front().contains(QStringLiteral("disk I/O error")));
        EXPECT_TRUE(picker().ListedItems().isEmpty());
        EXPECT_EQ(pickerTypes().count(), 0);
        EXPECT_EQ(tempDat(), before);
    }

    // The library answers again: the same word is looked up as usual.
    boxes.clear();
    caretInto(QStringLiteral(". The"), 1);
    caretInto(QStringLiteral("home"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(picker().ListedItems().contains(QStringLiteral("house")));
    EXPECT_TRUE(tempDat().contains(QStringLiteral("[x,x]home()<")));
}
