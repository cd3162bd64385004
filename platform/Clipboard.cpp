/*
 * Both clipboard calls go through UiThread::call; capturing text by reference holds because the
 * caller waits.
 */
#include "platform/Clipboard.h"

#include "platform/UiThread.h"

#include <QClipboard>
#include <QGuiApplication>

void SetClipboardText(const QString& text)
{
    UiThread::call([&text] { QGuiApplication::clipboard()->setText(text); });
}

QString GetClipboardText()
{
    return UiThread::call([] { return QGuiApplication::clipboard()->text(); });
}
