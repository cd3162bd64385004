// The article editors: selection, focus, scrolling, the original-article
// pane and the keyboard.
#include "app/SynpadDlg.h"

bool CSynpadDlg::PreTranslateMessage(QObject* /*target*/, QEvent* /*event*/)
{
    // Built by the editor-navigation work.
    return false;
}

void CSynpadDlg::OnEnSelchangeArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnSetfocusSource()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnSetfocusArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnEnScrollArticle()
{
    // Built by the editor-navigation work.
}

void CSynpadDlg::OnBnClickedShowSource()
{
    // Built by the editor-navigation work.
}
