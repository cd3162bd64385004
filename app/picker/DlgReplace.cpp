/*
 * A frameless tool window lists synonyms for the word selected in the owner's article editor and
 * writes the picked one into the article. OnEnChangeWord runs the look-up: it reads the word list
 * from the temp.dat working file, asks LookUpPickerRecord through a PickerLibrary of lambdas over
 * the owner's store, writes the list back when it changed, then fills one tab per group and lists
 * the items. OnTcnSelchangeTypes relists from the cached record for another tab. Checking a row
 * replaces the selection, fixes a/an around it, colours it and records the pick in
 * replacedtemp.dat. m_bNotify mutes item-change handling during the dialog's own list changes, and
 * m_nLastItemCount arms ApplySkipRule to pass words whose list stays empty.
 */
#include "app/picker/DlgReplace.h"

#include "app/picker/PickerWindow.h"
#include "app/runs/AutoRewriteState.h"
#include "app/runs/RunSteps.h"
#include "app/settings/ConfigIni.h"
#include "controls/richedit/MyRichEditCtrl.h"
#include "controls/skin/BackGround.h"
#include "controls/skin/SkinIds.h"
#include "engine/library/DatabaseSynonymStore.h"
#include "engine/library/PickerRecords.h"
#include "engine/library/SynonymQueries.h"
#include "engine/spintext/SpinText.h"
#include "engine/spintext/WordList.h"
#include "engine/wordforms/IndefiniteArticle.h"
#include "engine/wordforms/SynonymCapitalization.h"
#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "platform/DialogUnits.h"
#include "platform/OwnedWindow.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// A picked row with this text puts an empty string in place of the selection, so it takes the
// deletion path of ReplaceSelectionWith.
const QString kBlankItem = QStringLiteral("(blank)");
// All geometry below is given in dialog units and turned into pixels with these base units.
constexpr DialogUnits::BaseUnits kFont = DialogUnits::kShellDlg8;

// Sets the parent, the object name and the geometry, converting the dialog-unit rectangle to
// pixels.
template <typename Control>
void place(Control& control, QWidget* parent, const char* name, int x, int y, int width, int height)
{
    control.setParent(parent);
    control.setObjectName(QLatin1String(name));
    control.setGeometry(DialogUnits::toPixels(x, y, width, height, kFont));
}

} // namespace

CDlgReplace::CDlgReplace(QWidget* parent)
    : CSkinnedDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // The keyboard stays with the article editor while the picker shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A popup of the main window: no task bar entry of its own, and hidden
    // when that window moves (it would stay behind over other text).
    KeepOffTaskbar(*this);
    // The filter goes on the parent's top-level window, so eventFilter receives that window's Move
    // events.
    if (parent != nullptr)
        parent->window()->installEventFilter(this);
    CreateControls();
    ConnectMessageMap();
    m_chkAutoJump.SetStripBitmap(SkinIds::kCheckStrip);
}

CDlgReplace::~CDlgReplace()
{
    CloseLibrary();
}

// Any open library is closed first. The members are set only after open returns, and the store is
// built over the member connection, so the connection must outlive the store.
Connection& CDlgReplace::OpenLibrary(const QString& connectionString)
{
    CloseLibrary();
    auto connection = std::make_unique<Connection>();
    connection->open(connectionString);
    m_pConnection = std::move(connection);
    m_pSynonymStore = std::make_unique<DatabaseSynonymStore>(*m_pConnection);
    return *m_pConnection;
}

void CDlgReplace::CloseLibrary()
{
    m_pSynonymStore.reset(); // reads through the connection: goes first
    // Close is called only when a connection exists, so calling this twice, or before OpenLibrary,
    // does nothing more than the resets.
    if (m_pConnection)
        m_pConnection->close();
    m_pConnection.reset();
}

Connection* CDlgReplace::LibraryConnection() const
{
    return m_pConnection.get();
}

DatabaseSynonymStore* CDlgReplace::LibraryStore() const
{
    return m_pSynonymStore.get();
}

// Sets the box and the flag together, so they agree without going through the click handler.
void CDlgReplace::SetAutoJump(bool on)
{
    m_chkAutoJump.SetCheck(on ? 1 : 0);
    m_bAutoJump = on ? 1 : 0;
}

