// The magic rewrite: its button and its timer stages.
#include "app/SynpadDlg.h"

void CSynpadDlg::OnBnClickedMagicRewrite()
{
    // Built by the magic rewrite work.
}

void CSynpadDlg::OnTimer(int /*timerId*/)
{
    // Built by the magic rewrite work.
}
