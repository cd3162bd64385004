#include "app/SynpadDlg.h"

CSynpadDlg::CSynpadDlg(QWidget* parent)
    : QDialog(parent)
    , m_dlgReplace(this)
    , m_dlgAutoRewriteMsg(this)
{
    setWindowTitle(QStringLiteral("Quillora"));
    CreateControls();
    ConnectMessageMap();
}

CSynpadDlg::~CSynpadDlg()
{
    // A run's thread works the controls to its last step: stop it first.
    m_bAbortAutoRewrite = true;
    JoinAutoRewriteThread();
}
