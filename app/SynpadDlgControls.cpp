// The main window's controls, placed as dialog template 102 places them.
#include "app/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "platform/DialogUnits.h"

namespace {

// The edit part of a drop-down; the template gives combo boxes no height.
constexpr int kComboHeight = 12;
constexpr int kStaticHeight = 8;

// Gives a control its parent and template id, also stores the id as a decimal object name, and
// sets its pixel rectangle converted from dialog units.
template <typename Control>
void place(Control& control, QWidget* parent, int id, int x, int y, int width, int height,
           const QString& text = {})
{
    control.setParent(parent);
    control.SetDlgCtrlID(id);
    control.setObjectName(QString::number(id));
    control.setGeometry(DialogUnits::toPixels(x, y, width, height));
    // For control types without setText this branch is dropped at compile time, so the one
    // template serves every kind of control.
    if constexpr (requires { control.setText(text); }) {
        // An empty text leaves any caption the control already has.
        if (!text.isEmpty())
            control.setText(text);
    }
}

} // namespace

void CSynpadDlg::CreateControls()
{
    // The template measures 532 by 398 dialog units, and the window is fixed at that size in
    // pixels.
    setFixedSize(DialogUnits::toPixels(QSize(532, 398)));

    // Each place is x, y, width and height in dialog units from template 102. For example, the
    // article editor starts at 129,101 and spans 392 by 176.
    place(m_editArticle, this, IDC_ARTICLE, 129, 101, 392, 176);
    // The source pane lies below the article editor and starts hidden, as does its label.
    place(m_editSource, this, IDC_SOURCE, 129, 289, 392, 75);
    m_editSource.hide();

    // The Auto-rewrite and Search phrase buttons overlap, because 185 + 20 passes 198.
    // InitControls raises Auto-rewrite so that it lies on top.
    place(m_btnAutoRewrite, this, IDC_AUTO_REWRITE, 20, 185, 52, 20, QStringLiteral("Auto-rewrite"));
    place(m_btnSearchPhrase, this, IDC_SEARCH_PHRASE, 20, 198, 52, 20, QStringLiteral("Search phrase"));
    place(m_btnSaveAll, this, IDC_SAVE_ALL, 56, 304, 52, 17, QStringLiteral("Save all"));
    // No text is passed, so the select-all check box is just its 8-by-9 box.
    place(m_chkSelectAll, this, IDC_SELECT_ALL, 21, 304, 8, 9);

    // Combo boxes get kComboHeight, the height of their edit part only.
    place(m_cmbStatistics, this, IDC_STATISTICS, 178, 380, 60, kComboHeight);
    place(m_cmbArticleAmount, this, IDC_ARTICLE_AMOUNT, 74, 152, 42, kComboHeight);
    place(m_cmbReplaceRate, this, IDC_REPLACE_RATE, 74, 167, 42, kComboHeight);

    place(m_listArticles, this, IDC_ARTICLE_LIST, 17, 229, 99, 71);

    place(m_stcStatistics, this, IDC_STATISTICS_LABEL, 124, 384, 52, kStaticHeight, QStringLiteral("Statistics:"));
    place(m_stcWordAmount, this, IDC_WORD_AMOUNT, 240, 384, 76, kStaticHeight, QStringLiteral("Words Amount:"));
    place(m_stcReplaced, this, IDC_REPLACED, 318, 384, 100, kStaticHeight, QStringLiteral("Replaced:"));
    place(m_stcSourceArticle, this, IDC_SOURCE_LABEL, 129, 280, 100, kStaticHeight, QStringLiteral("Original Article"));
    m_stcSourceArticle.hide();
    place(m_stcReservedWords, this, IDC_RESERVED_LABEL, 17, 108, 99, kStaticHeight, QStringLiteral("Reserved Words:"));
    place(m_stcArticleAmount, this, IDC_ARTICLE_AMOUNT_LABEL, 17, 155, 56, kStaticHeight,
          QStringLiteral("Articles Number:"));
    place(m_stcOperatingArticle, this, IDC_OPERATING_ARTICLE, 129, 92, 200, kStaticHeight,
          QStringLiteral("Operated Article"));
    place(m_stcArticleList, this, IDC_ARTICLE_LIST_LABEL, 17, 220, 99, kStaticHeight, QStringLiteral("Articles List:"));
    place(m_stcReplaceRate, this, IDC_REPLACE_RATE_LABEL, 17, 170, 56, kStaticHeight,
          QStringLiteral("Replace Degree:"));
    place(m_stcSaveArticle, this, IDC_SAVE_ARTICLE_LABEL, 434, 383, 75, kStaticHeight, QStringLiteral("Save Article:"));
    // The reserved-words edit is placed after the labels and is reached elsewhere only through
    // UiThread::call.
    place(m_editReserved, this, IDC_RESERVED_WORDS, 17, 117, 99, 33);
}

// The message map: the controls' notifications to their handlers, in the
// map's order.
void CSynpadDlg::ConnectMessageMap()
{
    // Each notification goes straight to its handler in the map's order. Handlers run on the
    // dialog's thread unless the control emits from another.
    connect(&m_editArticle, &CMyRichEditCtrl::change, this, &CSynpadDlg::OnEnChangeArticle);
    connect(&m_listArticles, &CReportListCtrl::itemChanged, this, &CSynpadDlg::OnLvnItemchangedArticles);
    connect(&m_btnAutoRewrite, &CNButtonEx::clicked, this, &CSynpadDlg::OnBnClickedAutoRewrite);
    connect(&m_listArticles, &CReportListCtrl::rclick, this, &CSynpadDlg::OnNMRclickArticles);
    connect(&m_listArticles, &CReportListCtrl::keydown, this, &CSynpadDlg::OnLvnKeydownArticles);
    connect(&m_listArticles, &CReportListCtrl::columnClick, this, &CSynpadDlg::OnLvnColumnclickArticles);
    connect(&m_listArticles, &CReportListCtrl::click, this, &CSynpadDlg::OnNMClickArticles);
    connect(&m_chkSelectAll, &CNCheckEx::clicked, this, &CSynpadDlg::OnBnClickedSelectAll);
    // Abort gives the article editor its selection notifications back at once.
    m_dlgAutoRewriteMsg.SetAbortTarget(&m_bAbortAutoRewrite, [this] {
        // OR-ing the bit keeps the editor's other notifications. BuildWordList gives back the same
        // bit when it ends on an abort.
        m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
    });
}
