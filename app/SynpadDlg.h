#pragma once

#include "app/AutoRewriteMsgDlg.h"
#include "app/DlgReplace.h"
#include "controls/ComboBoxCtrl.h"
#include "controls/MyRichEditCtrl.h"
#include "controls/NButtonEx.h"
#include "controls/NCheckEx.h"
#include "controls/NStaticEx.h"
#include "controls/ReportListCtrl.h"
#include "engine/SpinText.h"

class DbError;
class SynonymStore;

#include <QDialog>
#include <QPlainTextEdit>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

class QMenu;

// The main window. Its members and methods serve the rewrite engine, the
// main window's own commands and the online services; the methods are
// spread over SynpadDlg*.cpp by topic. Background runs receive the dialog
// and reach its controls only through the controls' thread-safe methods.
class CSynpadDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSynpadDlg(QWidget* parent = nullptr);
    ~CSynpadDlg() override;

    // ---- Settings and flags -------------------------------------------------
    bool m_bScrambleData = true; // working text and synonyms are scrambled
    QString m_strDatabasePath;   // full path of the synonym library

    // ---- Synonym library ------------------------------------------------------
    CDlgReplace m_dlgReplace; // the synonym picker; owns the connection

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
    // Steps after the path rule: creates m_dlgReplace.m_pConnection, opens it
    // and makes it the dialog's store. Same failure handling.
    bool ConnectDatabase(const QString& connectionString);

    // The look-ups for the UI thread (picker, library editor). A failure of
    // the database is reported (ReportDatabaseError) and gives the empty
    // answer. The background runs call the engine's functions
    // (SynonymQueries.h) with synonymStore() instead, so that a DbError
    // ends their run at its top.
    QString QuerySynonyms(QString word, QString filter);
    QString GetSynonyms(QString word);
    QString QueryPartOfSpeech(QString word);
    QString QueryWordList(QString table, QString pattern);
    bool WordExists(QString word, QString table);
    // A message box (MessageBox_2) with the provider's text; any thread.
    void ReportDatabaseError(const DbError& error);

    // ---- Word forms -----------------------------------------------------------
    // Which base and inflection a word stands for, one form of a base, and
    // synonym records converted to a word's form (the rules live in the
    // engine). A failed library look-up is reported and gives the empty
    // answer; an in-place record is emptied.
    QString QueryIrregularBase(const QString& word);
    QString AnalyzeWordForm(const QString& word);
    QString MakePastTense(const QString& base);
    QString MakePastParticiple(const QString& base);
    QString MakeIngForm(const QString& base);
    QString MakePluralForm(const QString& base) const;
    QString MakeWordForm(const QString& base, const QString& tag);
    void InflectSynonyms(QString& record);
    void ConvertSynonymsToForm(QString& record, const QString& marker, const QString& tag);
    QString AgreePhrase(const QString& phrase, const QString& tag);
    QString InflectPhraseWord(int direction, const QString& phrase, const QString& tag,
                              const QString& partOfSpeech);
    QString GetSynonymsOfForm(const QString& word);
    QString GetSynonymsOfBases(const QString& answer);

    // ---- Word list, statistics, synonym fill and spin text --------------------
    // The auto-rewrite run's steps on the working files temp.dat and
    // replacedtemp.dat in the working directory (UTF-16LE without mark, read
    // and written whole; temp.dat scrambled while m_bScrambleData is set).
    //
    // Failure contract, for the run that calls them on its thread:
    // - A working file that cannot be read or written is reported in a
    //   message box naming the file; the step then ends with nullopt or
    //   false and leaves the file as it was (a write replaces the file only
    //   when complete).
    // - An abort (m_bAbortAutoRewrite, polled before every word, line or
    //   entry) also ends the step with nullopt or false, without writing
    //   temp.dat. The run tells the two apart by the flag.
    // - Library failures are not caught: DbError passes out of these methods
    //   to the run's top. Without a library (none opened or set) they throw
    //   DbError as well.
    QString m_strIgnoreWords; // comma list of ignore words, items verbatim
    QChar m_chGroupBegin = QLatin1Char('{'); // the spin-group markers
    QChar m_chGroupSep = QLatin1Char('|');
    QChar m_chGroupEnd = QLatin1Char('}');
    int m_nTotalWords = 0;                     // words of the last run's article
    std::atomic<bool> m_bAbortAutoRewrite{false}; // set by the wait box's Abort

    // Writes the word list of text to temp.dat and returns it unscrambled.
    // nullopt on abort (temp.dat untouched, ENM_SELCHANGE given back to the
    // article editor) or on a write failure.
    [[nodiscard]] std::optional<QString> BuildWordList(const QString& text);
    // The WordStatistics of temp.dat, empty for an empty file; nullopt when
    // temp.dat cannot be read.
    [[nodiscard]] std::optional<QString> ComputeWordStatistics();
    // Adds one entry "word(12.5%)" per word to the statistics combo box; the
    // caller empties it first.
    void FillStatistics(const QString& statistics);
    // Adds n to the counter of the "Replaced:" label and rewrites its rate;
    // a label without a count stays as it is.
    void UpdateReplacedCount(int n);
    // The PhraseMatch bits of phrase in the library.
    int TestPhrase(const QString& phrase);
    // Joins the list's runs of words that the library holds as one entry
    // and writes the list to temp.dat (an empty list is left alone: true).
    // false on abort (the list may hold merged entries, temp.dat keeps what
    // it held) or on a write failure.
    [[nodiscard]] bool MergePhrases(const QString& article, QString& list);
    // Fills temp.dat's entries with their synonyms at the rate of combo box
    // 1075, in the word's form and case. false on abort or a file failure;
    // temp.dat is then as before.
    [[nodiscard]] bool FillSynonyms();
    // Turns text into spin text from temp.dat, writes replacedtemp.dat and
    // updates the "Replaced:" label. On abort text keeps the groups written
    // so far, replacedtemp.dat their lines, and the result is false. false
    // also when a working file fails; text and replacedtemp.dat then stay.
    [[nodiscard]] bool BuildSpinText(QString& text);
    // The word that a piece of the article replaced, from replacedtemp.dat
    // (created empty when missing). For the UI thread; a file that cannot
    // be read counts as an empty record, without a message.
    QString GetOriginalWord(const QString& token);

    // ---- Controls of the main window ------------------------------------------
    // Created at their template-102 places (dialog units) by CreateControls.
    CMyRichEditCtrl m_editArticle;    // 1002: the working article
    CMyRichEditCtrl m_editSource;     // 1003: original article, generator's scratch editor
    CNButtonEx m_btnSearchPhrase;     // 1006
    CComboBoxCtrl m_cmbStatistics{nullptr, CComboBoxCtrl::DropDownList, true}; // 1015, sorted
    CReportListCtrl m_listArticles;   // 1068: the article list
    CComboBoxCtrl m_cmbReplaceRate{nullptr, CComboBoxCtrl::DropDownList}; // 1075
    CNStaticEx m_stcReservedWords;    // 1078
    CNStaticEx m_stcOperatingArticle; // 1073: file name of the shown article
    CNStaticEx m_stcArticleAmount;    // 1044
    CNStaticEx m_stcReplaceRate;      // 1082
    CNStaticEx m_stcArticleList;      // 1079
    CNStaticEx m_stcSourceArticle;    // 1069
    CNStaticEx m_stcWordAmount;       // 1034: "Word Amount:" and the total
    CNStaticEx m_stcReplaced;         // 1043: "Replaced:" counter and rate
    CNStaticEx m_stcStatistics;       // 1083
    CNButtonEx m_btnAutoRewrite;      // 1005
    CNButtonEx m_btnSaveAll;          // 1004
    CComboBoxCtrl m_cmbArticleAmount{nullptr, CComboBoxCtrl::DropDown}; // 1012, editable
    CNStaticEx m_stcSaveArticle;      // 1167
    CNCheckEx m_chkSelectAll;         // 1065: check all articles


    // ---- Auto-rewrite run and article list -----------------------------------
    // The start of the dialog as far as a run needs it: the library, the
    // article list's columns, the replace rates, the word formats and the
    // article editor's notifications. DoModal runs OnInitDialog (which closes
    // the dialog when the library cannot be opened), then the modal loop.
    int DoModal();
    bool OnInitDialog();
    void InitControls();
    void LoadSettings();
    // The texts of a language on the controls the run and the list use: the
    // replace rates, the list's headers and the labels' prefixes. Empty
    // values leave a control's text.
    void ApplyLanguage(const QString& language);
    // Controls into members: the article, the article amount, the reserved
    // words and the replace rate (the only direction the program uses).
    void UpdateData(bool saveAndValidate = true);

    ThreadSafeWindow<QPlainTextEdit> m_editReserved; // 1040: comma list of reserved words
    CAutoRewriteMsgDlg m_dlgAutoRewriteMsg;           // the wait box of a run

    QString m_strSource;        // data exchange of 1003
    QString m_strArticle;       // data exchange of 1002; the run's working text
    QString m_strReservedWords; // data exchange of 1040
    QString m_strArticleAmount; // data exchange of 1012
    QString m_strReplaceRate = QStringLiteral("All Synonyms"); // data exchange of 1075
    CHARFORMATW m_cfDefault;    // format of the article text
    CHARFORMATW m_cfReplaced;   // format of replaced words
    int m_nSeedCounter = 0;  // mixed into every start value of the generator; grows for the program's life
    int m_nArticleCount = 0; // articles of the current run
    // Read and written by the run's thread and the UI thread.
    std::atomic<bool> m_bListReady{true};   // the list's handlers act on changes
    std::atomic<bool> m_bGenerated{false};  // edits go back to the shown article's file
    std::atomic<bool> m_bGenerating{false}; // a run's thread works

    SpinMarkers spinMarkers() const { return {m_chGroupBegin, m_chGroupSep, m_chGroupEnd}; }

    // The Auto-rewrite button: refuses while a run is under way, without an
    // article or without an amount; otherwise starts the run's thread and
    // shows the wait box until the run or Abort closes it.
    void OnBnClickedAutoRewrite();
    // The steps of a run, on its thread; the ending leaves the flags, the
    // working files and the editors as the endings say.
    void RunAutoRewrite();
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
    // Menu commands by id.
    void OnCommand(int id);

