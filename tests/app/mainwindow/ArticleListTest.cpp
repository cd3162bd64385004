// The article list after a run: viewing, write-back, delete, sort, checks.
#include "../AutoRewriteFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace autorewrite_test;

namespace {

// A run of six articles (seven rows) over nine combinations.
class ArticleList : public AutoRewriteFixture
{
protected:
    // The run with "6" yields the original article plus six generated ones, hence seven rows.
    // boxes is cleared so that messages raised during the run do not count against the tests.
    void SetUp() override
    {
        AutoRewriteFixture::SetUp();
        run(QStringLiteral("The quick fox saw a big dog."), QStringLiteral("6"));
        ASSERT_EQ(ui().listArticles().GetItemCount(), 7);
        boxes.clear();
    }

    // Sets only the selected bit, through mask and state alike, leaving check marks as they were.
    void select(int row) { ui().listArticles().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }
    // Gives -1 when no row in column 0 carries that name, as after a deletion.
    int rowNamed(const QString& name) const { return int(column(0).indexOf(name)); }
};

} // namespace

TEST_F(ArticleList, SelectingARowShowsItsArticleRateAndName)
{
    // Row 3 holds the article named "3": the editor shows its text and the name label shows its
    // file. The rate after "Replaced:" is the row's column 1 text, and the word count label is
    // hidden while a generated article is shown.
    select(3);
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(QStringLiteral("3")));
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("3.rtf"));
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:") + column(1)[3]);
    EXPECT_TRUE(ui().stcWordAmount().isHidden());
    EXPECT_FALSE(ui().stcReplaced().isHidden());
    // Row 0 is the original article, shown as the text the run started from, and no message box
    // comes up.
    select(0);
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("The quick fox saw a big dog."));
    EXPECT_TRUE(boxes.isEmpty());
    // Rows with check boxes (Save all takes the checked ones) and grid lines.
    EXPECT_EQ(ui().listArticles().GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
}

TEST_F(ArticleList, EditsAreWrittenBackToTheShownArticle)
{
    select(2);
    const QString before = ui().editArticle().GetWindowText();
    // The edit goes in at the end, so the file's text must become the old text plus " Edited." at
    // once, before any other row is chosen.
    ui().editArticle().SetSel(-1, -1);
    ui().editArticle().ReplaceSel(QStringLiteral(" Edited."));
    EXPECT_EQ(articleText(QStringLiteral("2")), before + QStringLiteral(" Edited."));
    // Selecting another row and coming back reloads row 2, which shows that the edit reached its
    // file.
    select(4);
    EXPECT_NE(ui().editArticle().GetWindowText(), before + QStringLiteral(" Edited."));
    select(2);
    EXPECT_EQ(ui().editArticle().GetWindowText(), before + QStringLiteral(" Edited."));
    // Loading is no edit: the other articles keep their files.
    EXPECT_NE(articleText(QStringLiteral("4")), articleText(QStringLiteral("2")));
}

TEST_F(ArticleList, MissingFileIsReportedAndLeavesTheEditor)
{
    select(1);
    const QString shown = ui().editArticle().GetWindowText();
    // The file goes only after row 1 is shown. The failed load of row 5 must therefore keep row
    // 1's text in the editor, while the name label already names 5.rtf.
    QFile::remove(QStringLiteral("temp/5.rtf"));
    select(5);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("The Article Not Exists!")});
    EXPECT_EQ(ui().editArticle().GetWindowText(), shown);
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("5.rtf"));
}

