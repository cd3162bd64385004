#pragma once

class QWidget;

// A window that belongs to its owner's task bar entry: a popup or a dialog
// of the main window. Qt makes such a window transient for its parent; some
// window managers (fluxbox) still give a transient window an entry of its
// own unless the window asks to be left off the task bar. From this call on,
// each time the window is shown it asks so (on X11; elsewhere nothing).
void KeepOffTaskbar(QWidget& window);
