/*
 * Batches rows added on the run's thread for the report list: add posts once the interval has
 * passed, post inserts at once on the UI thread or queues there, and flush posts the rest and
 * waits behind them.
 */
#include "app/runs/ArticleRowQueue.h"

#include "controls/list/ReportListCtrl.h"
#include "platform/UiThread.h"

#include <QMetaObject>

#include <utility>

ArticleRowQueue::ArticleRowQueue(CReportListCtrl& list, const std::atomic<bool>& abort,
                                 std::chrono::milliseconds interval)
    : m_list(list)
    , m_abort(abort)
    , m_interval(interval)
    , m_listed(std::make_shared<Listed>())
{
    m_sinceBatch.start();
}

void ArticleRowQueue::add(int index, const QString& name, const QString& rate)
{
    m_pending.append({index, name, rate});
    // A batch goes out only when an add comes after the interval; rows added after the last such
    // add wait for flush.
    if (m_sinceBatch.elapsed() >= m_interval.count())
        post();
}

void ArticleRowQueue::post()
{
    m_sinceBatch.restart();
    if (m_pending.isEmpty())
        return;
    // Queued for the list itself: a batch still on its way when the list
    // goes is dropped with it.
    auto insert = [list = &m_list, abort = &m_abort, listed = m_listed, rows = std::exchange(m_pending, {})] {
        int last = -1;
        for (const Row& row : rows) {
            // The flag is checked for each row, so an abort mid-batch keeps the rest out of both
            // the list and the shared count.
            if (abort->load())
                break;
            last = list->InsertItem(row.index, row.name);
            list->SetItemText(last, 1, row.rate);
            ++listed->count;
        }
        if (last >= 0)
            list->EnsureVisible(last);
    };
    if (UiThread::isUiThread())
        insert();
    else
        QMetaObject::invokeMethod(&m_list, std::move(insert), Qt::QueuedConnection);
}

int ArticleRowQueue::flush()
{
    post();
    // Runs behind the batches posted before it.
    UiThread::call([] {});
    return m_listed->count.load();
}
