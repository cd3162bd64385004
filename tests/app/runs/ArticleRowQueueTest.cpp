// The article rows a run adds from its thread, reaching the list in batches.
#include "app/runs/ArticleRowQueue.h"

#include "controls/list/ReportListCtrl.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class ArticleRowQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.InsertColumn(0, QStringLiteral("Article"));
        list.InsertColumn(1, QStringLiteral("Rate"));
        list.resize(200, 120);
        list.show();
    }

    // Runs work on a thread of its own while this one serves the list.
    void onRunThread(const std::function<void()>& work)
    {
        std::atomic<bool> done{false};
        std::thread thread([&] {
            work();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        thread.join();
    }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, c);
        return texts;
    }

    CReportListCtrl list;
    std::atomic<bool> abort{false};
};

} // namespace

TEST_F(ArticleRowQueueTest, RowsArriveInOrderInFewBatchesAndTheListShowsTheLast)
{
    int batches = 0; // bursts of inserted rows between two scrolls
    QObject::connect(list.verticalScrollBar(), &QScrollBar::valueChanged, [&batches] { ++batches; });
    int flushed = 0;
    onRunThread([&] {
        ArticleRowQueue rows(list, abort, std::chrono::hours(1));
        for (int i = 1; i <= 300; ++i)
            rows.add(i, QString::number(i), QStringLiteral("%1.00%").arg(i % 7));
        flushed = rows.flush();
    });
    EXPECT_EQ(flushed, 300);
    ASSERT_EQ(list.GetItemCount(), 300);
    EXPECT_EQ(column(0).first(), QStringLiteral("1"));
    EXPECT_EQ(column(0).last(), QStringLiteral("300"));
    EXPECT_EQ(column(1)[9], QStringLiteral("3.00%"));
    // One batch at the flush: the list scrolled once, to the last row.
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
}

TEST_F(ArticleRowQueueTest, AbortStopsTheListWhereItWasAndFlushSaysHowFar)
{
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [this] {
        if (list.topLevelItemCount() == 10)
            abort = true;
    });
    int flushed = 0;
    onRunThread([&] {
        ArticleRowQueue rows(list, abort, std::chrono::milliseconds(0)); // a batch for every row
        for (int i = 1; i <= 50; ++i)
            rows.add(i, QString::number(i), QStringLiteral("0.00%"));
        flushed = rows.flush();
    });
    EXPECT_EQ(flushed, 10);
    EXPECT_EQ(list.GetItemCount(), 10);
    EXPECT_EQ(column(0).last(), QStringLiteral("10"));
}
