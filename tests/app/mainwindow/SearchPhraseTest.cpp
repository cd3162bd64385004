// Search phrase on a real main dialog and a small library.
#include "../ManualRewriteFixture.h"

#include "app/ResourceIds.h"
#include "app/files/ArticleFileFormat.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

using namespace manual_test;

namespace {

const QString kArticle = QStringLiteral("He was able to go  home. The quick fox was quick.");

class SearchPhrase : public ManualRewriteFixture
{};

} // namespace

TEST_F(SearchPhrase, RefusedWhileAnAutoRewriteRunsAndWithoutArticle)
{
    writeTempDat(QStringLiteral("[0,1]a()\r\n"));
    g_bAutoRewriteBusy = true;
    search(kArticle);
    g_bAutoRewriteBusy = false;
    search(QString());
    ASSERT_EQ(boxTexts(),
              (QStringList{QStringLiteral("Previous Auto-Rewriting Not Finished, Please Try Again Later!"),
                           QStringLiteral("No Article!")}));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Warning);
    EXPECT_EQ(tempDat(), QStringLiteral("[0,1]a()\r\n"));
}

TEST_F(SearchPhrase, RunLeavesTheMergedListThePhrasesAndTheStatistics)
{
    SetClipboardText(QStringLiteral("the user's text"));
    folder.writeUtf16(QStringLiteral("replacedtemp.dat"), QStringLiteral("[x]=y\r\n"));
    search(kArticle, QStringLiteral("fox"));
    EXPECT_TRUE(boxes.isEmpty());

    // The blanks are normalised before the positions are taken.
    const QString shown = ui().editArticle().GetWindowText();
    EXPECT_EQ(shown, QStringLiteral("He was able to go home. The quick fox was quick."));
    EXPECT_EQ(tempDat(),
              QStringLiteral("[0,2]He()\r\n"
                             "[3,14]was able to(sp:be able to)\r\n"
                             "[15,17]go()\r\n"
                             "[18,22]home()\r\n"
                             "[24,27]The()\r\n"
                             "[28,33]quick()\r\n"
                             "[34,37]fox(reserved_words)\r\n"
                             "[38,41]was(sp:be)\r\n"
                             "[42,47]quick()\r\n"));
    EXPECT_TRUE(formatOf(3, 14).dwEffects & CFE_UNDERLINE);
    EXPECT_FALSE(formatOf(15, 17).dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(formatOf(34, 37).crTextColor, ui().btnReservedColor().m_crColor.load());

    EXPECT_EQ(dialog->TotalWords(), 11);
    EXPECT_TRUE(ui().stcWordAmount().GetWindowText().endsWith(QStringLiteral(":11")));
    EXPECT_TRUE(ui().stcReplaced().GetWindowText().endsWith(QStringLiteral(":0/11=0.0%")));
    QStringList statistics;
    for (int i = 0; i < ui().cmbStatistics().GetCount(); ++i)
        statistics << ui().cmbStatistics().GetLBText(i);
    EXPECT_TRUE(statistics.contains(QStringLiteral("be(18.2%)"))) << statistics.join(u' ').toStdString();
    EXPECT_TRUE(statistics.contains(QStringLiteral("quick(18.2%)")));

    EXPECT_EQ(QFileInfo(QStringLiteral("replacedtemp.dat")).size(), 0);
    EXPECT_EQ(ui().editSource().GetWindowText(), shown);
    EXPECT_TRUE(GetClipboardText().isEmpty());
    EXPECT_FALSE(ui().editArticle().isReadOnly());
    EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);
    EXPECT_EQ(ui().editArticle().GetSel().cpMax, 0);
    EXPECT_FALSE(ui().dlgProgress().HasWindow());
    EXPECT_FALSE(picker().isVisible());
}