TEST_F(ArticleList, MissingFileIsReportedOncePerChoiceOfTheRow)
{
    QFile::remove(QStringLiteral("temp/5.rtf"));
    QFile::remove(QStringLiteral("temp/6.rtf"));
    // A click makes the row current and selected: two notifications.
    const auto click = [this](int row) {
        UiThread::call([&] { ui().listArticles().setCurrentItem(ui().listArticles().topLevelItem(row)); });
    };
    const QStringList once{QStringLiteral("The Article Not Exists!")};
    // Each click on a row with no file yields one box, even though two notifications arrive. Row 5
    // gives the first box, and the check mark and the click on row 2 (whose file exists) give
    // none. Coming back to 5 counts as a new choice, and 6 gives the third.
    click(rowNamed(QStringLiteral("5")));
    EXPECT_EQ(boxTexts(), once);
    ui().listArticles().SetCheck(rowNamed(QStringLiteral("5")), true); // a check mark is no new choice
    EXPECT_EQ(boxTexts(), once);
    click(rowNamed(QStringLiteral("2")));
    EXPECT_EQ(boxTexts(), once);
    click(rowNamed(QStringLiteral("5")));
    EXPECT_EQ(boxTexts(), once + once);
    click(rowNamed(QStringLiteral("6")));
    EXPECT_EQ(boxTexts(), once + once + once);
}