// The dialog is 124 by 146 dialog units. The list fills rows 29 to 129, and the button row starts
// at 131 below it.
void CDlgReplace::CreateControls()
{
    setFont(DialogUnits::TemplateFont(kFont));
    setFixedSize(DialogUnits::toPixels(QSize(124, 146), kFont));
    place(m_editWord, this, "editWord", 3, 2, 116, 12);
    m_editWord.setReadOnly(true);
    place(m_tabTypes, this, "tabTypes", 3, 16, 116, 12);
    m_tabTypes.setExpanding(false);
    m_tabTypes.setDrawBase(false);
    place(m_listSynonyms, this, "listSynonyms", 3, 29, 116, 101);
    m_listSynonyms.SetDlgCtrlID(IDC_SYNONYMS);
    place(m_chkAutoJump, this, "chkAutoJump", 4, 131, 48, 13);
    m_chkAutoJump.setText(QStringLiteral("Auto Jump"));
    place(m_btnOpt, this, "btnOpt", 54, 131, 23, 12);
    m_btnOpt.SetCaption(QStringLiteral("Opt"));
    place(m_btnPrev, this, "btnPrev", 80, 131, 19, 12);
    m_btnPrev.SetCaption(QStringLiteral("<"));
    place(m_btnNext, this, "btnNext", 101, 131, 19, 12);
    m_btnNext.SetCaption(QStringLiteral(">"));
    // None of these controls takes focus, so clicking them leaves the keyboard with the list or
    // the editor.
    for (QWidget* control : std::initializer_list<QWidget*>{&m_btnOpt, &m_btnPrev, &m_btnNext, &m_chkAutoJump})
        control->setFocusPolicy(Qt::NoFocus);
    // The options dialog is only named here; OnBnClickedOpt creates its window on first use.
    m_dlgWordsOpt.setObjectName(QStringLiteral("dlgWordsOpt"));
}

// The message map. IDOK has no handler: Enter does nothing.
void CDlgReplace::ConnectMessageMap()
{
    connect(&m_editWord, &QLineEdit::textChanged, this, [this] { OnEnChangeWord(); });
    connect(&m_listSynonyms, &CReportListCtrl::itemChanged, this, &CDlgReplace::OnLvnItemchangedSynonyms);
    connect(&m_tabTypes, &QTabBar::currentChanged, this, [this] { OnTcnSelchangeTypes(); });
    connect(&m_chkAutoJump, &CNCheckEx::clicked, this, &CDlgReplace::OnBnClickedAutoJump);
    connect(&m_btnPrev, &CNButtonEx::clicked, this, &CDlgReplace::OnBnClickedPrev);
    connect(&m_btnNext, &CNButtonEx::clicked, this, &CDlgReplace::OnBnClickedNext);
    connect(&m_btnOpt, &CNButtonEx::clicked, this, &CDlgReplace::OnBnClickedOpt);
}

void CDlgReplace::OnBnClickedOpt()
{
    // Does nothing outside maintenance mode, since OnInitDialog sets m_bEnableOptimization from
    // IsMaintenanceMode, and nothing without an owner.
    if (!m_bEnableOptimization || owner() == nullptr)
        return;
    if (!m_dlgWordsOpt.HasWindow())
        m_dlgWordsOpt.Create(this);
    // Pulls the edit's current text into m_strWord, so the options dialog opens for the word as
    // shown.
    UpdateData(true);
    m_dlgWordsOpt.OpenFor(m_strWord, owner()->ScrambleData());
}

bool CDlgReplace::OnInitDialog()
{
    // Hides the Opt button outside maintenance mode, matching the check in OnBnClickedOpt.
    m_bEnableOptimization = IsMaintenanceMode() ? 1 : 0;
    m_btnOpt.setVisible(m_bEnableOptimization != 0);
    m_listSynonyms.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // The column is inserted only when there is none, so running this again does not add a second
    // one.
    if (m_listSynonyms.columnCount() == 0)
        m_listSynonyms.InsertColumn(0, QStringLiteral("synonyms"), LVCFMT_LEFT, 135);
    m_listSynonyms.ShowHeader(false);
    m_pBackGround->m_pOwner = this;
    // The same grey that paintEvent falls back to when the skin paints nothing.
    m_pBackGround->m_crBack = RGB(0xEF, 0xEF, 0xEF);
    update();
    return true;
}

