#include "app/SynpadDlg.h"

CSynpadDlg::CSynpadDlg(QWidget* parent)
    : QDialog(parent)
    , m_dlgReplace(this)
{
    setWindowTitle(QStringLiteral("Quillora"));
    CreateControls();
}

CSynpadDlg::~CSynpadDlg() = default;
