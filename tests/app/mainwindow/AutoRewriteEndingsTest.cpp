// How each ending of an Auto-rewrite run leaves the window: the user's
// article back in the editor, the working files empty, no generated article
// shown (the list and the label agree, and edits go to no file), nothing of
// the run still at work, and a next run that rewrites the article.
#include "../AutoRewriteFixture.h"

#include "WaitUntil.h"
#include "WindowDriver.h"
#include "engine/generation/ArticleFiles.h"
#include "platform/Clipboard.h"
#include "platform/db/DbError.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTest>

using namespace autorewrite_test;

namespace {

const QString kArticle = QStringLiteral("The quick fox saw a big dog.");
const QString kOtherArticle = QStringLiteral("A big dog saw the quick fox.");

// Every file of the article folder with its bytes.
QMap<QString, QByteArray> ArticleFolderFiles()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(QStringLiteral("temp"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

class AutoRewriteEndings : public AutoRewriteFixture
{
protected:
    void SetUp() override
    {
        AutoRewriteFixture::SetUp();
        // Rows are clicked and text is typed as a user does.
        dialog->show();
    }

    // A finished run of four articles, then article 3 clicked in the list:
    // the editor shows it and the label names its file.
    void showGeneratedArticle3()
    {
        run(kArticle, QStringLiteral("4"));
        ASSERT_EQ(ui().listArticles().GetItemCount(), 5);
        gui::ClickRow(ui().listArticles(), 3);
        ASSERT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("3.rtf"));
        boxes.clear();
    }

    // The user pastes text over the whole article in the editor.
    void pasteArticle(const QString& text)
    {
        SetClipboardText(text);
        CMyRichEditCtrl& editor = ui().editArticle();
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(editor.GetWindowText(), text);
    }

    // No row is selected, the label names no article file, and what the
    // user types changes the editor's text and no article file.
    void expectNoGeneratedArticleShown()
    {
        EXPECT_EQ(ui().listArticles().GetNextItem(-1, LVNI_SELECTED), -1);
        const QString label = ui().stcOperatingArticle().GetWindowText();
        EXPECT_FALSE(IsRunArticleFileName(label)) << label.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("temp/") + label)) << label.toStdString();

        const QMap<QString, QByteArray> files = ArticleFolderFiles();
        CMyRichEditCtrl& editor = ui().editArticle();
        const QString text = editor.GetWindowText();
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        gui::Type(editor, QStringLiteral(" Q"));
        EXPECT_EQ(editor.GetWindowText(), text + QStringLiteral(" Q"));
        EXPECT_EQ(ArticleFolderFiles(), files);
    }

    // What an abort or a failure leaves; rtf is the editor's before the run.
    void expectTheUsersArticleBack(const QString& article, const QString& rtf)
    {
        EXPECT_EQ(ui().editArticle().GetWindowText(), article);
        EXPECT_EQ(ui().editArticle().GetRTF(), rtf);
        EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
        EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
        EXPECT_FALSE(ui().dlgAutoRewriteMsg().isVisible());
        EXPECT_FALSE(g_bAutoRewriteBusy.load());
        EXPECT_FALSE(dialog->AutoRewrite().IsGenerating());
        EXPECT_TRUE(dialog->AutoRewrite().IsListReady());
        EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);
        expectNoGeneratedArticleShown();
        // Without the typing, for the next run.
        ui().editArticle().SetRTF(rtf);
    }

    // Auto-rewrite pressed again rewrites the article in the editor, not a
    // spin text: seven words, no group characters.
    void expectTheNextRunRewrites(const QString& article)
    {
        boxes.clear();
        press(QStringLiteral("2"));
        // As many articles as the article's groups allow, at most two; the
        // finished message says so when they allow only one.
        const int count = dialog->AutoRewrite().ArticleCount();
        EXPECT_GE(count, 1);
        EXPECT_EQ(boxTexts(),
                  count < 2 ? FewerArticlesBox(count, 2) : QStringList{QStringLiteral("Article Generation Finished!")});
        EXPECT_EQ(articleText(QStringLiteral("original article")), article);
        EXPECT_TRUE(ui().stcWordAmount().GetWindowText().endsWith(QStringLiteral(":7")))
            << ui().stcWordAmount().GetWindowText().toStdString();
        ASSERT_EQ(ui().listArticles().GetItemCount(), count + 1);
        for (int i = 1; i <= count; ++i) {
            const QString text = articleText(QString::number(i));
            EXPECT_EQ(text.split(u' ').size(), 7) << text.toStdString();
            for (const QChar marker : {u'{', u'|', u'}'})
                EXPECT_FALSE(text.contains(marker)) << text.toStdString();
        }
    }
};

} // namespace

TEST_F(AutoRewriteEndings, AbortBeforeGenerationGivesBackTheShownArticle)
{
    ASSERT_NO_FATAL_FAILURE(showGeneratedArticle3());
    const QString article = ui().editArticle().GetWindowText();
    const QString rtf = ui().editArticle().GetRTF();
    ObservedStore store(*dialog->synonymStore());
    dialog->setSynonymStore(&store);
    // The fill begins once the Replaced label shows the run's start.
    store.onRowsEqual = [this](const QString&) {
        if (ui().stcReplaced().GetWindowText().startsWith(QStringLiteral("Replaced:0/")))
            abortFromRun();
    };
    press(QStringLiteral("4"));
    store.onRowsEqual = nullptr;

    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    // The list and the folder were not emptied yet: the last run's rows stay.
    EXPECT_EQ(ui().listArticles().GetItemCount(), 5);
    expectTheUsersArticleBack(article, rtf);
    expectTheNextRunRewrites(article);
}