// With true, the edit's text is copied into m_strWord; with false, m_strWord is copied into the
// edit.
void CDlgReplace::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_strWord = m_editWord.text();
    } else {
        // Written without raising the change handler: the callers look up
        // themselves once the word is in place.
        const QSignalBlocker block(m_editWord);
        m_editWord.setText(m_strWord);
    }
}

PickerWindow* CDlgReplace::owner() const
{
    return m_pWindow;
}

void CDlgReplace::SetWindow(PickerWindow* window)
{
    m_pWindow = window;
}

void CDlgReplace::CapitalizeSynonyms(QString& text) const
{
    // Without a parent the text stays as it is. Otherwise the engine is also told whether an
    // auto-rewrite run is in progress.
    if (!parentWidget())
        return;
    CapitalizeSynonymText(text, g_bAutoRewriteBusy.load());
}

QStringList CDlgReplace::ListedItems() const
{
    // Collects the first-column texts in list order, which is the order MatchingItemIndex indexes.
    QStringList items;
    for (int row = 0; row < m_listSynonyms.GetItemCount(); ++row)
        items << m_listSynonyms.GetItemText(row, 0);
    return items;
}

void CDlgReplace::paintEvent(QPaintEvent* /*event*/)
{
    // The skin's background with the one-pixel black frame of the template.
    QPainter painter(this);
    if (!PaintBackground(painter))
        painter.fillRect(rect(), QColor(0xEF, 0xEF, 0xEF));
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel on the right and bottom so that its right and bottom
    // lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool CDlgReplace::eventFilter(QObject* watched, QEvent* event)
{
    // The next click or arrow key in the article places it again.
    if (event->type() == QEvent::Move && parentWidget() != nullptr && watched == parentWidget()->window() &&
        isVisible())
        hide();
    // The event is always passed on; hiding never consumes the move.
    return CSkinnedDialog::eventFilter(watched, event);
}

// ---- The look-up and the list -------------------------------------------------

void CDlgReplace::OnEnChangeWord()
{
    // The list and tabs are cleared first, so every early return below leaves an empty picker.
    // Tabs are removed under a blocker so OnTcnSelchangeTypes does not run for each removal.
    m_listSynonyms.DeleteAllItems();
    {
        const QSignalBlocker block(m_tabTypes);
        while (m_tabTypes.count() > 0)
            m_tabTypes.removeTab(0);
    }
    PickerWindow* dialog = owner();
    if (!IsPickerWord(m_strWord) || dialog == nullptr)
        return;
    // A punctuation word lists nothing, so ApplySkipRule may move on past it.
    if (IsPunctuationWord(m_strWord)) {
        ApplySkipRule();
        return;
    }
    // Needs either the dialog's own connection or a library from the owner.
    if (!m_pConnection && dialog->Library() == nullptr)
        return;
    // If temp.dat cannot be read, the look-up ends; any message goes to the owner's message
    // window.
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, dialog->MessageOwner());
    if (!fileText)
        return;
    const QString list = WordListFromTempDat(*fileText, dialog->ScrambleData());

    // The look-up's queries go to the library directly: the first failure
    // ends the whole look-up with one message, nothing listed and temp.dat
    // as it was. Without a library every answer is empty.
    SynonymStore* store = dialog->Library();
    const bool scramble = dialog->ScrambleData();
    PickerLibrary library;
    // The store pointer is captured by value. An empty word is never queried and yields an empty
    // answer.
    library.getSynonyms = [store, scramble](const QString& word) {
        return store && !word.isEmpty() ? QuerySynonymsFrom(*store, word, QString(), scramble) : QString();
    };
    library.queryIrregularBase = [store](const QString& word) {
        return store ? QueryIrregularBaseFrom(*store, word) : QString();
    };
    library.getSynonymsOfForm = [store, scramble](const QString& word) {
        return store ? GetSynonymsOfFormFrom(*store, word, scramble) : QString();
    };
    // Without a store the record is cleared, which matches the empty answers of the other lambdas.
    library.inflectSynonyms = [store](QString& record) {
        if (store)
            InflectSynonymsFrom(*store, record);
        else
            record.clear();
    };
    library.getSynonymsOfBases = [store, scramble](const QString& info) {
        return store ? GetSynonymsOfBasesFrom(*store, info, scramble) : QString();
    };
    PickerLookUp answer;
    try {
        answer = LookUpPickerRecord(list, m_strWord, library, PlaceOfSelectedWord());
    } catch (const DbError& error) {
        dialog->ReportDatabaseError(error);
        return;
    }
    // Nothing leaves the picker empty and unarmed. HideAndSkip hides before moving on; Skip moves
    // on with the picker still showing.
    switch (answer.answer) {
    case PickerAnswer::Nothing:
        return;
    case PickerAnswer::HideAndSkip:
        hide();
        ApplySkipRule();
        return;
    case PickerAnswer::Skip:
        ApplySkipRule();
        return;
    case PickerAnswer::Show:
        break;
    }
    // temp.dat is rewritten only when the look-up changed the list. A failed write ends here with
    // nothing listed.
    if (answer.list &&
        !WriteWorkingFile(kTempDatFile, TempDatFileText(*answer.list, dialog->ScrambleData()), dialog->MessageOwner()))
        return;
    QString record = answer.record;
    if (WantsCapitalizedSynonyms(m_strWord))
        CapitalizeSynonyms(record);
    FillFromRecord(record);
    // The item count is taken after filling. For example, with three groups and eight items, tabs
    // two and three are dropped and only the first stays.
    if (m_listSynonyms.GetItemCount() <= 10) {
        const QSignalBlocker block(m_tabTypes);
        while (m_tabTypes.count() > 1)
            m_tabTypes.removeTab(1);
    }
    // Rows are only selected here; checking a row is what performs a pick.
    for (int row = 0; row < m_listSynonyms.GetItemCount(); ++row)
        m_listSynonyms.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // Runs even after filling, so a record that yields no items still moves on.
    ApplySkipRule();
}