// Pause and then Cancel at the run's three check points: before the word
// list and during the phrase merge the run ends at once; during the word
// list only once Continue is pressed.
TEST_F(SearchPhrase, PauseThenCancelAtTheCheckPoints)
{
    const QString before = QStringLiteral("[0,1]a()\r\n");
    CProgressNewDlg& box = ui().dlgProgress();
    // Pause, then Cancel, pressed on the box (from the run's thread too).
    const auto pauseAndCancel = [&box] {
        UiThread::call([&box] {
            box.pauseButton()->click();
            box.cancelButton()->click();
        });
    };

    // Before the word list: the article is set (on the UI thread) just before.
    writeTempDat(before);
    bool armed = true;
    const QMetaObject::Connection onText = QObject::connect(&ui().editArticle(), &QTextEdit::textChanged, [&] {
        if (armed && ui().editArticle().isReadOnly()) {
            armed = false;
            pauseAndCancel();
        }
    });
    search(kArticle);
    QObject::disconnect(onText);
    EXPECT_FALSE(armed);
    EXPECT_EQ(tempDat(), before);
    EXPECT_FALSE(ui().editArticle().isReadOnly());

    // During the phrase merge: the list is written, not merged, and the
    // labels stay; the phrases merged so far stay underlined.
    ui().stcReplaced().SetText(QStringLiteral("Replaced:"));
    // The first phrase test (a pattern holding the gap between two words).
    std::atomic<bool> first{true};
    store->onLookUp = [&](const QString& what) {
        if (what.contains(u' ') && first.exchange(false))
            pauseAndCancel();
    };
    search(kArticle);
    EXPECT_TRUE(tempDat().startsWith(QStringLiteral("[0,2]He(not_exist)\r\n[3,6]was(sp:be)\r\n")));
    EXPECT_EQ(dialog->TotalWords(), 11);
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:"));

    // During the word list: paused, the run waits for Continue before it
    // sees the cancel.
    writeTempDat(before);
    bool continued = false;
    int looked = 0;
    QTimer continueLater;
    continueLater.setSingleShot(true);
    QObject::connect(&continueLater, &QTimer::timeout, [&] {
        EXPECT_TRUE(box.HasWindow()); // still paused, cancel or not
        continued = true;
        box.pauseButton()->click(); // Continue
    });
    const QMetaObject::Connection onStart = QObject::connect(&ui().editArticle(), &QTextEdit::textChanged, [&] {
        if (ui().editArticle().isReadOnly() && looked++ == 0)
            UiThread::post([&] { continueLater.start(1500); });
    });
    // The first look-up of the list pauses and cancels.
    std::atomic<bool> once{true};
    store->onLookUp = [&](const QString&) {
        if (once.exchange(false))
            pauseAndCancel();
    };
    search(kArticle);
    QObject::disconnect(onStart);
    EXPECT_TRUE(continued);
    EXPECT_EQ(tempDat(), before);
    EXPECT_TRUE(ui().editArticle().GetEventMask() & ENM_SELCHANGE);
}

TEST_F(SearchPhrase, ArticleWithoutWordsWritesItsEmptyList)
{
    search(kArticle);
    ASSERT_FALSE(tempDat().isEmpty());
    search(QStringLiteral(" ... !? "));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(tempDat().isEmpty()); // the last article's list answers no look-up
    EXPECT_FALSE(ui().editArticle().isReadOnly());
    EXPECT_FALSE(ui().dlgProgress().HasWindow());
}

// The window system closes the progress box (Alt+F4) while a long run
// works; the user then tries Search phrase, Auto-rewrite, Open and New
// again before the run has ended.
TEST_F(SearchPhrase, SystemCloseOfTheBoxIsACancelAndNothingStartsUntilTheRunEnds)
{
    CProgressNewDlg& box = ui().dlgProgress();
    std::atomic<bool> inLookUp{false};
    std::atomic<bool> release{false};
    // The first look-up of the list holds the run until the test lets go.
    store->onLookUp = [&](const QString&) {
        if (inLookUp.exchange(true))
            return;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    const QString dropped = folder.filePath(QStringLiteral("dropped.txt"));
    ASSERT_TRUE(ArticleFile::WriteText(dropped, QStringLiteral("Another article."), nullptr));

    bool tried = false;
    QTimer whileRunning;
    QObject::connect(&whileRunning, &QTimer::timeout, [&] {
        if (tried || !inLookUp || !box.HasWindow())
            return;
        tried = true;
        QCloseEvent systemClose;
        QCoreApplication::sendEvent(box.windowHandle(), &systemClose);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &box); // the main window stays blocked
        EXPECT_TRUE(box.CancelRequested());
        EXPECT_TRUE(dialog->RunIsUnderWay());

        // Every way in is refused while the run's thread lives.
        dialog->OnBnClickedSearchPhrase();
        dialog->OnBnClickedAutoRewrite();
        ui().trigger("actionMagicRewrite");
        dialog->OnFileNew();
        dialog->OnEnDropfilesArticle({dropped});
        dialog->OnFileOpen(); // the file dialog would answer with the dropped file
        EXPECT_FALSE(g_bAutoRewriteBusy);
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(ui().editArticle().isReadOnly());
        release = true;
    });
    FileDialog::setHandlerForTests([&](const FileDialog::Request&) { return dropped; });
    whileRunning.start(10);
    search(kArticle);
    whileRunning.stop();
    FileDialog::setHandlerForTests(nullptr);
    store->onLookUp = nullptr;

    EXPECT_TRUE(tried);
    EXPECT_TRUE(boxes.isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(dialog->RunIsUnderWay());
    EXPECT_FALSE(box.HasWindow());
    // The run ended as cancelled during its word list; the article stays.
    EXPECT_EQ(ui().editArticle().GetWindowText(), QStringLiteral("He was able to go home. The quick fox was quick."));
    EXPECT_FALSE(ui().editArticle().isReadOnly());
    dialog->JoinSearchPhraseThread(); // joined already: nothing to do
    dialog->JoinSearchPhraseThread();

    // A new run works as ever.
    search(kArticle);
    EXPECT_TRUE(tempDat().contains(QStringLiteral("[38,41]was(sp:be)")));
}
