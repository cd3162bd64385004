/*
 * Checks that SetClipboardText and GetClipboardText, called from a worker thread, complete and
 * round-trip non-Latin text while the main thread serves events.
 */
#include "platform/Clipboard.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Clipboard, WorkerSetsAndReadsTextThroughTheUiThread)
{
    SetClipboardText(QStringLiteral("before"));
    std::atomic<bool> done = false;
    QString readBack;
    std::thread worker([&] {
        SetClipboardText(QString::fromUtf16(u"Grüße, 中文"));
        readBack = GetClipboardText();
        SetClipboardText(QString());
        done = true;
    });
    // The worker's calls go through the UI thread, so this loop serves events until the worker
    // sets done.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(readBack, QString::fromUtf16(u"Grüße, 中文"));
    EXPECT_TRUE(GetClipboardText().isEmpty());
}