void CDlgReplace::FillFromRecord(QString record)
{
    PickerWindow* dialog = owner();
    if (record.isEmpty() || dialog == nullptr)
        return;
    const QString selected = dialog->ArticleEditor().GetSelText();
    const QStringList names = GroupNames(record);
    const QSignalBlocker block(m_tabTypes);
    for (const QString& name : names)
        m_tabTypes.addTab(name);
    // When the editor's selection differs from the looked-up word, the group holding the selected
    // text is shown. The index is checked against the tab names before use.
    const std::optional<int> group = m_strWord != selected ? GroupIndexOfItem(record, selected) : std::optional<int>();
    if (group && *group < names.size()) {
        SelectTabByName(names[*group]);
        ListItems(GroupItems(record, *group));
        return;
    }
    // Otherwise the first tab is shown, with the text after the first '>' up to the next '<'. For
    // "<n>abc<m>d", close is 2, next is 6, and "abc" is listed.
    m_tabTypes.setCurrentIndex(0);
    const qsizetype close = record.indexOf(QLatin1Char('>'));
    if (close < 0)
        return;
    const qsizetype next = record.indexOf(QLatin1Char('<'), close);
    ListItems(ItemsOfGroupText(record.mid(close + 1, next < 0 ? -1 : next - close - 1)));
}

void CDlgReplace::ListItems(const QStringList& items)
{
    // An index of -1 appends, so the items keep the order given.
    for (const QString& item : items)
        m_listSynonyms.InsertItem(-1, item);
}

WordPlace CDlgReplace::PlaceOfSelectedWord() const
{
    PickerWindow* dialog = owner();
    if (dialog == nullptr)
        return WordPlace::Anywhere;
    // The words around the selection tell ("to read", "the work", a name).
    constexpr long kAround = 240;
    const CHARRANGE selection = dialog->ArticleEditor().GetSel();
    const long from = std::max(0L, selection.cpMin - kAround);
    const QString around = dialog->ArticleEditor().GetRangeText(int(from), int(selection.cpMax + kAround));
    return PlaceOfWordIn(around, selection.cpMin - from, selection.cpMax - from);
}

void CDlgReplace::SelectTabByName(const QString& name)
{
    const QSignalBlocker block(m_tabTypes);
    for (int tab = 0; tab < m_tabTypes.count(); ++tab) {
        // Only the first 30 characters of a tab's text are compared. The first match wins; if none
        // matches, the current tab stays.
        if (m_tabTypes.tabText(tab).left(30) == name) {
            m_tabTypes.setCurrentIndex(tab);
            return;
        }
    }
}

