// The update check and the help links.
#include "app/mainwindow/SynpadDlg.h"
#include "app/mainwindow/UpdateOffer.h"
#include "online/HelpLinks.h"
#include "online/OnlineSettings.h"
#include "online/Renewicker.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace {

// How often an outcome that has to wait looks again whether it may show.
constexpr int kOutcomeRetryMs = 100;

} // namespace

void CSynpadDlg::CheckAndOfferUpdate(bool reportOutcome)
{
    if (reportOutcome)
        m_bReportUpdateCheck = true;
    if (UpdateCheckUnderWay())
        return; // the check under way answers this request too
    m_updateSettings = OnlineSettings::load();
    if (!m_updateCheck.Start(m_updateSettings, [this](int checkResult) { OnUpdateCheckEnded(checkResult); }))
        OnUpdateCheckEnded(kNoInternetSession); // without a thread there is no check
}

bool CSynpadDlg::UpdateCheckUnderWay() const
{
    return m_updateCheck.IsRunning() || m_nUpdateCheckResult >= 0;
}

void CSynpadDlg::OnUpdateCheckEnded(int checkResult)
{
    m_nUpdateCheckResult = checkResult;
    ShowUpdateOutcome();
}

bool CSynpadDlg::CanShowUpdateOutcome() const
{
    // Over another dialog, box or an open menu, the question (and an update
    // that ends the program) would cut into what the user is doing there.
    const QWidget* modal = QApplication::activeModalWidget();
    return (modal == nullptr || modal == this) && QApplication::activePopupWidget() == nullptr;
}

void CSynpadDlg::ShowUpdateOutcome()
{
    if (m_nUpdateCheckResult < 0)
        return; // shown already, or dropped with the window
    if (!CanShowUpdateOutcome()) {
        QTimer::singleShot(kOutcomeRetryMs, this, [this] { ShowUpdateOutcome(); });
        return;
    }
    const int checkResult = std::exchange(m_nUpdateCheckResult, -1);
    const bool report = std::exchange(m_bReportUpdateCheck, false);
    const int offerResult = OfferUpdate(checkResult, m_updateSettings, this);
    if (report)
        ReportUpdateCommand(offerResult, this);
}

void CSynpadDlg::DropUpdateCheck()
{
    m_updateCheck.RequestStop();
    m_nUpdateCheckResult = -1;
    m_bReportUpdateCheck = false;
}

void CSynpadDlg::OnUpdate()
{
    CheckAndOfferUpdate(true);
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
