// The update check and the help links.
#include "app/mainwindow/SynpadDlg.h"
#include "app/mainwindow/UpdateOffer.h"
#include "online/HelpLinks.h"
#include "online/OnlineSettings.h"

int CSynpadDlg::CheckAndOfferUpdate()
{
    return ::CheckAndOfferUpdate(this);
}

void CSynpadDlg::OnUpdate()
{
    ReportUpdateCommand(CheckAndOfferUpdate(), this);
}

void CSynpadDlg::OnHomepage()
{
    OpenHomepage(OnlineSettings::load());
}

void CSynpadDlg::OnHandbook()
{
    OpenHandbook();
}

void CSynpadDlg::OnTechnicalSupport()
{
    OpenTechnicalSupport(OnlineSettings::load());
}

void CSynpadDlg::OnFaq()
{
    OpenFaq(OnlineSettings::load());
}
