#pragma once

#include "app/dialogs/AutoRewriteMsgDlg.h"
#include "app/dialogs/FindAndReplaceDlg.h"
#include "app/dialogs/ProgressNewDlg.h"
#include "app/files/ArticleRtfWriter.h"
#include "app/picker/DlgReplace.h"
#include "app/picker/PickerWindow.h"
#include "app/runs/AutoRewriteRun.h"
#include "app/runs/MagicRewriteRun.h"
#include "app/runs/RewriteSteps.h"
#include "app/runs/RunWindow.h"
#include "app/runs/SearchPhraseRun.h"
#include "controls/fonts/ColorButton.h"
#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/fonts/WizFontsEnumerator.h"
#include "controls/list/ReportListCtrl.h"
#include "controls/menu/MenuXP.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/BackGround.h"
#include "controls/skin/CheckButton.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NButtonExTran.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/NStaticEx.h"
#include "controls/skin/SkinTab.h"
#include "controls/skin/SkinnedDialog.h"
#include "engine/spintext/SpinText.h"
#include "engine/text/WordToken.h"
#include "online/RenewickerThread.h"
#include "online/TraslateDlg.h"
#include "platform/DialogFocusReturn.h"
#include "platform/OwnedWorker.h"

class DbError;
class SynonymStore;

#include <QDialog>
#include <QIcon>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QTabBar>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMenu;
class QPainter;
class QShortcut;

// The main window. Its members and methods serve the rewrite engine, the
// main window's own commands and the online services; the methods are
// spread over SynpadDlg*.cpp by topic. The runs (app/runs) are objects the
// window holds; they reach it only through RunWindow, whose header says
// which thread may touch what.
class CSynpadDlg : public CSkinnedDialog, private RunWindow, private PickerWindow
{
    Q_OBJECT

public:
    explicit CSynpadDlg(QWidget* parent = nullptr);
    ~CSynpadDlg() override;

    // ---- Start and settings -----------------------------------------------------
    // DoModal runs OnInitDialog (which closes the dialog when the library
    // cannot be opened), then the modal loop.
    int DoModal();
    bool OnInitDialog();
    void InitControls();
    void LoadSettings();
    // The texts of a language on the main window: menu-bar captions, system
    // menu, captions, list items, column headers, tab texts and tooltips.
    // Empty values leave a control's text (the column headers and tooltips
    // excepted).
    void ApplyLanguage(const QString& language);
    // The find and replace dialog's texts in the current language.
    void ApplyFindReplaceTexts();
    // Controls into members: the article, the article amount, the reserved
    // words and the replace rate (the only direction the program uses).
    void UpdateData(bool saveAndValidate = true);
    // The update check, at start (silent but for the offer of a newer
    // version) and by the Update command (reportOutcome: "no newer version"
    // and a failed connection are told as well). It runs on a thread of its
    // own while the window answers, one check at a time: a request while one
    // is under way is answered by that one. Its outcome (OfferUpdate) shows
    // when it ends, once no other dialog, box or menu of the program is open;
    // nothing shows once the dialog has ended.
    void CheckAndOfferUpdate(bool reportOutcome);
    // A check has been started and its outcome is not shown yet.
    bool UpdateCheckUnderWay() const;

    // ---- Painted menu bar, left panel and library count --------------------------
    void OnPaint(QPaintEvent* event);
    void LayoutMenuBar();
    // The library's entries (cached in Config.ini) on the word-count button;
    // returns the count as text.
    QString CountLibraryWords();
    void OnStnClickedReplaceWay();
    // The skin steps of the initialisation: the action buttons' skins and
    // fonts, the background painter, the save and title-bar buttons, the
    // tab strip.
    void SkinActionButtons();
    void SetUpBackground();
    void SkinWindowButtons();
    void SetUpReplaceWayTabs();

    // ---- Reserved words and the search-phrase run -------------------------------
    // Gives every whole-word occurrence of each item of the comma list the
    // reserved format in the article editor. Any thread.
    void HighlightReservedWords(QString list);
    // Refuses while an auto-rewrite runs or without an article; otherwise
    // runs the search with what it works from: its thread, and the progress
    // box until the run closes it.
    void OnBnClickedSearchPhrase();
    // Waits (serving the UI thread's events) until the last run's thread
    // has ended and joins it.
    void JoinSearchPhraseThread();
    // A run's thread (Search phrase or Auto-rewrite) is still at work: no
    // run, Open or New starts meanwhile (each refuses quietly after its own
    // refusals).
    bool RunIsUnderWay() const;

