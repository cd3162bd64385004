#include "app/dialogs/ProgressNewDlg.h"
#include "app/settings/LanguageText.h"
#include "controls/skin/CaptionFit.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinResources.h"

#include "TempProgramFolder.h"
#include "platform/DialogUnits.h"
#include "platform/UiThread.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <thread>

namespace {

class ProgressBox : public ::testing::Test
{
protected:
    void TearDown() override { g_strLanguage = QStringLiteral("English"); }

    // Runs `step` once the box is up; closes it after a while so that a
    // failing test cannot hang.
    int runWith(std::function<void()> step)
    {
        QTimer::singleShot(0, &box, std::move(step));
        QTimer::singleShot(5000, &box, [this] {
            ADD_FAILURE() << "the box stayed open";
            box.CloseFromJob();
        });
        return box.DoModal();
    }

    // The lit cells as painted: cell i is lit when its middle shows the
    // middle of the skin's lit cell.
    QList<bool> paintedCells()
    {
        const QImage image = box.grab().toImage();
        const QColor litColour = SkinResources::LoadBitmap(CProgressNewDlg::kCellsBitmap).pixelColor(12, 5);
        QList<bool> lit;
        for (int i = 0; i < CProgressNewDlg::kCells; ++i) {
            const QPoint middle(box.ProgressRect().left() + 24 * i + 12, box.ProgressRect().top() + 5);
            lit << (image.pixelColor(middle) == litColour);
        }
        return lit;
    }

    static QList<bool> cells(int lit)
    {
        QList<bool> expected;
        for (int i = 0; i < CProgressNewDlg::kCells; ++i)
            expected << (i < lit);
        return expected;
    }

    CProgressNewDlg box;
};

} // namespace

TEST_F(ProgressBox, StepsLightTheirCellsAndStepsAboveTenLightAll)
{
    const struct
    {
        int step;
        int lit;
    } steps[] = {{0, 0}, {3, 3}, {10, 10}, {11, 10}};
    runWith([&] {
        EXPECT_EQ(box.ProgressRect(), QRect(QPoint(17, 40), QPoint(256, 50)));
        for (const auto& s : steps) {
            box.SetProgress(s.step);
            EXPECT_EQ(box.LitCells(), s.lit);
            EXPECT_EQ(paintedCells(), cells(s.lit)) << "step " << s.step;
        }
        box.CloseFromJob();
    });
}

TEST_F(ProgressBox, PostedStepsReachTheRunningBoxFromAnotherThread)
{
    QList<bool> shown;
    runWith([&] {
        std::thread job([&] {
            EXPECT_TRUE(box.PostProgressStep(6));
            // Wait on the UI thread's turn, as the job's next step would.
            UiThread::call([&] { shown = paintedCells(); });
            box.CloseFromJob();
        });
        // The UI thread keeps serving the box while the job works.
        while (box.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        job.join();
    });
    EXPECT_EQ(shown, cells(6));
    EXPECT_EQ(box.LitCells(), 6); // the bar shows six cells lit
    // Without a window the step is lost.
    EXPECT_FALSE(box.PostProgressStep(9));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.LitCells(), 6);
}

