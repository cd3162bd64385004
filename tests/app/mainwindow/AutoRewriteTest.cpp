// The Auto-rewrite button of the main window, run headless on a small library.
#include "../AutoRewriteFixture.h"

#include "platform/Clipboard.h"
#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace autorewrite_test;

namespace {

// Seven words, of which "quick" and "big" have synonyms in the fixture's library: the normal run
// below accepts only fast or rapid for the one and large or huge for the other, so 3 x 3 = 9 texts
// fit.
const QString kArticle = QStringLiteral("The quick fox saw a big dog.");

class AutoRewrite : public AutoRewriteFixture
{};

} // namespace

TEST_F(AutoRewrite, RefusesWhileBusyWithoutArticleAndWithoutAmount)
{
    // Each case breaks one precondition: another run still busy, an empty article, or an empty
    // amount.
    const struct
    {
        bool busy;
        QString article;
        QString amount;
        QString message;
    } cases[] = {
        {true, kArticle, QStringLiteral("3"),
         QStringLiteral("Previous Auto-Rewriting Not Finished, Please Try Again Later!")},
        {false, QString(), QStringLiteral("3"), QStringLiteral("No Article!")},
        {false, kArticle, QString(), QStringLiteral("Please Select or Enter Article Amount!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        // The flag is set on every pass, so the first case's true does not carry into the cases
        // after it.
        g_bAutoRewriteBusy = c.busy;
        run(c.article, c.amount);
        ASSERT_EQ(boxTexts(), QStringList{c.message});
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        // A refusal while busy leaves the other run's flag alone.
        EXPECT_EQ(g_bAutoRewriteBusy.load(), c.busy);
        // A refusal comes before anything is listed or saved: no row and no original article file.
        EXPECT_EQ(ui().listArticles().GetItemCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/original article.rtf")));
    }
}

TEST_F(AutoRewrite, NormalRunListsRatesWritesFilesAndShowsArticleOne)
{
    // The clipboard holds text before the run, so the empty clipboard expected afterwards shows
    // that the run emptied it.
    SetClipboardText(QStringLiteral("the user's text"));
    run(kArticle, QStringLiteral("4"));

    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
    // Five rows: the original article row and the four articles asked for.
    ASSERT_EQ(ui().listArticles().GetItemCount(), 5);
    EXPECT_EQ(column(0),
              (QStringList{QStringLiteral("original article"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4")}));
    // The original article row always shows a rate of zero.
    EXPECT_EQ(column(1)[0], QStringLiteral("0.00%"));
    // Seven words; none, one or two of them replaced.
    const QSet<QString> rates{QStringLiteral("0.00%"), QStringLiteral("14.29%"), QStringLiteral("28.57%")};
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(rates.contains(column(1)[row])) << column(1)[row].toStdString();

    QSet<QString> texts;
    for (const QString& name : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        const QString text = articleText(name);
        // Each article keeps every word without a group and puts one of three words in each of the
        // two groups.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^The (quick|fast|rapid) fox saw a (big|large|huge) dog\\.$"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        texts.insert(text);
    }
    // A repeated text would fall together in the set and leave fewer than four.
    EXPECT_EQ(texts.size(), 4) << "articles repeat";
    EXPECT_EQ(articleText(QStringLiteral("original article")), kArticle);

    // At the end of the run the working files are emptied to zero bytes, not deleted.
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
    EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
    EXPECT_EQ(GetClipboardText(), QString());
    EXPECT_EQ(ui().editSource().GetWindowText(), kArticle);

    // After the run, row 1 is selected and the editor, the label and the Replaced label follow it;
    // the Replaced label takes the row's rate, for example "Replaced:14.29%".
    EXPECT_EQ(ui().listArticles().GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(QStringLiteral("1")));
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("1.rtf"));
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:") + column(1)[1]);
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().HasGenerated());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());
    EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);
    EXPECT_TRUE(ui().btnSaveAll().m_bEnabled.load());
    EXPECT_TRUE(ui().chkSelectAll().isHidden());
    EXPECT_EQ(dialog->AutoRewrite().ArticleAmount(), QStringLiteral("4"));
}

TEST_F(AutoRewrite, OneGroupOfThreeGivesEachAlternativeOnce)
{
    // "big" is the only word with synonyms, so at most three articles exist: big, large and huge.
    // Of ten asked, three are made and no 4.rtf is written.
    run(QStringLiteral("A big dog."), QStringLiteral("10"));
    ASSERT_EQ(ui().listArticles().GetItemCount(), 4);
    EXPECT_EQ(dialog->AutoRewrite().ArticleCount(), 3);
    const QSet<QString> texts{articleText(QStringLiteral("1")), articleText(QStringLiteral("2")),
                              articleText(QStringLiteral("3"))};
    EXPECT_EQ(
        texts,
        (QSet<QString>{QStringLiteral("A big dog."), QStringLiteral("A large dog."), QStringLiteral("A huge dog.")}));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/4.rtf")));
}

TEST_F(AutoRewrite, WithoutGroupsOneArticleAtZero)
{
    // No word here has synonyms, so the one article is the original text with nothing replaced.
    run(QStringLiteral("A dog saw a fox."), QStringLiteral("5"));
    ASSERT_EQ(ui().listArticles().GetItemCount(), 2);
    EXPECT_EQ(column(1)[1], QStringLiteral("0.00%"));
    EXPECT_EQ(articleText(QStringLiteral("1")), QStringLiteral("A dog saw a fox."));
}

TEST_F(AutoRewrite, ArticleWithoutWordsEndsWithTheErrorBox)
{
    // Only punctuation gives no word total, and the run ends with a critical "Error" box.
    run(QStringLiteral("... !!! ???"), QStringLiteral("5"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    // Only the original article row is listed.
    EXPECT_EQ(column(0), QStringList{QStringLiteral("original article")});
    EXPECT_FALSE(ui().dlgAutoRewriteMsg().isVisible());
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());

    // The next run starts normally.
    boxes.clear();
    run(QStringLiteral("A big dog."), QStringLiteral("1"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
    EXPECT_EQ(ui().listArticles().GetItemCount(), 2);
}

TEST_F(AutoRewrite, AbortDuringTheSynonymFillLeavesNoRowsAndEmptyWorkingFiles)
{
    // The store wraps the dialog's own store, so each synonym lookup runs the hook first.
    ObservedStore store(*dialog->synonymStore());
    dialog->setSynonymStore(&store);
    // The fill begins once the Replaced label shows the run's start.
    store.onRowsEqual = [this](const QString&) {
        if (ui().stcReplaced().GetWindowText().startsWith(QStringLiteral("Replaced:0/")))
            abortFromRun();
    };
    run(kArticle, QStringLiteral("4"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(ui().listArticles().GetItemCount(), 0);
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
    EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());
    EXPECT_FALSE(dialog->AutoRewrite().HasGenerated());
    EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);

    // Without the hook the same kind of run completes: three rows are the original and two
    // articles.
    store.onRowsEqual = nullptr;
    run(kArticle, QStringLiteral("2"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
    EXPECT_EQ(ui().listArticles().GetItemCount(), 3);
}

TEST_F(AutoRewrite, AbortDuringGenerationKeepsTheAcceptedArticles)
{
    // Abort once article 2 is listed.
    QObject::connect(ui().listArticles().model(), &QAbstractItemModel::rowsInserted, dialog.get(), [this] {
        // Three rows are the original and articles 1 and 2, so the abort comes after article 2 is
        // listed and before article 3 is written.
        if (ui().listArticles().topLevelItemCount() == 3)
            ui().dlgAutoRewriteMsg().abortButton()->click();
    });
    run(kArticle, QStringLiteral("8"));
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("original article"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp/1.rtf")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp/2.rtf")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/3.rtf")));
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
    EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().HasGenerated());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());

    // Each accepted article opens from its file.
    ui().listArticles().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(QStringLiteral("2")));
}

TEST_F(AutoRewrite, LibraryFailureIsReportedOnceAndEndsTheRunCleanly)
{
    ObservedStore store(*dialog->synonymStore());
    dialog->setSynonymStore(&store);
    // Every lookup throws, so the first lookup ends the run, and the error is reported in one box
    // only.
    store.onRowsEqual = [](const QString&) { throw DbError(QStringLiteral("disk I/O error")); };
    run(kArticle, QStringLiteral("4"));
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("disk I/O error")));
    EXPECT_FALSE(ui().dlgAutoRewriteMsg().isVisible());
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
    EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
}

TEST_F(AutoRewrite, UnwritableArticleFolderIsReportedOnceAndEndsTheRunCleanly)
{
    // A file named "temp" takes the place of the article folder, so the run cannot write its
    // articles there.
    QDir().rmdir(QStringLiteral("temp"));
    folder.writeBytes(QStringLiteral("temp"), "a file where the folder belongs");
    run(kArticle, QStringLiteral("4"));
    ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Auto-rewrite stopped:")));
    EXPECT_FALSE(ui().dlgAutoRewriteMsg().isVisible());
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
}

TEST_F(AutoRewrite, DestroyingTheDialogStopsItsRun)
{
    ObservedStore store(*dialog->synonymStore());
    dialog->setSynonymStore(&store);
    // The dialog goes while its run still looks words up. The hook holds the
    // wait box itself: while the dialog is destroyed, the owning pointer is
    // already null.
    CAutoRewriteMsgDlg* const waitBox = &ui().dlgAutoRewriteMsg();
    // The hook closes the wait box as cancelled on the UI thread while a lookup is running. The
    // dialog is then destroyed before the run ends.
    store.onRowsEqual = [waitBox](const QString&) {
        UiThread::call([waitBox] { waitBox->done(CAutoRewriteMsgDlg::IDCANCEL); });
    };
    ui().editArticle().SetWindowText(kArticle);
    ui().btnAutoRewrite().click();
    dialog.reset();
    // Once the dialog is gone the busy flag reads false, so a later run would not be refused.
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
}

namespace {

// A phrase among the synonyms: "big" has only "very large".
class AutoRewritePhrase : public AutoRewriteFixture
{
protected:
    // "very large" is the only synonym of "big", and "fast" the only one of "quick": two groups of
    // two, four articles in all.
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("very large")},
            {QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast")},
        };
    }
};

// Searches the whole text (0 to -1), case-sensitive, for the first match. It selects that match
// and returns the format of the selection. A missing text fails the check on the match position.
CHARFORMATW FormatOf(CMyRichEditCtrl& editor, const QString& text)
{
    FINDTEXTEXW find;
    find.chrg = {0, -1};
    find.lpstrText = text;
    const long at = editor.FindText(FR_DOWN | FR_MATCHCASE, find);
    EXPECT_GE(at, 0) << text.toStdString();
    editor.SetSel(find.chrgText);
    CHARFORMATW format;
    editor.GetSelectionCharFormat(format);
    return format;
}

} // namespace

TEST_F(AutoRewritePhrase, PhraseIsColouredAndUnderlinedASingleWordColouredOnly)
{
    run(QStringLiteral("A big quick dog."), QStringLiteral("4"));
    ASSERT_EQ(ui().listArticles().GetItemCount(), 5);
    QString name;
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        // Four articles of four combinations means one of them replaces both words; it is the one
        // checked.
        if (articleText(n) == QStringLiteral("A very large fast dog."))
            name = n;
    }
    ASSERT_FALSE(name.isEmpty());
    // A separate editor reads the saved file, so the window's editor is left as it is.
    CMyRichEditCtrl editor;
    editor.SetRTF(RtfFile::read(QStringLiteral("temp/") + name + QStringLiteral(".rtf")));
    // The colours the swatches show.
    const COLORREF replaced = ui().btnReplacedColor().m_crColor;
    const COLORREF plain = ui().btnDefaultColor().m_crColor;
    // The colour checks below can only tell replaced words from plain ones if the two swatch
    // colours differ.
    ASSERT_NE(replaced, plain);

    const CHARFORMATW phrase = FormatOf(editor, QStringLiteral("very large"));
    EXPECT_EQ(phrase.crTextColor, replaced);
    // The phrase has underline set in its format.
    EXPECT_TRUE((phrase.dwMask & CFM_UNDERLINE) && (phrase.dwEffects & CFE_UNDERLINE));
    const CHARFORMATW word = FormatOf(editor, QStringLiteral("fast"));
    EXPECT_EQ(word.crTextColor, replaced);
    // The single word has underline in the mask but not in the effects: its underline is set off,
    // not left unset.
    EXPECT_TRUE((word.dwMask & CFM_UNDERLINE) && !(word.dwEffects & CFE_UNDERLINE));
    const CHARFORMATW rest = FormatOf(editor, QStringLiteral("dog"));
    EXPECT_EQ(rest.crTextColor, plain);
    EXPECT_FALSE(rest.dwEffects & CFE_UNDERLINE);
    // The saved article holds no group markers.
    EXPECT_FALSE(editor.GetWindowText().contains(u'{'));
}

