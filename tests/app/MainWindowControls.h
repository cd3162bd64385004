/*
 * Gives tests typed references to the main window's controls and child dialogs. Each accessor
 * passes a fixed object name to gui::Find through find(), so tests read and drive the same widgets
 * the dialog uses. The class holds only a reference to the window and looks a control up anew on
 * every call, so a copy is cheap. A control reference taken earlier is not refreshed.
 */
#pragma once

// The main window's controls and child dialogs as a test finds them: by
// their object names, each with the type it is. A control that has been
// renamed fails the test that looks for it (WindowDriver.h).
#include "app/mainwindow/SynpadDlg.h"

#include "WindowDriver.h"

#include <QTest>

class MainWindowControls
{
public:
    // Only a reference is kept, so the window must outlive this object.
    explicit MainWindowControls(const CSynpadDlg& window)
        : m_window(window)
    {}

    // This is the lookup behind every accessor below. The name goes through QLatin1String, so
    // object names here must be plain ASCII.
    template <typename T> T& find(const char* name) const { return gui::Find<T>(m_window, QLatin1String(name)); }
    // Triggers a command by its action's name ("actionFileOpen").
    void trigger(const char* action) const { gui::Trigger(m_window, QLatin1String(action)); }

    CMyRichEditCtrl& editArticle() const { return find<CMyRichEditCtrl>("editArticle"); }
    CMyRichEditCtrl& editSource() const { return find<CMyRichEditCtrl>("editSource"); }
    // Unlike the other controls, the reserved-words editor is looked up as a ThreadSafeWindow
    // around QPlainTextEdit. The type named here has to match that wrapper.
    ThreadSafeWindow<QPlainTextEdit>& editReserved() const
    {
        return find<ThreadSafeWindow<QPlainTextEdit>>("editReserved");
    }

    CNButtonEx& btnSearchPhrase() const { return find<CNButtonEx>("btnSearchPhrase"); }
    CNButtonEx& btnAutoRewrite() const { return find<CNButtonEx>("btnAutoRewrite"); }
    CNButtonEx& btnMagicRewrite() const { return find<CNButtonEx>("btnMagicRewrite"); }
    CNButtonEx& btnSave() const { return find<CNButtonEx>("btnSave"); }
    CNButtonEx& btnSaveAll() const { return find<CNButtonEx>("btnSaveAll"); }
    CNButtonEx& btnWordsInfo() const { return find<CNButtonEx>("btnWordsInfo"); }
    CNButtonEx& btnClose() const { return find<CNButtonEx>("btnClose"); }
    CNButtonEx& btnMinimize() const { return find<CNButtonEx>("btnMinimize"); }
    // The menu-bar buttons from the left: File, Edit, Settings, Help, Language.
    CNButtonExTran& btnMenu(int index) const
    {
        // The index must lie in 0 to 4. The array has five names and is indexed without a check.
        static const char* const names[] = {"btnMenuFile", "btnMenuEdit", "btnMenuSettings", "btnMenuHelp",
                                            "btnMenuLanguage"};
        return find<CNButtonExTran>(names[index]);
    }

    CNCheckEx& chkShowSource() const { return find<CNCheckEx>("chkShowSource"); }
    CNCheckEx& chkSelectAll() const { return find<CNCheckEx>("chkSelectAll"); }
    CSkinTab& tabReplaceWay() const { return find<CSkinTab>("tabReplaceWay"); }
    // A click on a tab of that strip: 0 Manual, 1 Auto.
    void clickReplaceWayTab(int tab) const
    {
        CSkinTab& tabs = tabReplaceWay();
        // The click lands at the centre of the area CaptionRoom gives for that tab. The tab
        // strip's own mouse handling then picks the tab, as it would for a user's click.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.CaptionRoom(tab).center());
    }

    CComboBoxCtrl& cmbStatistics() const { return find<CComboBoxCtrl>("cmbStatistics"); }
    // Items are chosen by index. The Auto-rewrite fixture's Rate enum numbers them from Topmost 0
    // to VeryLow 5.
    CComboBoxCtrl& cmbReplaceRate() const { return find<CComboBoxCtrl>("cmbReplaceRate"); }
    CComboBoxCtrl& cmbArticleAmount() const { return find<CComboBoxCtrl>("cmbArticleAmount"); }
    CComboBoxCtrl& cmbFontSize() const { return find<CComboBoxCtrl>("cmbFontSize"); }
    CComboBoxCtrl& cmbFontName() const { return find<CComboBoxCtrl>("cmbFontName"); }
    CReportListCtrl& listArticles() const { return find<CReportListCtrl>("listArticles"); }

    CNStaticEx& stcReservedWords() const { return find<CNStaticEx>("stcReservedWords"); }
    CNStaticEx& stcOperatingArticle() const { return find<CNStaticEx>("stcOperatingArticle"); }
    CNStaticEx& stcArticleAmount() const { return find<CNStaticEx>("stcArticleAmount"); }
    CNStaticEx& stcReplaceRate() const { return find<CNStaticEx>("stcReplaceRate"); }
    CNStaticEx& stcArticleList() const { return find<CNStaticEx>("stcArticleList"); }
    CNStaticEx& stcSourceArticle() const { return find<CNStaticEx>("stcSourceArticle"); }
    CNStaticEx& stcWordAmount() const { return find<CNStaticEx>("stcWordAmount"); }
    CNStaticEx& stcReplaced() const { return find<CNStaticEx>("stcReplaced"); }
    CNStaticEx& stcStatistics() const { return find<CNStaticEx>("stcStatistics"); }
    CNStaticEx& stcSaveArticle() const { return find<CNStaticEx>("stcSaveArticle"); }

    CCheckButton& btnFont() const { return find<CCheckButton>("btnFont"); }
    CCheckButton& btnBold() const { return find<CCheckButton>("btnBold"); }
    CCheckButton& btnItalic() const { return find<CCheckButton>("btnItalic"); }
    CColorButton& btnDefaultColor() const { return find<CColorButton>("btnDefaultColor"); }
    CColorButton& btnReplacedColor() const { return find<CColorButton>("btnReplacedColor"); }
    CColorButton& btnReservedColor() const { return find<CColorButton>("btnReservedColor"); }

    CDlgReplace& dlgReplace() const { return find<CDlgReplace>("dlgReplace"); }
    // Made on the first Find & Replace command; a window of the main window from then on.
    CFindAndReplaceDlg& dlgFindReplace() const { return find<CFindAndReplaceDlg>("dlgFindReplace"); }
    CProgressNewDlg& dlgProgress() const { return find<CProgressNewDlg>("dlgProgress"); }
    // This is the wait box of an Auto-rewrite run. Tests click its abort button to stop a run that
    // hangs, or to act as the user while the run works.
    CAutoRewriteMsgDlg& dlgAutoRewriteMsg() const { return find<CAutoRewriteMsgDlg>("dlgAutoRewriteMsg"); }

private:
    const CSynpadDlg& m_window;
};
