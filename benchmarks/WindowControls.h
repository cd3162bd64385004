#pragma once

#include "app/mainwindow/SynpadDlg.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

// The main window's controls by their object names, as a user finds them on
// screen: the benchmarks drive the window the way its tests do.
template <typename Control> Control& WindowControl(const CSynpadDlg& window, const char* name)
{
    auto* control = window.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        std::fprintf(stderr, "the main window has no control \"%s\"\n", name);
        std::abort();
    }
    return *control;
}

inline CMyRichEditCtrl& ArticleEditor(const CSynpadDlg& window)
{
    return WindowControl<CMyRichEditCtrl>(window, "editArticle");
}
