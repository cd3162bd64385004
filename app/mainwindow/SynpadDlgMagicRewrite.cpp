// The magic rewrite's button and timer: both hand over to the run.
#include "app/mainwindow/SynpadDlg.h"

#include "app/runs/AutoRewriteState.h"

void CSynpadDlg::OnBnClickedMagicRewrite()
{
    // Magic Rewrite works the editors too. Its own refusal of an
    // auto-rewrite under way comes first; other runs' threads it waits out
    // quietly, as the other commands that start work do.
    if (!g_bAutoRewriteBusy && RunIsUnderWay())
        return;
    m_magicRewrite.Run();
}

void CSynpadDlg::OnTimer(int timerId)
{
    m_magicRewrite.OnTimer(timerId);
}
