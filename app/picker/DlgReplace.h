#pragma once

#include "app/dialogs/WordsOptimization.h"
#include "controls/list/ListCtrlEx.h"
#include "controls/skin/NButtonEx.h"
#include "controls/skin/NCheckEx.h"
#include "controls/skin/SkinnedDialog.h"
#include "engine/library/PickerRecords.h"

#include <QLineEdit>
#include <QString>
#include <QTabBar>

#include <cstdint>
#include <memory>

class CMyRichEditCtrl;
class Connection;
class PickerWindow;
class DatabaseSynonymStore;
class QEvent;

// The synonym picker popup (template 106): placed by the main dialog beside
// the word selected in the article editor, it shows that word's synonyms, one
// tab per part of speech, and replaces the word with the one picked. It owns
// the one connection to the synonym library for the life of the main window.
// Its parent is the main dialog; it reaches that window only through the
// PickerWindow it is given (SetWindow).
class CDlgReplace : public CSkinnedDialog
{
    Q_OBJECT

public:
    static constexpr int IDD = 106;
    static constexpr int IDC_SYNONYMS = 1018;
    static constexpr int IDC_AUTO_JUMP = 1019;
    static constexpr int IDC_WORD = 1020;
    static constexpr int IDC_TYPES = 1098;
    static constexpr int IDC_NEXT = 1134;
    static constexpr int IDC_PREV = 1135;
    static constexpr int IDC_OPT = 1163;

    explicit CDlgReplace(QWidget* parent = nullptr);
    ~CDlgReplace() override;

    // The window the picker works on (its article editor, settings and word
    // navigation); without one the picker looks nothing up and picks nothing.
    void SetWindow(PickerWindow* window);

    // ---- The synonym library ------------------------------------------------
    // Opens the one connection to the library, closing any before, and the
    // store that reads through it. Throws DbError; then nothing stays open.
    Connection& OpenLibrary(const QString& connectionString);
    // Closes the connection and its store (the destructor does it too).
    void CloseLibrary();
    // Null while no library is open.
    Connection* LibraryConnection() const;
    DatabaseSynonymStore* LibraryStore() const;

    // ---- What the main window sets and reads --------------------------------
    // The word looked up (edit 1020 shows it after UpdateData(false)).
    const QString& Word() const { return m_strWord; }
    void SetWord(const QString& word) { m_strWord = word; }
    // Item changes of the list count as picks only while set.
    void SetNotify(bool notify) { m_bNotify = notify ? 1 : 0; }
    // The way the last move went (1 forward, -1 backward); the skip of words
    // without synonyms follows it.
    void SetSkipDirection(int direction) { m_nSkipDirection = direction; }
    // A click into the article disarms the skip.
    void DisarmSkip() { m_nLastItemCount = 0; }
    // "Auto Jump": its box and the jump after a pick.
    void SetAutoJump(bool on);
    bool AutoJump() const { return m_bAutoJump != 0; }
    // "Enable Optimization=1" in Config.ini, read by OnInitDialog.
    bool OptimizationEnabled() const { return m_bEnableOptimization != 0; }

    // Base set-up of the window: the maintenance mode from Config.ini (the
    // Opt button hidden otherwise) and the list's styles and column.
    bool OnInitDialog();
    // Data exchange of edit 1020: true takes its text into m_strWord.
    void UpdateData(bool saveAndValidate = true);

    // Looks m_strWord up (temp.dat's cached line, the library, the word
    // forms), caches the answer in temp.dat and fills the tabs and the list.
    void OnEnChangeWord();
    // The tabs and the list from a SynonymRecord.
    void FillFromRecord(QString record);
    // Checks the first item that the article's selected text names; every
    // item gets the selected state.
    void SelectMatchingItems(QString text);
    // Upper-cases the synonyms of a capitalised word in place (letters a-z
    // only): while an auto-rewrite runs the text is the run's plain comma
    // list, otherwise a SynonymRecord. Nothing without a parent window.
    // Any thread: it touches only the text.
    void CapitalizeSynonyms(QString& text) const;
    void SelectTabByName(const QString& name);
    void OnTcnSelchangeTypes();

    // A pick (item change of 1018): the item replaces the article's
    // selection, coloured as replaced, and is recorded in replacedtemp.dat.
    // Only a change in which the row gains a state is a pick; the row that
    // a click leaves behind is not.
    void OnLvnItemchangedSynonyms(int row, std::uint32_t newState, std::uint32_t oldState);
    // Esc, clicks into the list and the arrow keys for the picker's own
    // windows; true swallows the event.
    bool PreTranslateMessage(QObject* target, QEvent* event);
    void OnBnClickedAutoJump();
    void OnBnClickedPrev();
    void OnBnClickedNext();
    // The Opt button (maintenance mode only): the library editor for the
    // picker's word.
    void OnBnClickedOpt();

    // The items of the list, in order (for the UI thread).
    QStringList ListedItems() const;

private:
    PickerWindow* owner() const;
    void CreateControls();
    void ConnectMessageMap();
    void ListItems(const QStringList& items);
    // Where the word selected in the article stands: where only a base form
    // fits ("to read") or anywhere else.
    WordPlace PlaceOfSelectedWord() const;
    // Words without synonyms are passed over while the skip is armed; one
    // after another without nesting, however many there are.
    void ApplySkipRule();
    bool m_bSkipping = false;
    bool m_bSkipAgain = false;
    // The pick's steps once the article has a selection.
    void ReplaceSelectionWith(int row, const QString& picked, std::uint32_t savedMask, int words);
    void FinishPick(std::uint32_t savedMask);
    // Makes an "a"/"an" right before the selection agree with picked, and
    // one ending picked agree with the text behind the selection (record:
    // replacedtemp.dat's text, for the words replaced before); returns the
    // selection's start after the change.
    long AgreeArticlesAroundPick(CMyRichEditCtrl& article, QString& picked, const QString& record);
    void MoveToPreviousWord();
    bool MoveToNextWord();
    void SkipToPreviousWord();

    PickerWindow* m_pWindow = nullptr; // set by the window that holds the picker
    // The connection to the synonym library (null until the main dialog
    // opens it) and the store that reads through it. Closed by the destructor.
    std::unique_ptr<Connection> m_pConnection;
    std::unique_ptr<DatabaseSynonymStore> m_pSynonymStore;
    int m_bNotify = 0;                // item changes of the list count as picks while set
    CListCtrlEx m_listSynonyms;       // 1018: the synonyms of one group
    QString m_strWord;                // 1020: the word looked up (a replaced word's original)
    QTabBar m_tabTypes;               // 1098: one tab per group (the skinned strip comes with the skins)
    int m_bEnableOptimization = 0;    // "Enable Optimization=1" in Config.ini: the Opt button acts
    CWordsOptimization m_dlgWordsOpt; // the library editor, its window made on first use
    CNCheckEx m_chkAutoJump;          // 1019 "Auto Jump"
    int m_bAutoJump = 0;              // after a pick the caret moves to the next word
    int m_nLastItemCount = 0;         // non-zero arms the skip of words without synonyms
    int m_nSkipDirection = 1;         // the way the last move went: 1 forward, -1 backward; the skip follows it

    QLineEdit m_editWord; // 1020
    CNButtonEx m_btnOpt;  // 1163 "Opt"
    CNButtonEx m_btnPrev; // 1135 "<"
    CNButtonEx m_btnNext; // 1134 ">"

protected:
    // The skin's background, or the template's grey before the skin is set,
    // inside a one-pixel black frame.
    void paintEvent(QPaintEvent* event) override;
    // Hides the picker when its main window moves.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
