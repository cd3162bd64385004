// The menu bar's buttons and menus, the Edit commands, the settings command
// and the window's own title bar (minimise, close, dragging, system menu).
#include "app/SynpadDlg.h"

#include "app/ConfigDlg.h"

void CSynpadDlg::OnEditCopy()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditCut()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditPaste()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditUndo()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditDelete()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditSelectAll()
{
    // Built by the menus work.
}

void CSynpadDlg::OnEditFindReplace()
{
    // Built by the menus work.
}

void CSynpadDlg::ApplyFindReplaceTexts()
{
    // Built by the menus work.
}

void CSynpadDlg::OnSettings()
{
    CConfigDlg settings(this);
    settings.DoModal();
}

void CSynpadDlg::OnBnClickedMinimize()
{
    // Built by the menus work.
    showMinimized();
}

void CSynpadDlg::OnBnClickedClose()
{
    // Built by the menus work.
    reject();
}

void CSynpadDlg::OnLButtonDown(Qt::KeyboardModifiers /*flags*/, const QPoint& /*point*/)
{
    // Built by the menus work.
}

void CSynpadDlg::OnLButtonUp(Qt::KeyboardModifiers /*flags*/, const QPoint& /*point*/)
{
    // Built by the menus work.
}

void CSynpadDlg::OnBnClickedMenuFile()
{
    // Built by the menus work.
}

void CSynpadDlg::OnBnClickedMenuEdit()
{
    // Built by the menus work.
}

void CSynpadDlg::OnBnClickedMenuSettings()
{
    // Built by the menus work.
}

void CSynpadDlg::OnBnClickedMenuHelp()
{
    // Built by the menus work.
}

void CSynpadDlg::OnBnClickedMenuLanguage()
{
    // Built by the menus work.
}

void CSynpadDlg::OnSysCommand(int /*id*/)
{
    // Built by the menus work.
}
