#include "platform/UiThread.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(UiThread, CallOnTheUiThreadRunsAtOnce)
{
    int value = 0;
    // call on the UI thread runs the function at once and hands back its return value, so the
    // increment is visible on the next line.
    EXPECT_EQ(UiThread::call([&] { return ++value; }), 1);
    EXPECT_EQ(value, 1);
}

TEST(UiThread, WorkerCallRunsOnUiThreadWhileModalDialogRuns)
{
    QDialog dialog;
    std::atomic<bool> ranOnUiThread = false;
    int answer = 0;
    std::thread worker;
    // The timer fires only once dialog.exec() has started its nested event loop, so the worker's
    // calls must be served by that modal loop; if they were not, the worker would wait forever and
    // exec() would never return.
    QTimer::singleShot(0, &dialog, [&] {
        worker = std::thread([&] {
            answer = UiThread::call([&] {
                ranOnUiThread = QThread::currentThread() == qApp->thread();
                return 42;
            });
            // Accepting the dialog through call ends exec(), which lets the test reach join.
            UiThread::call([&] { dialog.accept(); });
        });
    });
    dialog.exec();
    worker.join();
    EXPECT_TRUE(ranOnUiThread);
    EXPECT_EQ(answer, 42);
}

TEST(UiThread, PostIsQueuedEvenOnTheUiThread)
{
    bool ran = false;
    UiThread::post([&] { ran = true; });
    // post only queues the function, even on the UI thread, so nothing has run until events are
    // processed.
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(UiThread, PostFromAWorkerRunsOnTheUiThread)
{
    std::atomic<bool> ran = false;
    bool onUiThread = false;
    std::thread worker([&] {
        UiThread::post([&] {
            onUiThread = QThread::currentThread() == qApp->thread();
            ran = true;
        });
    });
    worker.join();
    // The worker is joined first, so the post has already been queued; the loop then pumps events
    // until the UI thread runs it.
    while (!ran)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(onUiThread);
}

#include "platform/MessageBox.h"

TEST(MessageBox, WorkerBoxIsAnsweredOnTheUiThread)
{
    QString seen;
    bool onUiThread = false;
    MessageBox::setHandlerForTests([&](const MessageBox::Request& request) {
        seen = request.text;
        onUiThread = QThread::currentThread() == qApp->thread();
        return QMessageBox::Yes;
    });
    // NoButton serves as "not answered yet", because the worker's show blocks until the handler
    // has run on the UI thread.
    std::atomic<QMessageBox::StandardButton> answer = QMessageBox::NoButton;
    std::thread worker([&] {
        answer = MessageBox::show({QStringLiteral("Go on?"), QStringLiteral("Quillora"), QMessageBox::Question,
                                   QMessageBox::Yes | QMessageBox::No, nullptr});
    });
    // The handler can only run while this thread processes events; without this loop, worker.join
    // would deadlock.
    while (answer == QMessageBox::NoButton)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    // Clearing the handler lets later tests see the default behaviour again.
    MessageBox::setHandlerForTests({});
    EXPECT_EQ(answer, QMessageBox::Yes);
    EXPECT_EQ(seen, QStringLiteral("Go on?"));
    EXPECT_TRUE(onUiThread);
}
