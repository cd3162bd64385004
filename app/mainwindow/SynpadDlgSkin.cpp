// The skins of the main window's buttons, its background painter and its
// tab strip, set by the initialisation.
#include "app/mainwindow/SynpadDlg.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

} // namespace

void CSynpadDlg::SkinActionButtons()
{
    UiThread::call([this] {
        SkinButton(m_btnSearchPhrase, 5, {144, 143, 143, 144}, kWhite);
        SkinButton(m_btnMagicRewrite, 5, {140, 139, 139, 140}, kWhite);
        SkinButton(m_btnAutoRewrite, 5, {146, 145, 145, 146}, kWhite);
        for (CNButtonEx* action : {&m_btnSearchPhrase, &m_btnMagicRewrite, &m_btnAutoRewrite}) {
            action->SetTooltip(QString(), true);
            action->SetIconBitmaps(188, 188, 188, 188);
        }
        SkinButton(m_btnWordsInfo, 5, {183, 186, 186, 183}, kBlack);
        m_btnWordsInfo.SetIconBitmaps(271, 271, 271, 271);
        m_btnWordsInfo.SetCaption(QStringLiteral("Total:12345"));
        for (CNButtonEx* action : {&m_btnSearchPhrase, &m_btnMagicRewrite, &m_btnAutoRewrite, &m_btnWordsInfo})
            SetButtonFont(*action, QStringLiteral("Arial"), 16, 700);
        SetButtonFont(m_btnSaveAll, QStringLiteral("Arial"), 13, 15);
    });
}

void CSynpadDlg::SetUpBackground()
{
    CBackGround& painter = *m_pBackGround;
    painter.m_pOwner = this;
    painter.m_crBack = m_crBackground;
    painter.SetSkinBitmap(113, CBackGround::KindLeft);
    painter.SetSkinBitmap(116, CBackGround::KindTop);
    painter.SetSkinBitmap(114, CBackGround::KindRight);
    painter.SetSkinBitmap(115, CBackGround::KindBottom);
    painter.SetSkinBitmap(187, CBackGround::KindPanel);
    UiThread::call([this] { update(); });
}

void CSynpadDlg::SkinWindowButtons()
{
    UiThread::call([this] {
        SkinButton(m_btnSave, 2, {136, 135, 135, 136}, kWhite);
        SkinButton(m_btnSaveAll, 6, {150, 149, 149, 148}, kBlack);
        SkinButton(m_btnClose, 2, {120, 123, 123, 120}, kBlack);
        SkinButton(m_btnMinimize, 2, {122, 121, 121, 121}, kBlack);
    });
    m_btnSaveAll.EnableButton(false);
}

void CSynpadDlg::SetUpReplaceWayTabs()
{
    UiThread::call([this] {
        CSkinTab& tabs = m_tabReplaceWay;
        tabs.InitTabs();
        tabs.m_pTabRects[0] = QRect(QPoint(0, 0), QPoint(97, 21));
        tabs.m_pTabRects[1] = QRect(QPoint(98, 0), QPoint(195, 21));
        tabs.SetTabText(0, QStringLiteral("Manual"));
        tabs.SetTabText(1, QStringLiteral("Auto"));
        tabs.EnableTooltips();
        tabs.m_nSelected = 0;
        tabs.update();
        tabs.m_crSelText = RGB(80, 140, 11);
        tabs.m_crText = kBlack;
        tabs.LoadTabBitmaps(0);
        tabs.LoadTabBitmaps(1);
    });
}
