// The main dialog: construction, destruction and its message map.
#include "app/mainwindow/SynpadDlg.h"

#include "app/ResourceIds.h"
#include "app/mainwindow/CommandNames.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTimerEvent>

#include <algorithm>

CSynpadDlg::CSynpadDlg(QWidget* parent)
    : CSkinnedDialog(parent)
    , m_dlgReplace(this)
    , m_dlgProgress(this)
    , m_dlgAutoRewriteMsg(this)
{
    setWindowTitle(QStringLiteral("Quillora"));
    m_dlgReplace.SetWindow(this);
    CreateControls();
    ConnectMessageMap();
}

CSynpadDlg::~CSynpadDlg()
{
    // The update check first: the joins below serve events, and its outcome
    // must not reach a dialog on its way out.
    DropUpdateCheck();
    m_updateCheck.Stop();
    // A run's thread works the controls to its last step: stop it first.
    m_autoRewrite.Abort();
    JoinAutoRewriteThread();
    m_searchPhrase.Stop();
    JoinSearchPhraseThread();
    qApp->removeEventFilter(this);
    // The members go in any order: none of them may signal into one that
    // is gone already.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// The message map: every notification and command of the window to its
// handler, in the map's order. Buttons raise their id as a command, as menu
// items and shortcuts do, so that a button and its menu item are one.
void CSynpadDlg::ConnectMessageMap()
{
    const auto command = [this](int id, void (CSynpadDlg::*handler)()) { m_commandMap.push_back({id, handler}); };
    const auto button = [this, &command](QAbstractButton& control, int id, void (CSynpadDlg::*handler)()) {
        command(id, handler);
        connect(&control, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    };

    // WM_PAINT: paintEvent. WM_QUERYDRAGICON has no counterpart: the window
    // system shows a minimised window by its window icon.
    command(ID_FILE_OPEN, &CSynpadDlg::OnFileOpen);
    button(m_btnSaveAll, IDC_SAVE_ALL, &CSynpadDlg::OnBnClickedSaveAll);
    button(m_btnSearchPhrase, IDC_SEARCH_PHRASE, &CSynpadDlg::OnBnClickedSearchPhrase);
    connect(&m_editArticle, &CMyRichEditCtrl::selChange, this, &CSynpadDlg::OnEnSelchangeArticle);
    connect(&m_editSource, &CMyRichEditCtrl::focusGained, this, &CSynpadDlg::OnEnSetfocusSource);
    connect(&m_editArticle, &CMyRichEditCtrl::focusGained, this, &CSynpadDlg::OnEnSetfocusArticle);
    connect(&m_editArticle, &CMyRichEditCtrl::hScroll, this, &CSynpadDlg::OnEnScrollArticle);
    connect(&m_editArticle, &CMyRichEditCtrl::vScroll, this, &CSynpadDlg::OnEnScrollArticle);
    button(m_btnDefaultColor, IDC_DEFAULT_COLOR, &CSynpadDlg::OnBnClickedDefaultColor);
    button(m_btnReplacedColor, IDC_REPLACED_COLOR, &CSynpadDlg::OnBnClickedReplacedColor);
    button(m_btnReservedColor, IDC_RESERVED_COLOR, &CSynpadDlg::OnBnClickedReservedColor);
    command(ID_EDIT_COPY, &CSynpadDlg::OnEditCopy);
    command(ID_EDIT_CUT, &CSynpadDlg::OnEditCut);
    command(ID_EDIT_PASTE, &CSynpadDlg::OnEditPaste);
    command(ID_EDIT_UNDO, &CSynpadDlg::OnEditUndo);
    command(ID_EDIT_CLEAR, &CSynpadDlg::OnEditDelete);
    command(ID_EDIT_SELECT_ALL, &CSynpadDlg::OnEditSelectAll);
    command(ID_EDIT_FIND_REPLACE, &CSynpadDlg::OnEditFindReplace);
    // WM_MENUSELECT: default handling.
    command(ID_SETTINGS, &CSynpadDlg::OnSettings);
    command(ID_FILE_NEW, &CSynpadDlg::OnFileNew);
    connect(&m_editArticle, &CMyRichEditCtrl::change, this, &CSynpadDlg::OnEnChangeArticle);
    button(m_chkShowSource, IDC_SHOW_SOURCE, &CSynpadDlg::OnBnClickedShowSource);
    connect(&m_listArticles, &CReportListCtrl::itemChanged, this, &CSynpadDlg::OnLvnItemchangedArticles);
    button(m_btnAutoRewrite, IDC_AUTO_REWRITE, &CSynpadDlg::OnBnClickedAutoRewrite);
    button(m_btnSave, IDC_SAVE, &CSynpadDlg::OnSaveArticle);
    connect(&m_listArticles, &CReportListCtrl::rclick, this, &CSynpadDlg::OnNMRclickArticles);
    command(ID_ARTICLE_DELETE, &CSynpadDlg::OnDeleteArticle);
    connect(&m_listArticles, &CReportListCtrl::keydown, this, &CSynpadDlg::OnLvnKeydownArticles);
    connect(&m_listArticles, &CReportListCtrl::columnClick, this, &CSynpadDlg::OnLvnColumnclickArticles);
    connect(&m_cmbStatistics, &CComboBoxCtrl::selChange, this, &CSynpadDlg::OnCbnSelchangeStatistics);
    button(m_btnMinimize, IDC_MINIMIZE, &CSynpadDlg::OnBnClickedMinimize);
    button(m_btnClose, IDC_CLOSE, &CSynpadDlg::OnBnClickedClose);
    // WM_LBUTTONDOWN, WM_LBUTTONUP: the skinned dialog's window drag
    // (CSkinnedDialog::OnLButtonDown, OnLButtonUp).
    button(m_btnMagicRewrite, IDC_MAGIC_REWRITE, &CSynpadDlg::OnBnClickedMagicRewrite);
    // WM_TIMER: timerEvent.
    button(m_btnMenuBar[0], IDC_MENU_FILE, &CSynpadDlg::OnBnClickedMenuFile);
    button(m_btnMenuBar[1], IDC_MENU_EDIT, &CSynpadDlg::OnBnClickedMenuEdit);
    button(m_btnMenuBar[2], IDC_MENU_SETTINGS, &CSynpadDlg::OnBnClickedMenuSettings);
    button(m_btnMenuBar[3], IDC_MENU_HELP, &CSynpadDlg::OnBnClickedMenuHelp);
    button(m_btnMenuBar[4], IDC_MENU_LANGUAGE, &CSynpadDlg::OnBnClickedMenuLanguage);
    connect(&m_tabReplaceWay, &CSkinTab::clicked, this, &CSynpadDlg::OnStnClickedReplaceWay);
    command(ID_SAVEAS_TXT, &CSynpadDlg::OnSaveAllAsTxt);
    command(ID_SAVEAS_ZIP, &CSynpadDlg::OnSaveAllAsZip);
    button(m_btnFont, IDC_FONT, &CSynpadDlg::OnBnClickedFontBar);
    connect(&m_cmbFontName, &CComboBoxCtrl::selChange, this, &CSynpadDlg::OnCbnSelchangeFontName);
    button(m_btnBold, IDC_BOLD, &CSynpadDlg::OnBnClickedBold);
    button(m_btnItalic, IDC_ITALIC, &CSynpadDlg::OnBnClickedItalic);
    connect(&m_cmbFontSize, &CComboBoxCtrl::selChange, this, &CSynpadDlg::OnCbnSelchangeFontSize);
    connect(&m_editArticle, &CMyRichEditCtrl::dropFiles, this, &CSynpadDlg::OnEnDropfilesArticle);
    connect(&m_listArticles, &CReportListCtrl::click, this, &CSynpadDlg::OnNMClickArticles);
    command(ID_HOMEPAGE, &CSynpadDlg::OnHomepage);
    command(ID_HANDBOOK, &CSynpadDlg::OnHandbook);
    command(ID_TECHNICAL_SUPPORT, &CSynpadDlg::OnTechnicalSupport);
    command(ID_FAQ, &CSynpadDlg::OnFaq);
    command(ID_UPDATE, &CSynpadDlg::OnUpdate);
    connect(this, &QDialog::finished, this, &CSynpadDlg::DropUpdateCheck);
    // WM_SYSCOMMAND: OnSysCommand.
    button(m_chkSelectAll, IDC_SELECT_ALL, &CSynpadDlg::OnBnClickedSelectAll);

    // A right click on the active editor opens the Edit menu; on the other
    // one, nothing.
    for (CMyRichEditCtrl* editor : {&m_editArticle, &m_editSource}) {
        connect(editor, &QWidget::customContextMenuRequested, this, [this, editor] {
            if (m_pActiveEdit == editor)
                ShowEditMenu();
        });
    }

    // Every command also as a named action of the window (not on any menu,
    // without a shortcut): triggered, it goes the way a menu item goes.
    for (const CommandEntry& entry : m_commandMap) {
        auto* action = new QAction(this);
        action->setObjectName(CommandObjectName(entry.id));
        connect(action, &QAction::triggered, this, [this, id = entry.id] { OnCommand(id); });
    }

    // Abort gives the article editor its selection notifications back at once.
    m_dlgAutoRewriteMsg.SetAbortTarget(nullptr, [this] {
        m_autoRewrite.Abort();
        m_editArticle.SetEventMask(m_editArticle.GetEventMask() | ENM_SELCHANGE);
    });
}

bool CSynpadDlg::RunIsUnderWay() const
{
    return m_searchPhrase.IsRunning() || m_autoRewrite.IsRunning();
}

bool CSynpadDlg::OnCommand(int id)
{
    const auto entry =
        std::find_if(m_commandMap.begin(), m_commandMap.end(), [id](const CommandEntry& e) { return e.id == id; });
    if (entry == m_commandMap.end())
        return false;
    (this->*(entry->handler))();
    return true;
}

// Accelerator table 276.
void CSynpadDlg::LoadAccelerators()
{
    if (!m_hAccel.empty())
        return;
    const struct
    {
        QKeySequence keys;
        int id;
    } table[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_H), ID_EDIT_FIND_REPLACE},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_S), IDC_SAVE},
    };
    for (const auto& entry : table) {
        auto* shortcut = new QShortcut(entry.keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, id = entry.id] { OnCommand(id); });
        m_hAccel.push_back(shortcut);
    }
}

void CSynpadDlg::paintEvent(QPaintEvent* event)
{
    OnPaint(event);
}

void CSynpadDlg::timerEvent(QTimerEvent* event)
{
    OnTimer(event->timerId());
}

bool CSynpadDlg::eventFilter(QObject* watched, QEvent* event)
{
    return PreTranslateMessage(watched, event) || QDialog::eventFilter(watched, event);
}