TEST_F(AutoRewrite, HugeAmountStaysOpenToAbort)
{
    // Eighteen groups of three: far more combinations than are counted.
    const QString article = QStringLiteral("A big quick dog. ").repeated(9).trimmed();
    QObject::connect(ui().listArticles().model(), &QAbstractItemModel::rowsInserted, dialog.get(), [this] {
        // Four rows are the original and three articles; the abort stops the run there, long
        // before the amount is reached.
        if (ui().listArticles().topLevelItemCount() == 4)
            ui().dlgAutoRewriteMsg().abortButton()->click();
    });
    run(article, QStringLiteral("100000"));
    EXPECT_EQ(dialog->AutoRewrite().ArticleCount(), 100000);
    EXPECT_EQ(ui().listArticles().GetItemCount(), 4);
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(AutoRewrite, AmountThatIsNoNumberGeneratesNothing)
{
    // An amount that is not a number is read as 0. The run ends normally with no articles and the
    // amount shows "0".
    run(kArticle, QStringLiteral("many"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
    EXPECT_EQ(column(0), QStringList{QStringLiteral("original article")});
    EXPECT_EQ(dialog->AutoRewrite().ArticleAmount(), QStringLiteral("0"));
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
}

TEST_F(AutoRewrite, GroupBeginInTheArticleEndsWithTheErrorBox)
{
    // The article's own "{" has no end behind it: the spin text is malformed.
    run(QStringLiteral("A big dog. {"), QStringLiteral("3"));
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(column(0), QStringList{QStringLiteral("original article")});
    EXPECT_FALSE(ui().dlgAutoRewriteMsg().isVisible());
    EXPECT_FALSE(g_bAutoRewriteBusy.load());
    EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
    EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());
    EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);
    // The working files are emptied, as at every other ending.
    EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
    EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
}

TEST_F(AutoRewrite, OriginalArticleKeepsItsFormatting)
{
    // A scratch editor makes RTF in which only "big" (characters 2 to 5) is italic, so the run
    // gets formatted RTF instead of plain text.
    CMyRichEditCtrl source;
    source.SetWindowText(QStringLiteral("A big dog."));
    source.SetSel(2, 5);
    CHARFORMATW italic; // the settings make the whole text bold
    italic.dwMask = CFM_ITALIC;
    italic.dwEffects = CFE_ITALIC;
    source.SetSelectionCharFormat(italic);
    run(source.GetRTF(), QStringLiteral("1"));

    CMyRichEditCtrl saved;
    // The saved original article keeps the italic on "big" alone, and the source editor shows it
    // too.
    saved.SetRTF(RtfFile::read(QStringLiteral("temp/original article.rtf")));
    EXPECT_EQ(saved.GetWindowText(), QStringLiteral("A big dog."));
    EXPECT_TRUE(FormatOf(saved, QStringLiteral("big")).dwEffects & CFE_ITALIC);
    EXPECT_FALSE(FormatOf(saved, QStringLiteral("dog")).dwEffects & CFE_ITALIC);
    EXPECT_TRUE(FormatOf(ui().editSource(), QStringLiteral("big")).dwEffects & CFE_ITALIC);
}

TEST_F(AutoRewrite, GenerationWrappersReadTheRecordAndTheScratchEditor)
{
    // Each record line is a group and, after "=", the word it replaced.
    folder.writeUtf16(QStringLiteral("replacedtemp.dat"),
                      QStringLiteral("{big|large}=big\r\n[fast]=quick\r\n{a|b|c}=a\r\n"));
    // 2 x 3 = 6: the two braced groups give two and three choices, and the bracketed line adds no
    // further factor.
    EXPECT_EQ(dialog->CountCombinations(), 6);
    // A choice counts as original only when it equals the text after "=" for that group. A group
    // with no record line gives false.
    EXPECT_TRUE(dialog->IsOriginalChoice(QStringLiteral("big|large"), QStringLiteral("big")));
    EXPECT_FALSE(dialog->IsOriginalChoice(QStringLiteral("big|large"), QStringLiteral("large")));
    EXPECT_FALSE(dialog->IsOriginalChoice(QStringLiteral("x|y"), QStringLiteral("x")));

    // The braces in the source mark replaced text. Colouring takes the braces away and keeps the
    // line break.
    ui().editSource().SetWindowText(QStringLiteral("A {very large}\r\n{fast} dog."));
    dialog->ColourReplacedWords();
    EXPECT_EQ(ui().editSource().GetWindowText(), QStringLiteral("A very large\r\nfast dog."));
    EXPECT_EQ(FormatOf(ui().editSource(), QStringLiteral("fast")).crTextColor,
              ui().btnReplacedColor().m_crColor.load());
    // "very large" is a phrase, so it is underlined; "fast" is a single word and is only coloured.
    EXPECT_TRUE(FormatOf(ui().editSource(), QStringLiteral("very large")).dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(FormatOf(ui().editSource(), QStringLiteral("dog")).crTextColor, ui().btnDefaultColor().m_crColor.load());
}

TEST_F(AutoRewrite, MissingArticleFolderIsMadeAgain)
{
    // The run makes the article folder again before it writes its articles.
    QDir(QStringLiteral("temp")).removeRecursively();
    run(QStringLiteral("A big dog."), QStringLiteral("1"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("temp/1.rtf")));
}

namespace {

// Four words with three synonyms each and one with one: 4 x 4 x 4 x 2 = 128
// different articles of "The big dog ran home fast."
class AutoRewriteAllCombinations : public AutoRewriteFixture
{
protected:
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge,great")},
            {QStringLiteral("dog"), QStringLiteral("noun"), QStringLiteral("hound,pup,canine")},
            {QStringLiteral("home"), QStringLiteral("noun"), QStringLiteral("house,abode,dwelling")},
            {QStringLiteral("fast"), QStringLiteral("adverb"), QStringLiteral("quickly")},
        };
    }

    // Reads each article named in column 0 after the original row, so the set's size counts the
    // different listed texts.
    QSet<QString> listedTexts() const
    {
        QSet<QString> texts;
        for (int row = 1; row < ui().listArticles().GetItemCount(); ++row)
            texts.insert(articleText(ui().listArticles().GetItemText(row, 0)));
        return texts;
    }
};

const QString kArticle128 = QStringLiteral("The big dog ran home fast.");

} // namespace

TEST_F(AutoRewriteAllCombinations, AsManyDifferentArticlesAsAskedThenAllThereAreWithTheirCount)
{
    // The cases ask for fewer than, exactly, and more than the 128 combinations.
    const struct
    {
        const char* amount;
        int articles;
        QString box;
    } cases[] = {
        {"50", 50, QStringLiteral("Article Generation Finished!")},
        {"128", 128, QStringLiteral("Article Generation Finished!")},
        {"200", 128,
         QStringLiteral("Article Generation Finished! 128 articles were made, not 200: the synonyms allow no more "
                        "different articles.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        boxes.clear();
        run(kArticle128, QString::fromLatin1(c.amount));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        // The row count is one more than the articles: it includes the original article row.
        EXPECT_EQ(ui().listArticles().GetItemCount(), c.articles + 1);
        EXPECT_EQ(listedTexts().size(), c.articles);
    }
}