TEST_F(AutoRewriteEndings, AbortWhileTheArticleFolderIsEmptiedEndsTheEmptyingWithTheRun)
{
    run(kArticle, QStringLiteral("4"));
    // A large earlier run.
    for (int i = 5; i < 3000; ++i)
        folder.writeBytes(QStringLiteral("temp/%1.rtf").arg(i), "{\\rtf1 x}");
    // The user pastes another article over the shown one.
    ASSERT_NO_FATAL_FAILURE(pasteArticle(kOtherArticle));
    const QString rtf = ui().editArticle().GetRTF();
    boxes.clear();

    // Abort as the run empties the list, right before the folder.
    const auto abortWhenEmptied = [this] {
        if (dialog->AutoRewrite().IsGenerating() && ui().listArticles().topLevelItemCount() == 0 &&
            ui().dlgAutoRewriteMsg().isVisible())
            ui().dlgAutoRewriteMsg().abortButton()->click();
    };
    QAbstractItemModel* rows = ui().listArticles().model();
    const QMetaObject::Connection reset =
        QObject::connect(rows, &QAbstractItemModel::modelReset, dialog.get(), abortWhenEmptied);
    const QMetaObject::Connection removed =
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, dialog.get(), abortWhenEmptied);

    // What the folder holds once the run says it has ended, and later.
    QStringList atTheEnd;
    press(QStringLiteral("4"), VeryHigh, [&] {
        ASSERT_TRUE(WaitUntil([] { return !g_bAutoRewriteBusy.load(); }));
        atTheEnd = ArticleFolderFiles().keys();
        EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
        EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
        EXPECT_EQ(ui().editArticle().GetWindowText(), kOtherArticle);
    });
    QObject::disconnect(reset);
    QObject::disconnect(removed);
    QTest::qWait(100);
    EXPECT_EQ(ArticleFolderFiles().keys(), atTheEnd);

    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(ui().listArticles().GetItemCount(), 0);
    EXPECT_FALSE(dialog->AutoRewrite().HasGenerated());
    expectTheUsersArticleBack(kOtherArticle, rtf);
    expectTheNextRunRewrites(kOtherArticle);
}

TEST_F(AutoRewriteEndings, AbortDuringGenerationShowsNoGeneratedArticle)
{
    ASSERT_NO_FATAL_FAILURE(showGeneratedArticle3());
    // The label still names 3.rtf while the user works on another article.
    ASSERT_NO_FATAL_FAILURE(pasteArticle(kOtherArticle));
    const QString rtf = ui().editArticle().GetRTF();
    // Abort once the new run has written its own 3.rtf.
    QObject::connect(ui().listArticles().model(), &QAbstractItemModel::rowsInserted, dialog.get(), [this] {
        if (ui().listArticles().topLevelItemCount() == 4)
            ui().dlgAutoRewriteMsg().abortButton()->click();
    });
    press(QStringLiteral("8"));

    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'\n').toStdString();
    ASSERT_EQ(column(0),
              (QStringList{QStringLiteral("original article"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3")}));
    expectTheUsersArticleBack(kOtherArticle, rtf);

    // The listed articles stay usable.
    gui::ClickRow(ui().listArticles(), 2);
    EXPECT_EQ(ui().stcOperatingArticle().GetWindowText(), QStringLiteral("2.rtf"));
    EXPECT_EQ(ui().editArticle().GetWindowText(), articleText(QStringLiteral("2")));
}

TEST_F(AutoRewriteEndings, FailedRunGivesBackTheArticle)
{
    ObservedStore store(*dialog->synonymStore());
    dialog->setSynonymStore(&store);
    const struct
    {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        QString report;
    } cases[] = {
        {"the article folder is a file, found once the spin text is shown",
         [this] {
             QDir(QStringLiteral("temp")).removeRecursively();
             folder.writeBytes(QStringLiteral("temp"), "a file where the folder belongs");
         },
         [] {
             QFile::remove(QStringLiteral("temp"));
             QDir().mkpath(QStringLiteral("temp"));
         },
         QStringLiteral("Auto-rewrite stopped:")},
        {"the library fails during the synonym fill",
         [&store] { store.onRowsEqual = [](const QString&) { throw DbError(QStringLiteral("disk I/O error")); }; },
         [&store] { store.onRowsEqual = nullptr; }, QStringLiteral("disk I/O error")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(showGeneratedArticle3());
        ui().editArticle().SetWindowText(kOtherArticle);
        const QString rtf = ui().editArticle().GetRTF();
        c.breakIt();
        press(QStringLiteral("4"));
        c.mendIt();
        ASSERT_EQ(boxes.size(), 1) << boxTexts().join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].text.contains(c.report)) << boxes[0].text.toStdString();
        expectTheUsersArticleBack(kOtherArticle, rtf);
        expectTheNextRunRewrites(kOtherArticle);
    }
}

TEST_F(AutoRewriteEndings, ErrorEndingsShowNoGeneratedArticle)
{
    const struct
    {
        const char* what;
        QString article;
    } cases[] = {
        {"no word total", QStringLiteral("... !!! ???")},
        {"the article's own group character", QStringLiteral("A big dog. {")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(showGeneratedArticle3());
        run(c.article, QStringLiteral("3"));
        ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("Error")});
        EXPECT_EQ(ui().editArticle().GetWindowText(), c.article);
        EXPECT_EQ(fileSize(QStringLiteral("temp.dat")), 0);
        EXPECT_EQ(fileSize(QStringLiteral("replacedtemp.dat")), 0);
        EXPECT_FALSE(g_bAutoRewriteBusy.load());
        expectNoGeneratedArticleShown();
    }
}