private:
    // How a run's thread ends.
    enum class RunEnding {
        Finished, // the normal ending follows
        Aborted,  // the abort ending follows
        Failed,   // reported; the abort ending follows
        Ended,    // an "Error" ending has run
    };

    RunEnding RunAutoRewriteSteps();
    // Word list, statistics, phrases, synonyms and spin text into m_strArticle.
    RunEnding BuildRunSpinText();
    RunEnding GenerateArticles(const QString& spinText, int wordTotal);
    // One article into the scratch editor, coloured; its RTF (UI thread).
    QString RenderArticle(const QString& markedText);
    void ApplyReplacedColours(const QString& markedText);
    void FinishRun();
    void FinishAbortedRun(bool duringGeneration);
    void FinishRunWithError(bool malformed);
    // A failure the run cannot go on from: reported once, then the run ends
    // as an abort does.
    RunEnding FailRun(const QString& message);
    void ReportRunFailure(const QString& message);
    bool TruncateWorkingFiles(QString* error);
    void ShowSelectAllIfLong();

    std::thread m_autoRewriteThread;
    std::atomic<bool> m_bRunThreadDone{true};
    bool m_bGenerationStarted = false; // the run's thread reached the article loop
    bool m_bWriteBackFailed = false;   // reported for the shown article already

public:

private:
    void CreateControls();
    void ConnectMessageMap();

    SynonymStore* m_pStore = nullptr;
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

// The run's thread routine; returns 0.
unsigned long AutoRewriteThreadProc(CSynpadDlg* dialog);
