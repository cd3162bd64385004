// The skins of the main window's buttons, its background painter and its
// tab strip, set by the initialisation.
#include "app/mainwindow/SynpadDlg.h"

#include "controls/skin/SkinIds.h"

using namespace SkinIds;

namespace {

// Text colours passed to SkinButton, white on the action and Save buttons and black on the others.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

} // namespace

void CSynpadDlg::SkinActionButtons()
{
    UiThread::call([this] {
        // Each button gets four skin bitmaps. Save All is the only one whose fourth bitmap is a
        // separate disabled image.
        SkinButton(m_btnSearchPhrase, 5, {kSearchPhrase, kSearchPhraseHover, kSearchPhraseHover, kSearchPhrase},
                   kWhite);
        SkinButton(m_btnMagicRewrite, 5, {kMagicRewrite, kMagicRewriteHover, kMagicRewriteHover, kMagicRewrite},
                   kWhite);
        SkinButton(m_btnAutoRewrite, 5, {kAutoRewrite, kAutoRewriteHover, kAutoRewriteHover, kAutoRewrite}, kWhite);
        for (CNButtonEx* action : {&m_btnSearchPhrase, &m_btnMagicRewrite, &m_btnAutoRewrite}) {
            action->SetTooltip(QString(), true);
            action->SetIconBitmaps(kActionIcon, kActionIcon, kActionIcon, kActionIcon);
        }
        SkinButton(m_btnWordsInfo, 5, {kWordsInfo, kWordsInfoHover, kWordsInfoHover, kWordsInfo}, kBlack);
        m_btnWordsInfo.SetIconBitmaps(kWordsInfoIcon, kWordsInfoIcon, kWordsInfoIcon, kWordsInfoIcon);
        m_btnWordsInfo.SetCaption(QStringLiteral("Total:12345"));
        // The action and words-info buttons use size 16 and weight 700. Save All uses size 13 and
        // weight 15.
        SetButtonFonts({&m_btnSearchPhrase, &m_btnMagicRewrite, &m_btnAutoRewrite, &m_btnWordsInfo}, 16, 700);
        SetButtonFonts({&m_btnSaveAll}, 13, 15);
    });
}

void CSynpadDlg::SetUpBackground()
{
    // The painter's owner, colour and bitmaps are all set before the update() call below repaints
    // the window with them.
    CBackGround& painter = *m_pBackGround;
    painter.m_pOwner = this;
    painter.m_crBack = m_crBackground;
    painter.SetSkinBitmap(kMainLeft, CBackGround::KindLeft);
    painter.SetSkinBitmap(kMainTop, CBackGround::KindTop);
    painter.SetSkinBitmap(kMainRight, CBackGround::KindRight);
    painter.SetSkinBitmap(kMainBottom, CBackGround::KindBottom);
    painter.SetSkinBitmap(kManualPanel, CBackGround::KindPanel);
    UiThread::call([this] { update(); });
}

void CSynpadDlg::SkinWindowButtons()
{
    UiThread::call([this] {
        SkinButton(m_btnSave, 2, {kSave, kSaveHover, kSaveHover, kSave}, kWhite);
        SkinButton(m_btnSaveAll, 6, {kSaveAll, kSaveAllHover, kSaveAllHover, kSaveAllDisabled}, kBlack);
        SkinButton(m_btnClose, 2, {kClose, kCloseHover, kCloseHover, kClose}, kBlack);
        SkinButton(m_btnMinimize, 2, {kMinimize, kMinimizeHover, kMinimizeHover, kMinimizeHover}, kBlack);
    });
    // Save All starts disabled. OnBnClickedMenuFile reads its m_bEnabled to decide whether the
    // menu's Save All line is enabled.
    m_btnSaveAll.EnableButton(false);
}

void CSynpadDlg::SetUpReplaceWayTabs()
{
    UiThread::call([this] {
        CSkinTab& tabs = m_tabReplaceWay;
        tabs.InitTabs();
        // A QRect built from two points includes both corners. The first tab spans x 0 to 97,
        // which is 98 pixels wide and 22 tall, and the second starts at 98 with no overlap.
        tabs.m_pTabRects[0] = QRect(QPoint(0, 0), QPoint(97, 21));
        tabs.m_pTabRects[1] = QRect(QPoint(98, 0), QPoint(195, 21));
        tabs.SetTabText(0, QStringLiteral("Manual"));
        tabs.SetTabText(1, QStringLiteral("Auto"));
        tabs.EnableTooltips();
        // The Manual tab is selected before update() draws the strip.
        tabs.m_nSelected = 0;
        tabs.update();
        tabs.m_crSelText = RGB(80, 140, 11);
        tabs.m_crText = kBlack;
        tabs.LoadTabBitmaps(0);
        tabs.LoadTabBitmaps(1);
    });
}
