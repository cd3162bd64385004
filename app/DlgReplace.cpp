#include "app/DlgReplace.h"

CDlgReplace::CDlgReplace(QWidget* parent)
    : QDialog(parent, Qt::Popup)
{
}

CDlgReplace::~CDlgReplace() = default;
