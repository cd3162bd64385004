#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <type_traits>
#include <utility>

// Runs code on the UI thread, the way a background thread reaches a window
// with SendMessage (call: waits for the result) or PostMessage (post: queued).
// A call made on the UI thread itself runs at once. The UI thread must keep
// dispatching events while a caller waits: a modal dialog's loop does.
namespace UiThread {

inline bool isUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

template <typename Fn> auto call(Fn&& fn) -> std::invoke_result_t<Fn>
{
    using Result = std::invoke_result_t<Fn>;
    if (isUiThread())
        return std::forward<Fn>(fn)();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&result, &fn] { result = fn(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Queues fn for the UI thread and returns at once (also on the UI thread).
template <typename Fn> void post(Fn&& fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace UiThread
