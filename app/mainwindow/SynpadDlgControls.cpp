// The main window's controls, placed as dialog template 102 places them.
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "controls/skin/SkinResources.h"
#include "platform/DialogUnits.h"

#include <utility>

namespace {

// The edit part of a drop-down; the template gives combo boxes no height.
constexpr int kComboHeight = 12;
// Height in dialog units of every one-line static label below; each label's width is given per
// call.
constexpr int kStaticHeight = 8;

// Gives a control its parent, dialog control id and geometry, converting the template's dialog
// units to pixels. The caption is set only when the control type has setText and the text is
// non-empty. A call without text therefore compiles for any control and leaves its existing text
// alone.
template <typename Control>
void place(Control& control, QWidget* parent, int id, int x, int y, int width, int height, const QString& text = {})
{
    control.setParent(parent);
    control.SetDlgCtrlID(id);
    control.setGeometry(DialogUnits::toPixels(x, y, width, height));
    if constexpr (requires { control.setText(text); }) {
        if (!text.isEmpty())
            control.setText(text);
    }
}

} // namespace

// Builds the whole window from fixed dialog-unit coordinates. It sets the window font, fixed size
// and icon, then places each control, then names them. Every position and size here is in dialog
// units, not pixels.
void CSynpadDlg::CreateControls()
{
    setFont(DialogUnits::TemplateFont(DialogUnits::kShellDlg9));
    setFixedSize(DialogUnits::toPixels(QSize(532, 398)));
    m_hIcon = SkinResources::LoadIcon(IDI_MAINFRAME);
    setWindowIcon(m_hIcon);

    place(m_editArticle, this, IDC_ARTICLE, 129, 101, 392, 176);
    place(m_editSource, this, IDC_SOURCE, 129, 289, 392, 75);
    // The original-article pane starts hidden, and so does its label further down; both sit below
    // the article editor at the same left edge and width.
    m_editSource.hide();

    // The Manual and Auto panels share these places; the panel switch shows
    // one set at a time.
    place(m_btnSearchPhrase, this, IDC_SEARCH_PHRASE, 20, 198, 52, 20, QStringLiteral("Search phrase"));
    place(m_btnAutoRewrite, this, IDC_AUTO_REWRITE, 20, 185, 52, 20, QStringLiteral("Auto-rewrite"));
    place(m_btnMagicRewrite, this, IDC_MAGIC_REWRITE, 20, 344, 52, 20, QStringLiteral("Magic rewriting"));
    place(m_btnSaveAll, this, IDC_SAVE_ALL, 56, 304, 52, 17, QStringLiteral("Save all"));
    place(m_btnSave, this, IDC_SAVE, 510, 382, 10, 9, QStringLiteral("Save"));

    // The three colour buttons form one row at y 365, each 12 units wide and 12 apart, so they
    // touch with no gap between them.
    place(m_btnDefaultColor, this, IDC_DEFAULT_COLOR, 485, 365, 12, 12);
    place(m_btnReplacedColor, this, IDC_REPLACED_COLOR, 497, 365, 12, 12);
    place(m_btnReservedColor, this, IDC_RESERVED_COLOR, 509, 365, 12, 12);
    place(m_btnBold, this, IDC_BOLD, 447, 366, 12, 11, QStringLiteral("B"));
    place(m_btnItalic, this, IDC_ITALIC, 464, 366, 12, 11, QStringLiteral("I"));
    place(m_btnFont, this, IDC_FONT, 417, 381, 13, 12, QStringLiteral("F"));

    place(m_btnMinimize, this, IDC_MINIMIZE, 495, 4, 12, 13, QStringLiteral("_"));
    place(m_btnClose, this, IDC_CLOSE, 511, 4, 12, 13, QStringLiteral("x"));

    // Each menu-bar button is 39 units wide at y 3 and 16 high; only the id, the x and the caption
    // differ. The x values step by 61.
    const struct
    {
        int id;
        int x;
        const char* caption;
    } menuBar[] = {
        {IDC_MENU_FILE, 28, "File"},  {IDC_MENU_EDIT, 89, "Edit"},          {IDC_MENU_SETTINGS, 150, "Config"},
        {IDC_MENU_HELP, 211, "Help"}, {IDC_MENU_LANGUAGE, 272, "Language"},
    };
    // The literal 5 must match the number of rows in the menuBar table, and m_btnMenuBar must hold
    // at least that many buttons. Adding a menu means changing the table, this count and the array
    // together.
    for (int i = 0; i < 5; ++i)
        place(m_btnMenuBar[i], this, menuBar[i].id, menuBar[i].x, 3, 39, 16, QLatin1String(menuBar[i].caption));

    place(m_btnWordsInfo, this, IDC_WORDS_INFO, 9, 293, 51, 20, QStringLiteral("Words:12345"));
    place(m_chkShowSource, this, IDC_SHOW_SOURCE, 20, 232, 94, 10, QStringLiteral("Display Source Article"));
    // The select-all check box has no caption and is only 8 by 9 units, so it shows just the box.
    place(m_chkSelectAll, this, IDC_SELECT_ALL, 21, 304, 8, 9);

    // Every drop-down gets kComboHeight, because the template sets no height for combo boxes; a
    // different height would change the edit part, not the list.
    place(m_cmbStatistics, this, IDC_STATISTICS, 178, 380, 60, kComboHeight);
    place(m_cmbArticleAmount, this, IDC_ARTICLE_AMOUNT, 74, 152, 42, kComboHeight);
    place(m_cmbReplaceRate, this, IDC_REPLACE_RATE, 74, 167, 42, kComboHeight);
    place(m_cmbFontName, this, IDC_FONT_NAME, 302, 365, 94, kComboHeight);
    place(m_cmbFontSize, this, IDC_FONT_SIZE, 408, 365, 33, kComboHeight);

    place(m_editReserved, this, IDC_RESERVED_WORDS, 17, 117, 99, 33);
    place(m_listArticles, this, IDC_ARTICLE_LIST, 17, 229, 99, 71);

    // The bottom status row puts its labels side by side at y 384. Each x is the previous label's
    // x plus its width plus about two units, so widening one label means shifting those to its
    // right.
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
    place(m_tabReplaceWay, this, IDC_REPLACE_WAY, 12, 93, 114, 14);
    place(m_stcSaveArticle, this, IDC_SAVE_ARTICLE_LABEL, 434, 383, 75, kStaticHeight, QStringLiteral("Save Article:"));

    // Every control and child dialog by its member's name, as tests and
    // accessibility tools find them.
    const std::pair<QObject*, const char*> names[] = {
        {&m_editArticle, "editArticle"},
        {&m_editSource, "editSource"},
        {&m_dlgReplace, "dlgReplace"},
        {&m_dlgFindReplace, "dlgFindReplace"},
        {&m_btnSearchPhrase, "btnSearchPhrase"},
        {&m_cmbStatistics, "cmbStatistics"},
        {&m_listArticles, "listArticles"},
        {&m_cmbReplaceRate, "cmbReplaceRate"},
        {&m_dlgProgress, "dlgProgress"},
        {&m_dlgTranslate1, "dlgTranslate1"},
        {&m_dlgTranslate2, "dlgTranslate2"},
        {&m_btnMenuBar[0], "btnMenuFile"},
        {&m_btnMenuBar[1], "btnMenuEdit"},
        {&m_btnMenuBar[2], "btnMenuSettings"},
        {&m_btnMenuBar[3], "btnMenuHelp"},
        {&m_btnMenuBar[4], "btnMenuLanguage"},
        {&m_btnClose, "btnClose"},
        {&m_btnMinimize, "btnMinimize"},
        {&m_stcReservedWords, "stcReservedWords"},
        {&m_stcOperatingArticle, "stcOperatingArticle"},
        {&m_stcArticleAmount, "stcArticleAmount"},
        {&m_stcReplaceRate, "stcReplaceRate"},
        {&m_stcArticleList, "stcArticleList"},
        {&m_stcSourceArticle, "stcSourceArticle"},
        {&m_stcWordAmount, "stcWordAmount"},
        {&m_stcReplaced, "stcReplaced"},
        {&m_stcStatistics, "stcStatistics"},
        {&m_btnAutoRewrite, "btnAutoRewrite"},
        {&m_btnMagicRewrite, "btnMagicRewrite"},
        {&m_btnSave, "btnSave"},
        {&m_btnSaveAll, "btnSaveAll"},
        {&m_chkShowSource, "chkShowSource"},
        {&m_tabReplaceWay, "tabReplaceWay"},
        {&m_cmbArticleAmount, "cmbArticleAmount"},
        {&m_editReserved, "editReserved"},
        {&m_btnFont, "btnFont"},
        {&m_btnBold, "btnBold"},
        {&m_btnItalic, "btnItalic"},
        {&m_cmbFontSize, "cmbFontSize"},
        {&m_cmbFontName, "cmbFontName"},
        {&m_btnDefaultColor, "btnDefaultColor"},
        {&m_btnReplacedColor, "btnReplacedColor"},
        {&m_btnReservedColor, "btnReservedColor"},
        {&m_btnWordsInfo, "btnWordsInfo"},
        {m_pMenuXP.get(), "menuXP"},
        {&m_stcSaveArticle, "stcSaveArticle"},
        {&m_dlgAutoRewriteMsg, "dlgAutoRewriteMsg"},
        {&m_chkSelectAll, "chkSelectAll"},
    };
    // Object names come from this table, not from the captions. For example, the "Config" menu
    // button is still named btnMenuSettings, so changing a caption does not change the name that
    // tests and accessibility tools look up.
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
}