    // ---- Article editors and word navigation --------------------------------------
    // Every event of the program while the dialog runs passes here first
    // (keyboard shortcuts of the editors and the picker); true swallows it.
    bool PreTranslateMessage(QObject* target, QEvent* event);
    void OnEnSelchangeArticle();
    void OnEnSetfocusSource();
    void OnEnSetfocusArticle();
    void OnEnScrollArticle();
    void OnBnClickedShowSource();
    // The word rule on the article editor (none: an empty strWord). The word
    // iterators leave the caret and the selection as they are.
    WordToken GetWordAtCaret();
    // The word at the caret, widened to the underlined run around it.
    WordToken GetPhraseAtCaret();
    WordToken GetPrevWord() override;
    WordToken GetNextWord() override;
    // Puts the caret into the next word, so that the picker moves there.
    void JumpToNextWord() override;
    // Shows or hides the original-article pane; the article editor takes
    // its place or ends 15 pixels above it.
    void ShowSourceArticle(bool show);
    // The settings' "always display the source article": the pane shows,
    // and the Show source box is off while it holds.
    void SetSourceAlwaysShown(bool alwaysShown);
    // The ignore words (a comma list) the next run takes.
    void SetIgnoreWords(const QString& list) { m_strIgnoreWords = list; }

    // ---- What the settings made of the window, read-only ---------------------------
    // Whether temp.dat and the library's synonyms are scrambled (off in
    // maintenance mode).
    bool ScrambleData() const override { return m_bScrambleData; }
    // The formats of this start: the article text, replaced words (also the
    // picker's), phrases found by Search phrase, reserved words.
    const CHARFORMATW& DefaultWordFormat() const { return m_cfDefault; }
    CHARFORMATW ReplacedWordFormat() const override { return m_cfReplaced; }
    const CHARFORMATW& PhraseFormat() const { return m_cfPhrase; }
    const CHARFORMATW& ReservedWordFormat() const { return m_cfReserved; }
    const QString& IgnoreWords() const { return m_strIgnoreWords; }
    // The article amount as last taken from its box (UpdateData).
    const QString& ArticleAmount() const { return m_strArticleAmount; }
    // 0: Save all writes .txt files, 1: a .zip archive.
    int SaveAllFormat() const { return m_nSaveAllFormat; }
    // Full path of the synonym library opened.
    const QString& DatabasePath() const { return m_strDatabasePath; }
    // The words of the last run's article.
    int TotalWords() const { return m_nTotalWords; }
    // The left panel last laid out: 0 Manual, 1 Auto.
    int CurrentPanel() const { return m_nCurrentPanel; }
    // The editor the Edit commands act on.
    const CMyRichEditCtrl* ActiveEditor() const { return m_pActiveEdit; }
    // Where the five menu-bar icons and buttons are painted.
    const std::array<QRect, 5>& MenuIconRects() const { return m_pMenuIconRects; }
    const std::array<QRect, 5>& MenuTextRects() const { return m_pMenuTextRects; }

    // ---- Menus, Edit commands and the window's title bar ------------------------
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditDelete();
    void OnEditSelectAll();
    void OnEditFindReplace();
    void OnSettings();
    void OnBnClickedMinimize();
    void OnBnClickedClose();
    void OnBnClickedMenuFile();
    void OnBnClickedMenuEdit();
    void OnBnClickedMenuSettings();
    void OnBnClickedMenuHelp();
    void OnBnClickedMenuLanguage();
    void OnSysCommand(int id);
    // The right-click Edit menu of the active editor, at the cursor; false
    // when there is no active editor.
    bool ShowEditMenu();
    // A command chosen in one of the window's menus: the language commands
    // (32800 to 32829) switch the language, any other goes to OnCommand.
    void OnMenuCommand(int id);
    void OnLanguageCommand(int id);

    // ---- Open, save, new and Save all -----------------------------------------------
    void OnFileOpen();
    void OnFileNew();
    void OnSaveArticle();
    void OnEnDropfilesArticle(const QStringList& paths);
    void OnBnClickedSaveAll();
    void OnSaveAllAsTxt();
    void OnSaveAllAsZip();
    // The .txt copies of the checked articles in "temp"; returns the names
    // of those whose copy could not be made (for the caller's one report).
    QStringList WriteTextCopies();
    // The checked articles' .txt copies as one archive at path; true when it
    // was written with every article (Save all says so). Otherwise one
    // message says what went wrong: the archive could not be written (an
    // old one stays as it was), no copy could be made, or which articles
    // are missing from it, notCopied among them.
    bool ExportArticlesToZip(const QString& path, const QStringList& notCopied = {});

