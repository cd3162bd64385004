// Open, new and save of the article, dropped files and Save all.
#include "app/SynpadDlg.h"

void CSynpadDlg::OnFileOpen()
{
    // Built by the file commands work.
}

void CSynpadDlg::OnFileNew()
{
    // Built by the file commands work.
}

void CSynpadDlg::OnSaveArticle()
{
    // Built by the file commands work.
}

void CSynpadDlg::OnEnDropfilesArticle(const QStringList& /*paths*/)
{
    // Built by the file commands work.
}

void CSynpadDlg::OnBnClickedSaveAll()
{
    // Built by the file commands work.
}

void CSynpadDlg::OnSaveAllAsTxt()
{
    // Built by the file commands work.
}

void CSynpadDlg::OnSaveAllAsZip()
{
    // Built by the file commands work.
}
