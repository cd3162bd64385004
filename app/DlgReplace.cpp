#include "app/DlgReplace.h"

#include "engine/DatabaseSynonymStore.h"
#include "platform/db/Connection.h"

CDlgReplace::CDlgReplace(QWidget* parent)
    : QDialog(parent, Qt::Popup)
{
}

CDlgReplace::~CDlgReplace()
{
    m_pSynonymStore.reset(); // reads through the connection: goes first
    if (m_pConnection)
        m_pConnection->close();
}
