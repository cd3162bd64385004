// The synonym picker on a real main dialog: clicks into the article,
// look-ups, picks and the moves between words.
#include "../ManualRewriteFixture.h"

#include "platform/db/DbError.h"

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
        if ((picker().m_chkAutoJump.GetCheck() != 0) != on)
            picker().m_chkAutoJump.click();
        ASSERT_EQ(picker().m_bAutoJump, on ? 1 : 0);
    }

    QString selected() const { return dialog->m_editArticle.GetSelText(); }
    QString replacedLabel() const { return dialog->m_stcReplaced.GetWindowText(); }
};

} // namespace

TEST_F(Picker, ClickIntoAWordShowsItsSynonymsBesideIt)
{
    const QPoint wordAt = dialog->m_editArticle.mapToGlobal(dialog->m_editArticle.PosFromChar(28));
    QTest::mouseClick(dialog->m_editArticle.viewport(), Qt::LeftButton, {},
                      dialog->m_editArticle.viewport()->mapFromGlobal(wordAt + QPoint(8, 4)));
    ASSERT_TRUE(picker().isVisible());
    EXPECT_EQ(selected(), QStringLiteral("quick"));
    EXPECT_EQ(picker().m_strWord, QStringLiteral("quick"));
    EXPECT_EQ(picker().m_editWord.text(), QStringLiteral("quick"));
    const QStringList items = picker().ListedItems();
    EXPECT_EQ(items.value(0), QStringLiteral("(blank)"));
    for (const char* synonym : {"fast", "rapid", "speedy", "core"})
        EXPECT_TRUE(items.contains(QLatin1String(synonym))) << synonym;
    EXPECT_EQ(picker().m_tabTypes.count(), 1); // ten items or fewer: the first tab only
    EXPECT_TRUE(tempDat().contains(QStringLiteral("[28,33]quick()<")));
    // Below the word's line, at its left edge.
    const QRect frame = picker().frameGeometry();
    EXPECT_EQ(frame.left(), wordAt.x());
    EXPECT_EQ(frame.top(), wordAt.y() + dialog->m_cfDefault.yHeight / 20 + 9);
    QCoreApplication::processEvents(); // the window system's activation
    EXPECT_TRUE(dialog->m_editArticle.hasFocus());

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

TEST_F(Picker, PhraseAtTheCaretAndWordsWithoutSynonyms)
{
    caretInto(QStringLiteral("to go"), 1); // in the last word of the underlined phrase
    EXPECT_EQ(selected(), QStringLiteral("was able to"));
    EXPECT_EQ(picker().m_strWord, QStringLiteral("was able to"));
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
    EXPECT_EQ(dialog->m_editArticle.GetWindowText(), QStringLiteral("He was able to go home. The fast fox was quick."));
    const CHARFORMATW fast = formatOf(28, 32);
    EXPECT_EQ(fast.crTextColor, dialog->m_cfReplaced.crTextColor);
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
    EXPECT_EQ(picker().m_strWord, QStringLiteral("quick"));
    EXPECT_TRUE(picker().m_listSynonyms.GetCheck(int(picker().ListedItems().indexOf(QStringLiteral("fast")))));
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
    const int at = int(dialog->m_editArticle.GetRangeText(0, -1).indexOf(phrase));
    ASSERT_EQ(at, 3);
    const CHARFORMATW underlined = formatOf(at, at + int(phrase.size()));
    EXPECT_TRUE(underlined.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(underlined.crTextColor, dialog->m_cfReplaced.crTextColor);
    EXPECT_TRUE(replacedLabel().endsWith(QStringLiteral(":5/11=45.45%")));

    // "(blank)" deletes the word: counted, not recorded.
    const QString record = replacedTempDat();
    caretInto(QStringLiteral("home"));
    pick(QStringLiteral("(blank)"));
    EXPECT_FALSE(dialog->m_editArticle.GetWindowText().contains(QStringLiteral("home")));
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
    EXPECT_EQ(picker().m_strWord, QStringLiteral("was"));
    EXPECT_FALSE(picker().ListedItems().isEmpty());

    // ">" and "<" move word by word.
    picker().m_btnNext.click();
    EXPECT_EQ(selected(), QStringLiteral("quick"));
    picker().m_btnPrev.click();
    EXPECT_EQ(selected(), QStringLiteral("was"));
}

TEST_F(Picker, ArrowKeysJumpFromWordToWord)
{
    caretInto(QStringLiteral("go"));
    EXPECT_EQ(selected(), QStringLiteral("go"));
    QTest::keyClick(&dialog->m_editArticle, Qt::Key_Right);
    EXPECT_EQ(selected(), QStringLiteral("home"));
    QTest::keyClick(&dialog->m_editArticle, Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("go"));
    QTest::keyClick(&dialog->m_editArticle, Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("was able to"));
    // Left at the first word changes nothing.
    caretInto(QStringLiteral("He"));
    QTest::keyClick(&dialog->m_editArticle, Qt::Key_Left);
    EXPECT_EQ(selected(), QStringLiteral("He"));
}

TEST_F(Picker, OptButtonOnlyInMaintenanceMode)
{
    EXPECT_EQ(picker().m_bEnableOptimization, 0);
    EXPECT_FALSE(picker().m_btnOpt.isVisibleTo(&picker()));
    picker().m_btnOpt.click();
    EXPECT_FALSE(picker().m_dlgWordsOpt.HasWindow());

    folder.writeUtf16(QStringLiteral("Config.ini"),
                      QStringLiteral("\ufeff[General Settings]\r\nLanguage=English\r\nEnable Optimization=1\r\n"));
    picker().OnInitDialog();
    EXPECT_EQ(picker().m_bEnableOptimization, 1);
    EXPECT_TRUE(picker().m_btnOpt.isVisibleTo(&picker()));
    caretInto(QStringLiteral("quick"));
    picker().m_btnOpt.click();
    EXPECT_TRUE(picker().m_dlgWordsOpt.HasWindow());
    picker().m_dlgWordsOpt.hide();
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
        EXPECT_EQ(picker().m_tabTypes.count(), 0);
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
