#pragma once

#include <QEventLoop>

// Waits ms milliseconds on the UI thread while its event loop goes on: the
// windows repaint, timers tick and (unless flags exclude them) the user's
// clicks and keys are served, so a wait between two steps never holds the
// window.
void ServeEventsFor(int ms, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