void CDlgReplace::OnTcnSelchangeTypes()
{
    m_listSynonyms.DeleteAllItems();
    PickerWindow* dialog = owner();
    if (dialog == nullptr)
        return;
    // Tab index i shows group i, since GroupItems below is passed n - 1.
    const int n = m_tabTypes.currentIndex() + 1;
    const std::optional<QString> fileText = ReadWorkingFile(kTempDatFile, dialog->MessageOwner());
    if (!fileText)
        return;
    UpdateData(true);
    // While the list is refilled, item changes are ignored. The flag is set again at the end
    // whether or not a record was found.
    m_bNotify = 0;
    const std::optional<QString> record =
        CachedRecordOf(WordListFromTempDat(*fileText, dialog->ScrambleData()), m_strWord, PlaceOfSelectedWord());
    if (record) {
        // Capitalise only for an ASCII capital followed by a lower-case letter: "Fast" qualifies,
        // while "FAST" and "A" do not.
        const bool capitalise = m_strWord.size() >= 2 && m_strWord[0] >= u'A' && m_strWord[0] <= u'Z' &&
            m_strWord[1] >= u'a' && m_strWord[1] <= u'z';
        QStringList items = GroupItems(*record, n - 1);
        if (capitalise) {
            for (QString& item : items)
                item = CapitalizeFirstLetter(item);
            items.removeDuplicates(); // as listed: each text once
        }
        ListItems(items);
        // Checks the row that matches the editor's current selection, as FillFromRecord does not.
        SelectMatchingItems(dialog->ArticleEditor().GetSelText());
    }
    m_bNotify = 1;
}

