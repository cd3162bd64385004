// The update check and the help links.
#include "app/SynpadDlg.h"

int CSynpadDlg::CheckAndOfferUpdate()
{
    // Built by the update work. Until then nothing is offered and nothing
    // goes over the network.
    return 0;
}

void CSynpadDlg::OnUpdate()
{
    // Built by the update work.
}

void CSynpadDlg::OnHomepage()
{
    // Built by the update work.
}

void CSynpadDlg::OnHandbook()
{
    // Built by the update work.
}

void CSynpadDlg::OnTechnicalSupport()
{
    // Built by the update work.
}

void CSynpadDlg::OnFaq()
{
    // Built by the update work.
}