    // ---- Font bar, colours and statistics -------------------------------------------
    // Fills the face and size boxes (once, at start).
    void InitFontBar();
    void OnBnClickedDefaultColor();
    void OnBnClickedReplacedColor();
    void OnBnClickedReservedColor();
    void OnCbnSelchangeStatistics();
    void OnBnClickedFontBar();
    void OnCbnSelchangeFontName();
    void OnBnClickedBold();
    void OnBnClickedItalic();
    void OnCbnSelchangeFontSize();

    // ---- Magic rewrite ---------------------------------------------------------------
    // The Magic Rewrite button: waits out no other run but refuses quietly
    // while one still works, then runs the magic rewrite until it ends.
    void OnBnClickedMagicRewrite();
    // The window's timer events (Qt's id): the magic rewrite's stage timers
    // tick here and go to the run.
    void OnTimer(int timerId);
    // The run, for what it tells about itself.
    const MagicRewriteRun& MagicRewrite() const { return m_magicRewrite; }

    // ---- Help and update ---------------------------------------------------------------
    void OnHomepage();
    void OnHandbook();
    void OnTechnicalSupport();
    void OnFaq();
    void OnUpdate();

    // ---- Synonym library ------------------------------------------------------
    // The library every query of the dialog reads: the picker's connection
    // once it is open, or a store that a test puts in its place (not owned).
    SynonymStore* synonymStore() const { return m_pStore; }
    void setSynonymStore(SynonymStore* store) { m_pStore = store; }

    // The library file: the program folder's "SysFuns.dll", or in maintenance
    // mode the Config.ini value SourceDB, unchanged.
    static QString DatabasePathFor(bool maintenanceMode, const QString& sourceDb, const QString& programFolder);
    // The connection string for path and password.
    static QString BuildConnectionString(const QString& path, const QString& password);
    // The connection string of the keyed library in a program folder, with
    // the password kept beside it.
    static QString LibraryConnectionString(const QString& programFolder);
    // Opens the library for the dialog's initialisation, the mode and SourceDB
    // as Config.ini says ("Enable Optimization=1" anywhere; SourceDB of
    // "General Settings"). The password is the installation's (SysFuns.key in
    // the program folder); the maintenance copy is plain and opened without.
    // On failure shows MessageBox_1 (no library in the working directory) or
    // MessageBox_2 with the provider's text (then MessageBox_21 when the
    // database engine itself is unusable), closes the dialog, returns false.
    bool OpenDatabaseConnection();
    bool OpenDatabaseConnection(bool maintenanceMode, const QString& sourceDb);
    // Steps after the path rule: opens the picker's library connection
    // and makes it the dialog's store. Same failure handling.
    bool ConnectDatabase(const QString& connectionString);

    // The synonym look-up for a caller on the UI thread. A failure of the
    // database is reported (ReportDatabaseError) and gives the empty answer.
    // The background runs and the picker call the engine's functions
    // (SynonymQueries.h and the word-form functions) with synonymStore()
    // instead, so that a DbError ends a run at its top.
    QString QuerySynonyms(QString word, QString filter);
    // A message box (MessageBox_2) with the provider's text; any thread.
    void ReportDatabaseError(const DbError& error) override;

    // ---- Word list, statistics, synonym fill and spin text --------------------
    // The runs' steps (RewriteSteps, whose header gives their contract) with
    // the window's settings as they stand: the ignore words, the rate of
    // combo box 1075, the scrambling, the markers and the library. The
    // abort they poll is the Auto-rewrite run's. Any thread.
    [[nodiscard]] std::optional<QString> BuildWordList(const QString& text);
    [[nodiscard]] std::optional<QString> ComputeWordStatistics();
    void FillStatistics(const QString& statistics);
    void UpdateReplacedCount(int n) override;
    [[nodiscard]] bool MergePhrases(const QString& article, QString& list);
    // The base-form places are those of m_strArticle.
    [[nodiscard]] bool FillSynonyms();
    [[nodiscard]] bool BuildSpinText(QString& text);
    // The word that a piece of the article replaced, from replacedtemp.dat
    // (created empty when missing). For the UI thread; a file that cannot
    // be read counts as an empty record, without a message.
    QString GetOriginalWord(const QString& token);

