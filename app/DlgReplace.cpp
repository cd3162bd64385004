/*
 * Creates the synonym picker as a popup, frees its store before closing its connection, and
 * upper-cases synonym text in the format chosen by the run's busy flag.
 */
#include "app/DlgReplace.h"

#include "app/AutoRewriteState.h"
#include "engine/DatabaseSynonymStore.h"
#include "engine/SynonymCapitalization.h"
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

void CDlgReplace::CapitalizeSynonyms(QString& text) const
{
    if (!parentWidget())
        return;
    CapitalizeSynonymText(text, g_bAutoRewriteBusy.load());
}
