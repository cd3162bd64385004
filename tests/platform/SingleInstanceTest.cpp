/*
 * Tests SingleInstance. The first create() under a name returns First, and a second object with
 * the same name gets AlreadyRunning. activateRunning on the second asks the first to bring back
 * the window that the isMain title test picks. The fixture points XDG_RUNTIME_DIR at a temporary
 * folder for each test and restores the old value in TearDown.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <future>

namespace {

// Each test has a runtime folder of its own, so runs side by side never meet.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old value is saved before it is overwritten, so TearDown can put it back.
        m_previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previous); }

    static bool isMain(const QString& title)
    {
        // A match needs the exact name or a " - name" suffix. "notes.txt - ..." passes, while a
        // title like "... Help" does not.
        return title == QStringLiteral("Quillora") || title.endsWith(QStringLiteral(" - Quillora"));
    }

    // Asks from another thread, as a second process would, while this
    // thread serves the request.
    static bool activateFromElsewhere(const SingleInstance& second)
    {
        // activateRunning is given 3000 ms and runs on another thread, because the answer needs
        // this thread to keep processing events.
        auto answer = std::async(std::launch::async, [&second] { return second.activateRunning(3000); });
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return answer.get();
    }

    QTemporaryDir runtime;
    QByteArray m_previous;
};

} // namespace

TEST_F(SingleInstanceTest, SecondStartFindsTheFirstAndRestoresItsMinimisedWindow)
{
    SingleInstance first(QStringLiteral("Quillora.exe"));
    ASSERT_EQ(first.create(&isMain), SingleInstance::Start::First);

    QWidget window;
    window.setWindowTitle(QStringLiteral("notes.txt - Quillora")); // after a file was opened
    window.setGeometry(40, 50, 300, 200);
    window.showMinimized();
    // An owned dialog with the same title is not the main window.
    QDialog owned(&window);
    owned.setWindowTitle(QStringLiteral("Quillora"));
    owned.show();

    SingleInstance second(QStringLiteral("Quillora.exe"));
    EXPECT_EQ(second.create(&isMain), SingleInstance::Start::AlreadyRunning);
    EXPECT_TRUE(activateFromElsewhere(second));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    // The restored window keeps the position it had before it was minimised.
    EXPECT_EQ(window.geometry().topLeft(), QPoint(40, 50));
}

TEST_F(SingleInstanceTest, SecondStartWithoutAMainWindowJustEnds)
{
    SingleInstance first(QStringLiteral("Quillora.exe"));
    ASSERT_EQ(first.create(&isMain), SingleInstance::Start::First);
    QWidget other;
    other.setWindowTitle(QStringLiteral("Quillora Help"));
    other.show();
    SingleInstance second(QStringLiteral("Quillora.exe"));
    ASSERT_EQ(second.create(&isMain), SingleInstance::Start::AlreadyRunning);
    // The only window fails isMain, so there is nothing to restore and the activation reports
    // false.
    EXPECT_FALSE(activateFromElsewhere(second));
}

TEST_F(SingleInstanceTest, TheMutexGoesWithItsOwner)
{
    {
        SingleInstance first(QStringLiteral("Quillora.exe"));
        ASSERT_EQ(first.create(&isMain), SingleInstance::Start::First);
    }
    // Once first is destroyed at the end of its scope, the same name yields First again.
    SingleInstance next(QStringLiteral("Quillora.exe"));
    EXPECT_EQ(next.create(&isMain), SingleInstance::Start::First);
    // Another name is another mutex.
    SingleInstance other(QStringLiteral("Update.exe"));
    EXPECT_EQ(other.create(&isMain), SingleInstance::Start::First);
}
