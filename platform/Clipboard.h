#pragma once

#include <QString>

// The system clipboard's plain text, callable from any thread: off the UI
// thread the access runs on the UI thread and the caller waits.
void SetClipboardText(const QString& text);
QString GetClipboardText();