TEST_F(ArticleList, DeleteRemovesRowAndFilesAndHidesSelectAllAtFiveRows)
{
    EXPECT_FALSE(ui().chkSelectAll().isHidden());
    // The select-all box is checked here so that the later check can show that hiding it also
    // clears it.
    ui().chkSelectAll().SetCheck(1);
    // A .txt beside the .rtf: deleting the row must remove both.
    folder.writeBytes(QStringLiteral("temp/2.txt"), "copy");
    select(2);
    dialog->OnLvnKeydownArticles(Qt::Key_Delete);
    EXPECT_EQ(column(0),
              (QStringList{QStringLiteral("original article"), QStringLiteral("1"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/2.rtf")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/2.txt")));
    EXPECT_FALSE(ui().chkSelectAll().isHidden()); // six rows

    select(rowNamed(QStringLiteral("original article")));
    ui().trigger("actionArticleDelete"); // the list menu's Delete
    // Going from six rows to five hides the select-all box and unchecks it.
    EXPECT_EQ(ui().listArticles().GetItemCount(), 5);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/original article.rtf")));
    EXPECT_TRUE(ui().chkSelectAll().isHidden());
    EXPECT_EQ(ui().chkSelectAll().GetCheck(), 0);
    // Nothing selected: nothing more goes.
    dialog->OnDeleteArticle();
    EXPECT_EQ(ui().listArticles().GetItemCount(), 5);
}

TEST_F(ArticleList, ColumnClicksSortAscendingThenDescending)
{
    const QStringList given{QStringLiteral("0.00%"),  QStringLiteral("28.57%"), QStringLiteral("0.50%"),
                            QStringLiteral("14.29%"), QStringLiteral("99.99%"), QStringLiteral("2.00%"),
                            QStringLiteral("10.00%")};
    for (int row = 0; row < 7; ++row)
        ui().listArticles().SetItemText(row, 1, given[row]);
    // The rates sort by their numbers, not as text: "2.00%" comes before "10.00%", which plain
    // string order would reverse.
    dialog->OnLvnColumnclickArticles(1);
    const QStringList ascending{QStringLiteral("0.00%"),  QStringLiteral("0.50%"),  QStringLiteral("2.00%"),
                                QStringLiteral("10.00%"), QStringLiteral("14.29%"), QStringLiteral("28.57%"),
                                QStringLiteral("99.99%")};
    EXPECT_EQ(column(1), ascending);
    dialog->OnLvnColumnclickArticles(1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(1), descending);

    // In column 0 the named original article sorts ahead of the numbered ones, and the next click
    // puts "6" first.
    dialog->OnLvnColumnclickArticles(0);
    EXPECT_EQ(column(0),
              (QStringList{QStringLiteral("original article"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    dialog->OnLvnColumnclickArticles(0);
    EXPECT_EQ(column(0).first(), QStringLiteral("6"));
    // Rows keep their names, and their files with them.
    select(0);
    // After the sort, row 0 is article 6 and selecting it loads 6.rtf, so each row keeps its file
    // as the rows move.
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("6.rtf"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(QStringLiteral("6")));
}

TEST_F(ArticleList, SelectAllChecksEveryRowWithoutReloading)
{
    select(1);
    // Row 1 is edited first so that the editor text, with its "!", can be compared after the
    // click. Select-all must check the rows without loading any of them and without clearing the
    // run's generated state.
    ui().editArticle().SetSel(-1, -1);
    ui().editArticle().ReplaceSel(QStringLiteral("!"));
    const QString shown = ui().editArticle().GetWindowText();
    ui().chkSelectAll().click();
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(ui().listArticles().GetCheck(row)) << row;
    EXPECT_EQ(ui().editArticle().GetWindowText(), shown);
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("1.rtf"));
    EXPECT_TRUE(dialog->AutoRewrite().HasGenerated());
    ui().chkSelectAll().click();
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(ui().listArticles().GetCheck(row)) << row;
}

TEST_F(ArticleList, ClickOnARowTogglesItsCheckMark)
{
    // The second argument says whether the click hit the check box. Off the box, a click on row 4
    // toggles its mark each time.
    dialog->OnNMClickArticles(4, false);
    EXPECT_TRUE(ui().listArticles().GetCheck(4));
    dialog->OnNMClickArticles(4, false);
    EXPECT_FALSE(ui().listArticles().GetCheck(4));
    // On the check box the control toggles; the click selects the row.
    dialog->OnNMClickArticles(5, true);
    EXPECT_EQ(ui().listArticles().GetNextItem(-1, LVNI_SELECTED), 5);
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("5.rtf"));
}

TEST_F(ArticleList, MenuNamesItsCommandsFromTheLanguage)
{
    QMenu* menu = dialog->CreateArticleListMenu();
    QStringList texts;
    QList<int> ids;
    for (QAction* action : menu->actions()) {
        texts << action->text();
        ids << action->data().toInt();
    }
    // The ids are compared as fixed values, in the same order as the three texts below.
    EXPECT_EQ(ids, (QList<int>{32799, 1057, 1004}));
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("&Delete")));
    EXPECT_EQ(texts[1], QStringLiteral("&Save"));
    EXPECT_EQ(texts[2], QStringLiteral("Save &All"));
    select(3);
    // The first action deletes the selected row, as the list menu's Delete does.
    menu->actions()[0]->trigger();
    EXPECT_EQ(rowNamed(QStringLiteral("3")), -1);
    delete menu;
}

TEST_F(ArticleList, EditThatCannotBeSavedIsReportedOnce)
{
    select(2);
    // A folder where the file was: it exists, but cannot be written.
    QFile::remove(QStringLiteral("temp/2.rtf"));
    QDir().mkpath(QStringLiteral("temp/2.rtf"));
    // Two edits make two failed saves, but only one message may come up, and it names the path.
    for (const QString& typed : {QStringLiteral("a"), QStringLiteral("b")}) {
        ui().editArticle().SetSel(-1, -1);
        ui().editArticle().ReplaceSel(typed);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("The edit could not be saved to temp/2.rtf")));
}

namespace {

// The list as the user sees it: the window shown and active, the auto view.
class ShownArticleList : public ArticleList
{
protected:
    void SetUp() override
    {
        ArticleList::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. The fixture therefore
        // stops here rather than show a window for a list that was never filled.
        if (HasFatalFailure())
            return;
        dialog->show();
        dialog->activateWindow();
        // The window must be active before the clicks and key presses that follow can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ui().clickReplaceWayTab(1);
        ASSERT_TRUE(ui().listArticles().isVisible());
    }

    // A click where the control is seen, through the window, as the mouse
    // makes it: whatever lies on top there takes it.
    void clickSeen(QWidget& control)
    {
        QWindow* window = dialog->windowHandle();
        // Events go to the top-level window, so the control's centre is mapped into dialog
        // coordinates first.
        const QPoint at = control.mapTo(dialog.get(), control.rect().center());
        QTest::mouseMove(window, at);
        QTest::qWait(20); // the hover look comes on
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }

    QString shownName() const { return ui().stcOperatingArticle().GetWindowText(); }
};

} // namespace

TEST_F(ShownArticleList, SelectAllBoxChecksAndUnchecksEveryRow)
{
    CNCheckEx& box = ui().chkSelectAll();
    ASSERT_TRUE(box.isVisible());
    // With one row already checked, the first click still checks every row instead of clearing
    // them.
    ui().listArticles().SetCheck(3, true);
    clickSeen(box);
    EXPECT_EQ(box.GetCheck(), 1);
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(ui().listArticles().GetCheck(row)) << row;
    clickSeen(box);
    EXPECT_EQ(box.GetCheck(), 0);
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(ui().listArticles().GetCheck(row)) << row;
}

TEST_F(ShownArticleList, AfterADeletionTheEditorShowsTheSelectedRowOrNothing)
{
    CReportListCtrl& list = ui().listArticles();
    gui::ClickRow(list, 5);
    ASSERT_EQ(shownName(), QStringLiteral("5.rtf"));
    // The click leaves the keyboard with the list: Delete deletes the row,
    // not a character of the shown article.
    EXPECT_TRUE(list.hasFocus());
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(rowNamed(QStringLiteral("5")), -1);
    // After the Delete key some row is still selected, and the editor, the name label and the rate
    // all show that row.
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(selected, 0);
    const QString next = list.GetItemText(selected, 0);
    EXPECT_EQ(shownName(), next + QStringLiteral(".rtf"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(next));
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:") + list.GetItemText(selected, 1));

    // The list's menu deletes the rest, one by one; then nothing is shown
    // and what is typed goes to no file.
    while (list.GetItemCount() > 0) {
        gui::ClickRow(list, 0);
        ui().trigger("actionArticleDelete");
        if (list.GetItemCount() > 0) {
            const QString shown = list.GetItemText(list.GetNextItem(-1, LVNI_SELECTED), 0);
            EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(shown));
        }
    }
    EXPECT_EQ(ui().editArticle().GetWindowText(), QString());
    EXPECT_EQ(shownName(), QString());
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:"));
    // With no article shown, typing changes only the editor: temp/ holds no files and no message
    // appears.
    gui::Type(ui().editArticle(), QStringLiteral("new text"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("new text"));
    EXPECT_TRUE(QDir(QStringLiteral("temp")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
}

TEST_F(ShownArticleList, ArticleColumnFitsTheLargestNumber)
{
    CReportListCtrl& list = ui().listArticles();
    const int initial = list.columnWidth(0);
    EXPECT_EQ(initial, 50) << "\"original article\" is no number";
    QFont larger = list.font();
    larger.setPixelSize(18); // five digits no longer fit the column's own width
    list.setFont(larger);
    // The width the list's own measure gives the row's cell.
    const auto needed = [&list](int row) { return list.sizeHintForIndex(list.model()->index(row, 0)).width(); };
    // The numbers go in this order so that the column grows for "1000", grows again for "32674",
    // and does not shrink for "9".
    for (const char* number : {"1000", "32674", "9"}) {
        const int row = list.InsertItem(list.GetItemCount(), QLatin1String(number));
        EXPECT_GE(list.columnWidth(0), needed(row)) << number;
    }
    // Row count minus 2 is "32674", the widest number. Its needed width must be more than the
    // starting 50, or the growth would prove nothing.
    ASSERT_GT(needed(list.GetItemCount() - 2), initial);
    EXPECT_EQ(list.columnWidth(0), needed(list.GetItemCount() - 2)) << "as wide as the widest number";
    // A new run's list starts at the column's own width.
    list.DeleteAllItems();
    EXPECT_EQ(list.columnWidth(0), initial);
}