    // ---- Auto-rewrite run and article list -----------------------------------
    SpinMarkers spinMarkers() const { return {m_chGroupBegin, m_chGroupSep, m_chGroupEnd}; }

    // The Auto-rewrite button: refuses while a run is under way, without an
    // article or without an amount; otherwise starts the run with what it
    // works from and shows the wait box until the run or Abort closes it.
    void OnBnClickedAutoRewrite();
    // The run, for what it tells about itself (and for a test's Abort).
    const AutoRewriteRun& AutoRewrite() const { return m_autoRewrite; }
    AutoRewriteRun& AutoRewrite() { return m_autoRewrite; }
    // Waits (serving the UI thread's events) until the last run's thread has
    // ended and joins it: the thread works the controls through the UI
    // thread up to its last step.
    void JoinAutoRewriteThread();
    // The number of articles replacedtemp.dat's groups allow; -1 above 65535.
    int CountCombinations();
    // Whether choice is the word replacedtemp.dat records for the group.
    bool IsOriginalChoice(const QString& inner, const QString& choice);
    // Colours the replaced words of the scratch editor (phrases also
    // underlined) and removes the group markers there.
    void ColourReplacedWords();

    // The article list's handlers.
    void OnLvnItemchangedArticles(int row, std::uint32_t newState, std::uint32_t oldState);
    void OnEnChangeArticle();
    void OnNMRclickArticles(int row, const QPoint& globalPos);
    void OnDeleteArticle();
    void OnLvnKeydownArticles(int key);
    void OnLvnColumnclickArticles(int column);
    void OnNMClickArticles(int row, bool onCheckBox);
    void OnBnClickedSelectAll();
    // The list's context menu (menu 109: Delete, Save, Save All) with the
    // current language's texts; its commands go to OnCommand.
    QMenu* CreateArticleListMenu();
    // A command by id (a button, a menu item or a shortcut), to its handler
    // of the message map; an id without a handler does nothing. Returns
    // whether a handler ran.
    bool OnCommand(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Its stage timers are set on the window.
    MagicRewriteRun m_magicRewrite{*this, *this};

    // The settings the runs' steps take from the window, and the steps.
    RunSettings CurrentRunSettings();
    RewriteSteps Steps();
    void ApplyReplacedColours(const QString& markedText);

    SearchPhraseRun m_searchPhrase{*this};
    void PlacePicker(int start);

    AutoRewriteRun m_autoRewrite{*this};
    bool m_bWriteBackFailed = false; // reported for the shown article already
    // The row whose missing file was reported: the list reports one
    // selection as several changes (focus, selection), the user hears once.
    int m_nMissingArticleRow = -1;

    // ---- The window's controls and its message map ----------------------------------
    void CreateControls();
    void ConnectMessageMap();
    void LoadAccelerators();
    // The controls of the panel that the font bar button opens.
    std::array<QWidget*, 7> FontPanel();
    // Open and a drop: the file replaces the article and the workspace,
    // which then holds only that article (as after New).
    void OpenArticleFile(const QString& path);
    void ResetWorkspace();
    // The article list's step after a deletion (SynpadDlgArticleList.cpp).
    void ShowArticleAfterDeletion();

    // Steps of the settings load and the language texts.
    void ShowSourceSetting(bool alwaysShown);
    void BuildWordFormats();
    void ShowWordColours();
    void ApplyMenuBarTexts(const QString& text);
    void ApplyMainDialogTexts(const QString& section);
    void ApplyTooltips(const QString& section);

    // One entry of the message map for a command id.
    struct CommandEntry
    {
        int id;
        void (CSynpadDlg::*handler)();
    };
    std::vector<CommandEntry> m_commandMap;

    SynonymStore* m_pStore = nullptr;

    // The update check (SynpadDlgUpdate.cpp).
    void OnUpdateCheckEnded(int checkResult);
    // No other dialog, box or menu of the program is open.
    bool CanShowUpdateOutcome() const;
    // Shows a finished check's outcome, or looks again shortly when it may not yet.
    void ShowUpdateOutcome();
    // The dialog has ended: the check gives up and nothing of it shows.
    void DropUpdateCheck();
    CRenewickerThread m_updateCheck;
    OnlineSettings m_updateSettings;   // the installation's, read when the check started
    int m_nUpdateCheckResult = -1;     // a finished check's result waiting to be shown; -1: none
    bool m_bReportUpdateCheck = false; // the Update command waits for the outcome

    // Message boxes and dialogs give the keyboard back to the control that had it.
    DialogFocusReturn m_focusReturn;

    // The tests' way to the few states no control or setting makes.
    friend struct SynpadDlgTestAccess;

    // ---- Controls and state ---------------------------------------------------------
    // No member's construction depends on another's: the controls get their
    // parent and place in CreateControls, the dialogs theirs from the
    // constructor, and the destructor ends the runs and the update check and
    // cuts the controls' signals before any member goes.
    QIcon m_hIcon;                                   // window icon (resource 104), also drawn when minimised
    CMyRichEditCtrl m_editArticle;                   // 1002: the working article
    CMyRichEditCtrl m_editSource;                    // 1003: original article, generator's scratch editor
    CMyRichEditCtrl* m_pActiveEdit = &m_editArticle; // editor the Edit commands act on
    QString m_strSource;                             // data exchange of 1003
    QString m_strArticle;                            // data exchange of 1002; the run's working text
    QString m_strOpenBuffer;                         // scratch of the Open command
    CDlgReplace m_dlgReplace;                        // the synonym picker; owns the connection
    CFindAndReplaceDlg m_dlgFindReplace;             // find and replace; its window is made on first use
    CNButtonEx m_btnSearchPhrase;                    // 1006
    CComboBoxCtrl m_cmbStatistics{nullptr, CComboBoxCtrl::DropDownList, true}; // 1015, sorted
    CHARFORMATW m_cfDefault;                                                   // format of the article text
    CHARFORMATW m_cfReplaced;                                                  // format of replaced words
    CHARFORMATW m_cfPhrase;                       // underline: phrases found by Search phrase
    CHARFORMATW m_cfReserved;                     // format of reserved words
    COLORREF m_crBackground = RGB(239, 239, 239); // fill colour of the painted background
    QString m_strReservedWords;                   // data exchange of 1040: comma list of reserved words
    QString m_strArticleAmount;                   // data exchange of 1012
    QChar m_chGroupBegin = QLatin1Char('{');      // the spin-group markers
    QChar m_chGroupSep = QLatin1Char('|');
    QChar m_chGroupEnd = QLatin1Char('}');
    QString m_strIgnoreWords;                                             // comma list of ignore words, items verbatim
    int m_nTotalWords = 0;                                                // words of the last run's article
    CReportListCtrl m_listArticles;                                       // 1068: the article list
    QString m_strReplaceRate = QStringLiteral("All Synonyms");            // data exchange of 1075
    CComboBoxCtrl m_cmbReplaceRate{nullptr, CComboBoxCtrl::DropDownList}; // 1075: index 0 to 5
    CProgressNewDlg m_dlgProgress;         // progress box of Search phrase and Magic Rewrite
    CTraslateDlg m_dlgTranslate1;          // translation page 1
    CTraslateDlg m_dlgTranslate2;          // translation page 2
    CNButtonExTran m_btnMenuBar[5];        // 1108-1112: File, Edit, Settings, Help, Language
    std::array<QRect, 5> m_pMenuIconRects; // the five menu-bar icons
    std::array<QRect, 5> m_pMenuTextRects; // the five menu-bar buttons
    CNButtonEx m_btnClose;                 // 1102
    CNButtonEx m_btnMinimize;              // 1101
    CNStaticEx m_stcReservedWords;         // 1078
    CNStaticEx m_stcOperatingArticle;      // 1073: file name of the shown article
    CNStaticEx m_stcArticleAmount;         // 1044
    CNStaticEx m_stcReplaceRate;           // 1082
    CNStaticEx m_stcArticleList;           // 1079
    CNStaticEx m_stcSourceArticle;         // 1069
    CNStaticEx m_stcWordAmount;            // 1034: "Word Amount:" and the total
    CNStaticEx m_stcReplaced;              // 1043: "Replaced:" counter and rate
    CNStaticEx m_stcStatistics;            // 1083
    CNButtonEx m_btnAutoRewrite;           // 1005
    CNButtonEx m_btnMagicRewrite;          // 1100
    CNButtonEx m_btnSave;                  // 1057
    CNButtonEx m_btnSaveAll;               // 1004
    CNCheckEx m_chkShowSource;             // 1074
    CSkinTab m_tabReplaceWay;              // 1113: Manual and Auto
    CComboBoxCtrl m_cmbArticleAmount{nullptr, CComboBoxCtrl::DropDown}; // 1012, editable
    ThreadSafeWindow<QPlainTextEdit> m_editReserved;                    // 1040: comma list of reserved words
    int m_nSaveAllFormat = 0; // 0: Save all writes .txt files, 1: a .zip archive
    CCheckButton m_btnFont;   // 1133: font bar toggle
    CCheckButton m_btnBold;   // 1131
    CCheckButton m_btnItalic; // 1132
    CComboBoxCtrl m_cmbFontSize{nullptr, CComboBoxCtrl::DropDownList};       // 1126
    CComboBoxCtrl m_cmbFontName{nullptr, CComboBoxCtrl::DropDownList, true}; // 1130, sorted
    CWizFontsEnumerator m_fontEnumerator;                                    // the installed faces and their sizes
    bool m_bFontPanelOpen = false;                                           // the font panel is open
    CColorButton m_btnDefaultColor;                                          // 1025: colour of the article text
    CColorButton m_btnReplacedColor;                                         // 1026: colour of replaced words
    CColorButton m_btnReservedColor;                                         // 1028: colour of reserved words
    CNButtonEx m_btnWordsInfo;                                        // 1142: library word count; a click does nothing
    int m_nCurrentPanel = 0;                                          // left panel last laid out: 0 Manual, 1 Auto
    std::unique_ptr<CMenuXP> m_pMenuXP = std::make_unique<CMenuXP>(); // the menu bar's popup menus
    CNStaticEx m_stcSaveArticle;                                      // 1167
    bool m_bMoveCursorToPopup = false; // next placement of the picker moves the mouse onto it
    bool m_bMouseSelection = false;    // a mouse selection in 1002 is pending
    bool m_bScrambleData = true;       // working text and synonyms are scrambled
    QString m_strDatabasePath;         // full path of the synonym library
    // Accelerator table 276: Ctrl+H, Ctrl+O and Ctrl+S, each raising its command.
    std::vector<QShortcut*> m_hAccel;
    CAutoRewriteMsgDlg m_dlgAutoRewriteMsg; // the wait box of a run
    CNCheckEx m_chkSelectAll;               // 1065: check all articles

    // ---- The window as the runs see it (RunWindow) ------------------------------------
    CMyRichEditCtrl& ArticleEditor() override { return m_editArticle; }
    CMyRichEditCtrl& ScratchEditor() override { return m_editSource; }
    CReportListCtrl& ArticleList() override { return m_listArticles; }
    CNCheckEx& SelectAllCheck() override { return m_chkSelectAll; }
    CNButtonEx& SaveAllButton() override { return m_btnSaveAll; }
    CComboBoxCtrl& StatisticsBox() override { return m_cmbStatistics; }
    CNStaticEx& WordAmountLabel() override { return m_stcWordAmount; }
    CNStaticEx& ReplacedLabel() override { return m_stcReplaced; }
    CNStaticEx& OperatingArticleLabel() override { return m_stcOperatingArticle; }
    CProgressNewDlg& ProgressBox() override { return m_dlgProgress; }
    CAutoRewriteMsgDlg& WaitBox() override { return m_dlgAutoRewriteMsg; }
    CTraslateDlg& TranslationPage(int page) override { return page == 1 ? m_dlgTranslate1 : m_dlgTranslate2; }
    void HidePicker() override;
    void CapitalizeSynonyms(QString& text) override { m_dlgReplace.CapitalizeSynonyms(text); }
    SynonymStore* Library() override { return m_pStore; }
    QWidget* MessageOwner() override { return this; }
    void SetWordTotal(int words) override;

    // ---- The window as the picker sees it (PickerWindow) ----------------------------
    SpinMarkers GroupMarkers() const override { return spinMarkers(); }
    void MoveCursorToPickerNextTime() override { m_bMoveCursorToPopup = true; }
    void FocusArticle() override;
};

// The article list's sort: the list, the clicked column and the texts of that
// column by item data (a row's index before the sort), taken before the rows
// move.
struct ArticleSortInfo
{
    CReportListCtrl* pList = nullptr;
    int nColumn = 0;
    QStringList texts;
};
int CompareArticleItems(quintptr a, quintptr b, const ArticleSortInfo* info);
// The order of the next sort; toggled before every sort, so the first
// sorts ascending.
extern bool g_bSortAscending;

// Draws a bitmap resource into the target rectangle of a paint context, its
// magenta pixels leaving what is painted there.
void PaintTransparentBitmap(const QRect& target, QPainter& dc, int bitmapId);