void CDlgReplace::SelectMatchingItems(QString text)
{
    PickerWindow* dialog = owner();
    if (dialog == nullptr)
        return;
    const int match =
        MatchingItemIndex(ListedItems(), text, dialog->GroupMarkers().begin, dialog->GroupMarkers().separator);
    if (match >= 0)
        m_listSynonyms.SetCheck(match, true);
    for (int row = 0; row < m_listSynonyms.GetItemCount(); ++row)
        m_listSynonyms.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CDlgReplace::ApplySkipRule()
{
    // Acts only when the list is empty and a move has armed it (m_nLastItemCount not zero). It
    // disarms before moving, so each arming allows one pass.
    if (m_listSynonyms.GetItemCount() != 0 || m_nLastItemCount == 0)
        return;
    m_nLastItemCount = 0;
    if (m_bSkipping) {
        // Reached from the move below: the outer loop goes on from here.
        m_bSkipAgain = true;
        return;
    }
    m_bSkipping = true;
    // Nested calls only raise m_bSkipAgain and return, so a run of words without synonyms is
    // passed by looping here rather than by nesting calls.
    do {
        m_bSkipAgain = false;
        // On in the way the user went: a move backwards onto a word without
        // synonyms must not bounce forward again.
        if (m_nSkipDirection < 0)
            SkipToPreviousWord();
        else
            OnBnClickedNext();
    } while (m_bSkipAgain);
    m_bSkipping = false;
}

// ---- Picking and moving between words -------------------------------------------

void CDlgReplace::OnLvnItemchangedSynonyms(int row, std::uint32_t newState, std::uint32_t oldState)
{
    PickerWindow* dialog = owner();
    // Reacts only to state bits newly set: old 0x1 and new 0x3 leave 0x2, while a cleared bit
    // leaves 0.
    if (!m_bNotify || dialog == nullptr || (newState & ~oldState) == 0)
        return;
    // Muted for the whole pick. Both FinishPick and every path of ReplaceSelectionWith set
    // m_bNotify back to 1.
    m_bNotify = 0;
    UpdateData(true);
    CMyRichEditCtrl& article = dialog->ArticleEditor();
    const std::uint32_t mask = article.GetEventMask();
    // Selection-change events are off while the article is edited. Each path restores them with
    // the saved mask plus ENM_SELCHANGE.
    article.SetEventMask(mask & ~ENM_SELCHANGE);
    // Counted from the word as it stood before the pick, and passed to UpdateReplacedCount.
    const int words = CountItems(QLatin1Char(' '), m_strWord);
    QString picked = m_listSynonyms.GetItemText(row, 0);
    if (picked == kBlankItem)
        picked.clear();
    const CHARRANGE selection = article.GetSel();
    // With no text selected, nothing is replaced.
    if (selection.cpMin == selection.cpMax) {
        FinishPick(mask);
        return;
    }
    ReplaceSelectionWith(row, picked, mask, words);
}

void CDlgReplace::ReplaceSelectionWith(int row, const QString& picked, std::uint32_t savedMask, int words)
{
    PickerWindow* dialog = owner();
    CMyRichEditCtrl& article = dialog->ArticleEditor();
    // replacedtemp.dat is read before the article changes: a file that
    // cannot be read ends the pick with the article as it was.
    const QString recordPath = QDir::current().absoluteFilePath(kReplacedTempDatFile);
    // An empty file is created when none exists, so that the read below can succeed.
    if (!QFileInfo::exists(recordPath))
        WriteWorkingFile(kReplacedTempDatFile, QString(), dialog->MessageOwner());
    const std::optional<QString> record = ReadWorkingFile(kReplacedTempDatFile, dialog->MessageOwner());
    if (!record) {
        FinishPick(savedMask);
        return;
    }
    // Only the picked row stays checked. m_bNotify is 0 here, so these changes do not re-enter the
    // handler.
    for (int other = 0; other < m_listSynonyms.GetItemCount(); ++other)
        m_listSynonyms.SetCheck(other, other == row);
    // What goes into the article: the pick, its own last "a"/"an" agreeing
    // with the text behind it.
    QString shown = picked;
    // Returns where the word starts once a changed "a"/"an" before it has moved the text.
    const long start = AgreeArticlesAroundPick(article, shown, *record);
    article.ReplaceSel(shown, true);
    if (shown.isEmpty()) {
        // A deletion is counted but not recorded.
        article.SetEventMask(savedMask | ENM_SELCHANGE);
        // Auto jump arms m_nLastItemCount, so an empty list at the next word moves on as well.
        if (m_bAutoJump) {
            dialog->MoveCursorToPickerNextTime();
            m_nLastItemCount = 1;
            dialog->JumpToNextWord();
        }
        m_bNotify = 1;
        dialog->UpdateReplacedCount(words);
        dialog->FocusArticle();
        return;
    }
    // Selects the inserted text, from its start to where the caret stands after the replace, so
    // the format applies to the pick alone.
    article.SetSel(start, article.GetSel().cpMax);
    CHARFORMATW format;
    format.dwMask = CFM_COLOR | CFM_UNDERLINE;
    format.crTextColor = dialog->ReplacedWordFormat().crTextColor;
    // Multi-word picks are underlined. A space at index 0 does not count: "big dog" gives 3 and is
    // underlined, while " dog" gives 0 and is not.
    if (shown.indexOf(QLatin1Char(' ')) >= 1)
        format.dwEffects = CFE_UNDERLINE;
    article.SetSelectionCharFormat(format);
    // The file is written whether or not the pick was counted.
    const PickRecordUpdate update = RecordPick(*record, article.GetSelText(), shown, m_strWord);
    if (update.counted)
        dialog->UpdateReplacedCount(words);
    WriteWorkingFile(kReplacedTempDatFile, update.record, dialog->MessageOwner());
    article.SetEventMask(savedMask | ENM_SELCHANGE);
    if (m_bAutoJump) {
        dialog->MoveCursorToPickerNextTime();
        m_nLastItemCount = 1;
        dialog->JumpToNextWord();
    }
    dialog->FocusArticle();
    m_bNotify = 1;
}

long CDlgReplace::AgreeArticlesAroundPick(CMyRichEditCtrl& article, QString& picked, const QString& record)
{
    // An "a"/"an" in front of the word follows the picked synonym (it keeps
    // its own format and the selection moves with it), one that ends the
    // synonym follows the text behind the word.
    const CHARRANGE selection = article.GetSel();
    // Reads up to kArticleContextBefore characters before the selection, and up to
    // kArticleContextAfter + 1 after it.
    const long from = std::max(0L, selection.cpMin - long(kArticleContextBefore));
    const QString before = article.GetRangeText(int(from), int(selection.cpMin));
    const QString after = article.GetRangeText(int(selection.cpMax), int(selection.cpMax + kArticleContextAfter + 1));
    const SpinMarkers markers = owner()->GroupMarkers();
    const ReplacementArticles changes = ArticleChangesAroundReplacement(
        before, picked, after, [&](const QString& word) { return OriginalWordFrom(word, record, markers); });
    if (changes.replacement.start >= 0)
        picked.replace(changes.replacement.start, changes.replacement.length, changes.replacement.article);
    // When the article before the word is unchanged, the word's start is the selection start.
    if (changes.before.start < 0)
        return selection.cpMin;
    const long articleStart = from + long(changes.before.start);
    article.SetSel(articleStart, articleStart + long(changes.before.length));
    article.ReplaceSel(changes.before.article, true);
    // Changing "a" to "an" gives a shift of +1, so a selection of 10..15 becomes 11..16 and 11 is
    // returned.
    const long shift = long(changes.before.article.size()) - long(changes.before.length);
    article.SetSel(selection.cpMin + shift, selection.cpMax + shift);
    return selection.cpMin + shift;
}

void CDlgReplace::FinishPick(std::uint32_t savedMask)
{
    owner()->ArticleEditor().SetEventMask(savedMask | ENM_SELCHANGE);
    m_bNotify = 1;
}

void CDlgReplace::MoveToPreviousWord()
{
    PickerWindow* dialog = owner();
    // The direction is recorded even when there is no previous word, so ApplySkipRule keeps going
    // backwards.
    m_nSkipDirection = -1;
    const WordToken word = dialog->GetPrevWord();
    if (word.strWord.isEmpty())
        return;
    dialog->MoveCursorToPickerNextTime();
    // The caret is placed before the word's last character, inside the word.
    dialog->ArticleEditor().SetSel(word.nEnd - 1, word.nEnd - 1);
}

bool CDlgReplace::MoveToNextWord()
{
    PickerWindow* dialog = owner();
    m_nSkipDirection = 1;
    const WordToken word = dialog->GetNextWord();
    if (word.strWord.isEmpty())
        return false;
    dialog->MoveCursorToPickerNextTime();
    // The caret goes one character into the word; a one-letter word gets the caret at its start.
    const int caret = word.strWord.size() == 1 ? word.nStart : word.nStart + 1;
    dialog->ArticleEditor().SetSel(caret, caret);
    return true;
}

void CDlgReplace::SkipToPreviousWord()
{
    // Armed again when there is a word before, as ">" arms it going forward.
    if (!owner()->GetPrevWord().strWord.isEmpty())
        m_nLastItemCount = 1;
    MoveToPreviousWord();
}

void CDlgReplace::OnBnClickedAutoJump()
{
    m_bAutoJump = m_chkAutoJump.GetCheck() != 0 ? 1 : 0;
}

void CDlgReplace::OnBnClickedPrev()
{
    if (owner() != nullptr)
        MoveToPreviousWord();
}

void CDlgReplace::OnBnClickedNext()
{
    if (owner() == nullptr)
        return;
    // Armed before the caret moves: the refill that the move causes may
    // pass on over a word without synonyms.
    const WordToken next = owner()->GetNextWord();
    if (!next.strWord.isEmpty())
        m_nLastItemCount = 1;
    MoveToNextWord();
}

bool CDlgReplace::PreTranslateMessage(QObject* target, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(target);
    // Handles only events for this dialog or its children, and only while it has an owner.
    // Returning true consumes the event.
    if (widget == nullptr || (widget != this && !isAncestorOf(widget)) || owner() == nullptr)
        return false;
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            // Escape is swallowed, so it does not close the picker.
            return true;
        case Qt::Key_Left:
            // The arrow keys move between words even while the list has focus, so the list never
            // sees them.
            MoveToPreviousWord();
            return true;
        case Qt::Key_Right:
            MoveToNextWord();
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const QRect list(m_listSynonyms.mapToGlobal(QPoint(0, 0)), m_listSynonyms.size());
        const QPoint at = press->globalPosition().toPoint();
        // QRect::right() is width - 1, hence the + 1. With a left edge of 100 and a width of 50, x
        // counts as inside from 101 to 149, so the left and top border lines count as outside.
        const bool inside =
            at.x() > list.left() && at.x() < list.right() + 1 && at.y() > list.top() && at.y() < list.bottom() + 1;
        if (press->button() == Qt::LeftButton && m_listSynonyms.hasFocus() && inside) {
            // A click into the focused list goes on as a right click: it
            // selects the row without toggling its box.
            QMouseEvent right(QEvent::MouseButtonPress, press->position(), press->scenePosition(),
                              press->globalPosition(), Qt::RightButton, Qt::RightButton, press->modifiers());
            // The right click is sent to the same target, and the left click is consumed.
            QCoreApplication::sendEvent(target, &right);
            return true;
        }
    }
    return false;
}
