#pragma once

#include "online/TraslateDlg.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace browser_test {

// Waits, serving events, until done() holds; false after timeoutMs. Asks
// every 100 ms, about as often as Magic Rewrite's stages do: a reading
// asked for in a tight loop keeps the page too busy to navigate.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

// Polls an element's text until it equals expected (the reading lags one call).
inline bool WaitForText(CTraslateDlg& page, const QString& id, const QString& expected, int timeoutMs = 15000)
{
    return WaitFor([&] { return page.GetElementText(id) == expected; }, timeoutMs);
}

// Writes a page into folder and returns its address.
inline QString WritePage(const QTemporaryDir& folder, const QString& name, const QByteArray& html)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
    return QUrl::fromLocalFile(file.fileName()).toString();
}

// Waits until the page's document has completed loading: its element
// "ready" is there and the browser is no longer busy.
inline bool WaitUntilLoaded(CTraslateDlg& page)
{
    return WaitFor([&] {
        bool busy = true;
        return page.GetElementText(QStringLiteral("ready")) == QLatin1String("ready") && page.GetBusy(&busy) && !busy;
    });
}

} // namespace browser_test
