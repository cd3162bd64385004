/*
 * Tests the wait box shown while an auto-rewrite runs: its texts, Abort, closing from the run's
 * thread, the keys and close request it ignores, and reuse across runs. The fixture points the box
 * at an atomic abort flag and a callback that counts abort calls. runWith queues a test step that
 * fires once DoModal's event loop is running, and a five-second Abort that ends the box if the
 * step never does. Results are read from DoModal's return value, the flag and the counter after
 * the box has closed.
 */
#include "app/dialogs/AutoRewriteMsgDlg.h"
#include "app/settings/LanguageText.h"

#include "TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class WaitBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The callback only counts. Tests compare abortCallbacks with 0 or 1 to see whether, and
        // how often, the abort path ran.
        box.SetAbortTarget(&abortFlag, [this] { ++abortCallbacks; });
    }

    // Runs `step` once the box is up; presses Abort after a while so that a
    // failing test cannot hang.
    int runWith(std::function<void()> step)
    {
        // A zero-delay timer fires only after DoModal has entered its loop, so the step always
        // sees the box shown.
        QTimer::singleShot(0, &box, std::move(step));
        QTimer::singleShot(5000, &box, [this] { box.abortButton()->click(); });
        return box.DoModal();
    }

    std::atomic<bool> abortFlag{false};
    int abortCallbacks = 0;
    CAutoRewriteMsgDlg box;
};

} // namespace

TEST_F(WaitBox, ShowsItsTextsWithoutACloseBox)
{
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Quillora"));
    EXPECT_EQ(box.messageText()->text(), QStringLiteral("Auto-rewriting,Please wait..."));
    EXPECT_EQ(box.abortButton()->text(), QStringLiteral("Abort"));
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowSystemMenuHint);
}

// The German file has Cancel in two sections. Expecting "Abbrechen" shows the button reads the
// [Progress Dialog] one, not [Config Dialog]; the message comes from MessageBox_27.
TEST_F(WaitBox, TakesItsTextsFromTheCurrentLanguage)
{
    TempProgramFolder folder;
    const QString previous = g_strLanguage;
    g_strLanguage = QStringLiteral("Deutsch -- German");
    folder.writeUtf16(QStringLiteral("Language/German.ini"),
                      QStringLiteral("\uFEFF[Progress Dialog]\r\nCancel=Abbrechen\r\n"
                                     "[Config Dialog]\r\nCancel=Nein\r\n"
                                     "[MessageBox]\r\nMessageBox_27=Bitte warten\r\n"));
    QString shownMessage, shownButton;
    runWith([&] {
        shownMessage = box.messageText()->text();
        shownButton = box.abortButton()->text();
        box.CloseFromRun();
    });
    // Restored before the checks so the global language is back to its previous value whatever
    // they find.
    g_strLanguage = previous;
    EXPECT_EQ(shownMessage, QStringLiteral("Bitte warten"));
    EXPECT_EQ(shownButton, QStringLiteral("Abbrechen"));
}

// A real mouse click on Abort: DoModal returns IDCANCEL, the flag is set, the callback runs once
// and the box is hidden by the time DoModal returns.
TEST_F(WaitBox, AbortSetsTheFlagAndClosesAtOnce)
{
    const int result = runWith([this] {
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.abortButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, CAutoRewriteMsgDlg::IDCANCEL);
    EXPECT_TRUE(abortFlag.load());
    EXPECT_EQ(abortCallbacks, 1);
    EXPECT_FALSE(box.isVisible());
}

// The thread starts from inside the step, so the box is already modal when CloseFromRun is called
// 20 ms later. It ends with the same IDCANCEL as Abort but leaves the flag and counter untouched.
// join waits for the thread after DoModal returns.
TEST_F(WaitBox, RunClosesItFromItsOwnThreadWithoutAborting)
{
    std::thread run;
    const int result = runWith([this, &run] {
        run = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            box.CloseFromRun();
        });
    });
    run.join();
    EXPECT_EQ(result, CAutoRewriteMsgDlg::IDCANCEL);
    EXPECT_FALSE(abortFlag.load());
    EXPECT_EQ(abortCallbacks, 0);
}

// Escape, Return and Enter on both the box and the focused Abort button, plus close(), which must
// refuse. The box has to stay up with the flag clear until CloseFromRun ends it.
TEST_F(WaitBox, EscEnterAndWindowCloseDoNothing)
{
    bool stillUp = false;
    runWith([this, &stillUp] {
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(&box, Qt::Key_Return);
        box.abortButton()->setFocus();
        QTest::keyClick(box.abortButton(), Qt::Key_Return);
        QTest::keyClick(box.abortButton(), Qt::Key_Enter);
        EXPECT_FALSE(box.close());
        stillUp = box.isVisible() && !abortFlag.load();
        box.CloseFromRun();
    });
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(abortFlag.load());
}

// CloseFromRun while the box is not shown is dropped: the following DoModal keeps waiting until
// the Abort queued 50 ms in ends it.
TEST_F(WaitBox, ClosingWhileHiddenLeavesTheNextRunWaiting)
{
    box.CloseFromRun();
    runWith([this] { QTimer::singleShot(50, &box, [this] { box.abortButton()->click(); }); });
    // Only Abort ended the box: the earlier close was not kept for later.
    EXPECT_TRUE(abortFlag.load());
}

// One box serves several runs. After an aborted run the flag is reset by hand, and a second run
// closed from a thread without delay leaves the counter at the 1 from the first run.
TEST_F(WaitBox, ShownAgainForTheNextRun)
{
    runWith([this] { box.abortButton()->click(); });
    abortFlag = false;
    std::thread run;
    runWith([this, &run] { run = std::thread([this] { box.CloseFromRun(); }); });
    run.join();
    EXPECT_FALSE(abortFlag.load());
    EXPECT_EQ(abortCallbacks, 1);
}