TEST_F(ProgressBox, PauseTwiceReturnsToPauseAndCancelOnlySetsItsFlag)
{
    runWith([&] {
        EXPECT_EQ(box.pauseButton()->text(), QStringLiteral("Pause"));
        EXPECT_EQ(box.cancelButton()->text(), QStringLiteral("Abort"));
        QTest::mouseClick(box.pauseButton(), Qt::LeftButton);
        EXPECT_TRUE(box.Paused());
        EXPECT_EQ(box.pauseButton()->text(), QStringLiteral("Continue"));
        QTest::mouseClick(box.pauseButton(), Qt::LeftButton);
        EXPECT_FALSE(box.Paused());
        EXPECT_EQ(box.pauseButton()->text(), QStringLiteral("Pause"));
        QTest::mouseClick(box.cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(box.CancelRequested());
        EXPECT_TRUE(box.isVisible()); // only the job ends the box
        box.CloseFromJob();
    });
    EXPECT_FALSE(box.HasWindow());
}

TEST_F(ProgressBox, CancelOnlyHidesPauseAndCentresCancel)
{
    box.SetCancelOnly(true);
    runWith([&] {
        EXPECT_TRUE(box.pauseButton()->isHidden());
        EXPECT_TRUE(box.cancelButton()->isVisible());
        const QRect cancel = box.cancelButton()->geometry();
        EXPECT_LE(std::abs(cancel.center().x() - box.width() / 2), 1);
        EXPECT_EQ(cancel.top(), DialogUnits::toPixelsY(35, DialogUnits::kShellDlg8));
        box.CloseFromJob();
    });
    // The next box with both buttons puts Cancel back in its place.
    box.SetCancelOnly(false);
    runWith([&] {
        EXPECT_TRUE(box.pauseButton()->isVisible());
        EXPECT_GT(box.cancelButton()->geometry().left(), box.pauseButton()->geometry().right());
        box.CloseFromJob();
    });
}

TEST_F(ProgressBox, EscDoesNothingAndEnterPressesOnlyTheFocusedButton)
{
    runWith([&] {
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        box.pauseButton()->setFocus();
        QTest::keyClick(box.pauseButton(), Qt::Key_Return);
        EXPECT_TRUE(box.Paused());
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(box.Paused());
        EXPECT_FALSE(box.CancelRequested());
        box.CloseFromJob();
    });
}

// The window system's close (Alt+F4, the window manager) reaches the box's
// window as a close event; a close() from code is the same request.
TEST_F(ProgressBox, SystemCloseIsACancelAndTheBoxStaysUntilTheJobEndsIt)
{
    const int result = runWith([&] {
        ASSERT_NE(box.windowHandle(), nullptr);
        QCloseEvent systemClose;
        QCoreApplication::sendEvent(box.windowHandle(), &systemClose);
        EXPECT_FALSE(systemClose.isAccepted());
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(box.HasWindow());
        EXPECT_TRUE(box.CancelRequested());
        EXPECT_FALSE(box.close());
        EXPECT_TRUE(box.isVisible());
        box.CloseFromJob();
        EXPECT_FALSE(box.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(box.HasWindow());
}

TEST_F(ProgressBox, TextsComeFromTheCurrentLanguage)
{
    TempProgramFolder folder;
    g_strLanguage = QStringLiteral("Deutsch -- German");
    folder.writeUtf16(QStringLiteral("Language/German.ini"),
                      QStringLiteral("\uFEFF[Progress Dialog]\r\nPause=Pause\r\nContinue=Weiter\r\nCancel=Abbrechen\r\n"
                                     "[Config Dialog]\r\nCancel=Nein\r\n"));
    runWith([&] {
        EXPECT_EQ(box.cancelButton()->text(), QStringLiteral("Abbrechen"));
        box.pauseButton()->click();
        EXPECT_EQ(box.pauseButton()->text(), QStringLiteral("Weiter"));
        box.CloseFromJob();
    });
    // A new window starts with the text of "Pause" whatever the flag says.
    runWith([&] {
        EXPECT_EQ(box.pauseButton()->text(), QStringLiteral("Pause"));
        box.CloseFromJob();
    });
}

// The state on the title band is a caption in the user's language, running
// and paused, within its room on the band; the skin's band holds no words.
TEST_F(ProgressBox, StateCaptionInEachLanguageRunningAndPausedFitsTheBand)
{
    const char* const files[] = {"English", "German", "Chinese(Simplified)", "Chinese(Traditional)", "Japanese"};
    TempProgramFolder folder;
    QString englishWorking;
    for (const char* file : files) {
        const QString relative = QStringLiteral("Language/") + QLatin1String(file) + QStringLiteral(".ini");
        ASSERT_TRUE(folder.copyFile(
            QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/") + QLatin1String(file) + QStringLiteral(".ini"), relative));
        g_strLanguage = LanguageNameOfFile(relative);
        const QString text = LoadLanguageText(g_strLanguage);
        const QString working = GetLanguageValue(text, QStringLiteral("\r\nWorking="));
        const QString paused = GetLanguageValue(text, QStringLiteral("\r\nPaused="));
        ASSERT_FALSE(working.isEmpty()) << file;
        ASSERT_FALSE(paused.isEmpty()) << file;
        if (englishWorking.isEmpty())
            englishWorking = working;
        else
            EXPECT_NE(working, englishWorking) << file << " shows the English text";

        const auto checkCaption = [&](const QString& expected, const char* state) {
            const CNStaticEx& caption = *box.stateCaption();
            EXPECT_TRUE(caption.isVisible()) << file << ", " << state;
            EXPECT_EQ(caption.text(), expected) << file << ", " << state;
            EXPECT_TRUE(
                CaptionFits(caption.DrawnFont(), caption.text(), caption.contentsRect().size(), caption.DrawnWrapped()))
                << file << ", " << state << ": \"" << caption.text().toStdString() << "\"";
            // On the band, right of the wordmark, inside the window.
            EXPECT_TRUE(QRect(96, 0, box.width() - 96, 24).contains(caption.geometry())) << file;
        };
        runWith([&] {
            checkCaption(working, "running");
            const QImage running = box.grab(CProgressNewDlg::StateCaptionRect()).toImage();
            box.pauseButton()->click();
            checkCaption(paused, "paused");
            EXPECT_NE(box.grab(CProgressNewDlg::StateCaptionRect()).toImage(), running) << file;
            box.pauseButton()->click();
            checkCaption(working, "continued");
            box.CloseFromJob();
        });
    }
    // The cancel-only box of the magic rewrite says it too.
    box.SetCancelOnly(true);
    runWith([&] {
        EXPECT_TRUE(box.stateCaption()->isVisible());
        EXPECT_FALSE(box.stateCaption()->text().isEmpty());
        box.CloseFromJob();
    });

    // Under the caption the skin's band is one colour: no words in the art.
    const QImage background = SkinResources::LoadBitmap(CProgressNewDlg::kBackgroundBitmap);
    const QRect room = CProgressNewDlg::StateCaptionRect();
    const QColor band = background.pixelColor(room.topLeft());
    int others = 0;
    for (int y = room.top(); y <= room.bottom(); ++y)
        for (int x = room.left(); x <= room.right(); ++x)
            others += background.pixelColor(x, y) == band ? 0 : 1;
    EXPECT_EQ(others, 0);
}
