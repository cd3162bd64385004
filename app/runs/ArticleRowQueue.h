#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

class CReportListCtrl;

// The rows of a run's generated articles on their way to the article list.
// The run adds them as it goes, without waiting; they reach the list in
// batches, one every interval and the rest at flush(), and the list scrolls
// once per batch to the last row it got. Once the abort flag is set the list
// takes no further row, so that it ends with what it showed at that moment.
class ArticleRowQueue
{
public:
    ArticleRowQueue(CReportListCtrl& list, const std::atomic<bool>& abort,
                    std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    // Row `name` (inserted at index, as CReportListCtrl::InsertItem does)
    // with its rate in column 1.
    void add(int index, const QString& name, const QString& rate);
    // Hands every row added so far to the list and waits until it has
    // taken them; returns how many of the queue's rows the list took.
    int flush();

private:
    struct Row
    {
        int index;
        QString name;
        QString rate;
    };
    struct Listed
    {
        std::atomic<int> count{0};
    };

    void post();

    CReportListCtrl& m_list;
    const std::atomic<bool>& m_abort;
    std::chrono::milliseconds m_interval;
    QList<Row> m_pending;
    QElapsedTimer m_sinceBatch;
    std::shared_ptr<Listed> m_listed;
};
