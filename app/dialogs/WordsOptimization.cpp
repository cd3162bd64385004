/*
 * Implements the synonym-library editor opened from the picker dialog: a word, its parts of speech
 * in a combo box, and the selected type's synonyms in a list. All database access goes through the
 * picker's open connection. Reads fill the controls. Changes such as saving the listed order,
 * adding reverse links or deleting a type run inside RunChange as one transaction; afterwards the
 * list is reloaded from the database, and the cached records are removed from the temp file. Write
 * turns a database error from any write into one fixed message, while errors from reads show the
 * provider's text.
 */
#include "app/dialogs/WordsOptimization.h"

#include "app/picker/DlgReplace.h"
#include "app/runs/RunSteps.h"
#include "engine/library/SynonymLibraryEdit.h"
#include "engine/library/SynonymLibraryRows.h"
#include "engine/spintext/WordList.h"
#include "platform/DialogUnits.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>
#include <QMenu>

#include <utility>

namespace {

// Control ids of dialog 192.
enum : int {
    IDC_WORD = 1159,
    IDC_TYPES = 1156,
    IDC_NEW_TYPE = 1160,
    IDC_SYNONYM = 1161,
    IDC_DELETE_TYPE = 1166,
    IDC_ADD_TYPE = 1162,
    IDC_ADD_SYNONYM = 1164,
    IDC_SYNONYMS = 1158,
};

// A failed insert, update or delete: reported with the fixed text, whatever
// the provider said.
struct WriteFailure
{};

// A DbError thrown by a write becomes WriteFailure, which RunChange reports with its fixed text;
// other exceptions pass through unchanged.
template <typename Fn> void Write(Fn&& write)
{
    try {
        write();
    } catch (const DbError&) {
        throw WriteFailure{};
    }
}

void Place(QWidget& control, int x, int y, int width, int height)
{
    // Converts dialog units of the 8-point shell font to pixels.
    control.setGeometry(DialogUnits::toPixels(x, y, width, height, DialogUnits::kShellDlg8));
}

} // namespace

const QStringList& CWordsOptimization::PartsOfSpeech()
{
    // The fixed choices for the new-type combo box, in this order, built once on the first call.
    static const QStringList types{
        QStringLiteral("noun"),         QStringLiteral("verb"),        QStringLiteral("adjective"),
        QStringLiteral("adverb"),       QStringLiteral("preposition"), QStringLiteral("conjunction"),
        QStringLiteral("pronoun"),      QStringLiteral("numeral"),     QStringLiteral("article"),
        QStringLiteral("interjection"), QStringLiteral("abbreviation")};
    return types;
}

CWordsOptimization::CWordsOptimization()
    : QDialog(nullptr)
{}

CWordsOptimization::~CWordsOptimization() = default;

void CWordsOptimization::Create(QWidget* picker)
{
    // A second call is ignored, so the controls and the connections are made only once.
    if (m_bCreated)
        return;
    setParent(picker, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("WordsLib Optimization"));
    setFont(DialogUnits::TemplateFont(DialogUnits::kShellDlg8));
    setFixedSize(DialogUnits::toPixels(QSize(165, 172), DialogUnits::kShellDlg8));
    CreateControls();
    ConnectMessageMap();
    m_btnDeleteType.setToolTip(QStringLiteral("删除该词性及其所有同义词"));
    m_btnAddType.setToolTip(QStringLiteral("为词汇添加新词性"));
    m_btnAddSynonym.setToolTip(QStringLiteral("添加同义词"));
    m_bCreated = true;
}

void CWordsOptimization::CreateControls()
{
    const std::pair<QWidget*, const char*> names[] = {
        {&m_editWord, "editWord"},
        {&m_cmbTypes, "cmbTypes"},
        {&m_btnDeleteType, "btnDeleteType"},
        {&m_listWordSynonyms, "listWordSynonyms"},
        {&m_btnUp, "btnUp"},
        {&m_btnDown, "btnDown"},
        {&m_stcSynonym, "stcSynonym"},
        {&m_editSynonym, "editSynonym"},
        {&m_btnAddSynonym, "btnAddSynonym"},
        {&m_stcNewType, "stcNewType"},
        {&m_cmbNewType, "cmbNewType"},
        {&m_btnAddType, "btnAddType"},
    };
    for (const auto& [control, name] : names) {
        // Parenting the controls to the dialog makes them its children, shown and deleted along
        // with it.
        control->setParent(this);
        control->setObjectName(QLatin1String(name));
    }
    Place(m_editWord, 2, 3, 77, 13);
    Place(m_cmbTypes, 82, 3, 67, 13);
    Place(m_btnDeleteType, 154, 4, 11, 11);
    Place(m_listWordSynonyms, 2, 20, 136, 104);
    Place(m_btnUp, 139, 47, 22, 19);
    Place(m_btnDown, 139, 74, 22, 19);
    Place(m_stcSynonym, 2, 133, 34, 8);
    Place(m_editSynonym, 37, 128, 101, 12);
    Place(m_btnAddSynonym, 145, 127, 16, 14);
    Place(m_stcNewType, 2, 156, 48, 8);
    Place(m_cmbNewType, 51, 151, 87, 12);
    Place(m_btnAddType, 145, 150, 16, 14);

    m_btnDeleteType.SetCaption(QStringLiteral("X"));
    m_btnAddType.SetCaption(QStringLiteral("+"));
    m_btnAddSynonym.SetCaption(QStringLiteral("+"));
    m_btnUp.setText(QStringLiteral("Up"));
    m_btnDown.setText(QStringLiteral("Down"));
    m_btnUp.setAutoDefault(false);
    m_btnDown.setAutoDefault(false);
    m_stcSynonym.setText(QStringLiteral("Synonym:"));
    m_stcNewType.setText(QStringLiteral("Add new type:"));
    m_btnDeleteType.SetDlgCtrlID(IDC_DELETE_TYPE);
    m_btnAddType.SetDlgCtrlID(IDC_ADD_TYPE);
    m_btnAddSynonym.SetDlgCtrlID(IDC_ADD_SYNONYM);
    m_cmbTypes.SetDlgCtrlID(IDC_TYPES);
    m_cmbNewType.SetDlgCtrlID(IDC_NEW_TYPE);
    m_listWordSynonyms.SetDlgCtrlID(IDC_SYNONYMS);

    // The new-type combo box offers every entry of PartsOfSpeech, in list order.
    for (const QString& type : PartsOfSpeech())
        m_cmbNewType.AddString(type);
    // Grid lines and full-row select; no check boxes, which would do nothing here.
    m_listWordSynonyms.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Column 0 holds the synonym and column 1 its type; ListedRows reads column 0 only.
    m_listWordSynonyms.InsertColumn(0, QStringLiteral("同义词#"), LVCFMT_LEFT, 100);
    m_listWordSynonyms.InsertColumn(1, QStringLiteral("词性"), LVCFMT_LEFT, 50);

    m_pMenu = new QMenu(this);
    m_pMenu->setObjectName(QStringLiteral("menu"));
    // The menu's single entry deletes the selected synonym.
    m_pMenu->addAction(QStringLiteral("删除"), this, &CWordsOptimization::OnDeleteSynonym);
}

void CWordsOptimization::ConnectMessageMap()
{
    connect(&m_btnAddSynonym, &QPushButton::clicked, this, &CWordsOptimization::OnBnClickedAddSynonym);
    connect(&m_btnAddType, &QPushButton::clicked, this, &CWordsOptimization::OnBnClickedAddType);
    // Each change to the word's text reloads its types and synonyms from the database.
    connect(&m_editWord, &QLineEdit::textChanged, this, &CWordsOptimization::OnEnChangeWord);
    connect(&m_btnUp, &QPushButton::clicked, this, &CWordsOptimization::OnBnClickedUp);
    connect(&m_btnDown, &QPushButton::clicked, this, &CWordsOptimization::OnBnClickedDown);
    connect(&m_cmbTypes, &CComboBoxCtrl::selChange, this, &CWordsOptimization::OnCbnSelchangeTypes);
    connect(&m_btnDeleteType, &QPushButton::clicked, this, &CWordsOptimization::OnBnClickedDeleteType);
    connect(&m_listWordSynonyms, &CReportListCtrl::rclick, this, &CWordsOptimization::OnNMRclickSynonyms);
}

void CWordsOptimization::OpenFor(const QString& pickerWord, bool scrambled)
{
    // The dialog is positioned only when it is not already visible, so a window the user has moved
    // keeps its place on later calls.
    if (!isVisible())
        adjustPosition(parentWidget()); // made where it stands, as the main window
    show();
    QString tempDat;
    // When the temp file can be read, its content is reduced to a word list, with scrambled passed
    // on to that conversion.
    if (ReadUtf16File(kTempDatFile, &tempDat))
        tempDat = WordListFromTempDat(tempDat, scrambled);
    const QString word = WordToEdit(tempDat, pickerWord);
    if (m_editWord.text() == word)
        OnEnChangeWord(); // the same text raises no change: load it all the same
    else
        m_editWord.setText(word);
}

Connection* CWordsOptimization::PickerConnection() const
{
    // Only a CDlgReplace parent supplies a connection; any other parent, or a connection that is
    // not open, yields null.
    const auto* picker = qobject_cast<const CDlgReplace*>(parentWidget());
    Connection* connection = picker ? picker->LibraryConnection() : nullptr;
    return connection && connection->isOpen() ? connection : nullptr;
}

void CWordsOptimization::ShowMessage(const QString& text)
{
    MessageBox::show({text, QStringLiteral("Quillora"), QMessageBox::NoIcon, QMessageBox::Ok, this});
}

QString CWordsOptimization::CurrentType() const
{
    // With no selection (-1) the current type is an empty string.
    const int selected = m_cmbTypes.GetCurSel();
    return selected < 0 ? QString() : m_cmbTypes.GetLBText(selected);
}

QStringList CWordsOptimization::ListedRows() const
{
    QStringList rows;
    // Only column 0 is read, in display order, and this is the order that gets saved.
    for (int row = 0; row < m_listWordSynonyms.GetItemCount(); ++row)
        rows.append(m_listWordSynonyms.GetItemText(row, 0));
    return rows;
}

void CWordsOptimization::ListSynonyms(const QString& stored, const QString& type)
{
    for (const QString& synonym : ListedSynonyms(stored)) {
        // Each synonym is appended at the end, with the same type repeated in column 1.
        const int row = m_listWordSynonyms.InsertItem(m_listWordSynonyms.GetItemCount(), synonym);
        m_listWordSynonyms.SetItemText(row, 1, type);
    }
}

void CWordsOptimization::SelectRow(int row)
{
    // Rows out of range, including -1, are ignored.
    if (row < 0 || row >= m_listWordSynonyms.GetItemCount())
        return;
    m_listWordSynonyms.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listWordSynonyms.EnsureVisible(row);
}

void CWordsOptimization::OnEnChangeWord()
{
    Connection* connection = PickerConnection();
    if (!connection) {
        ShowMessage(QStringLiteral("获取父窗口失败"));
        return;
    }
    const QString word = m_editWord.text();
    // The checks run in order: connection, empty word, forbidden character. Each failure shows a
    // message and leaves the controls unchanged.
    if (word.isEmpty()) {
        ShowMessage(QStringLiteral("词不能为空"));
        return;
    }
    if (HoldsForbiddenWordCharacter(word)) {
        ShowMessage(QStringLiteral("词中含非法字符"));
        return;
    }
    // The controls are cleared only after every check has passed.
    m_cmbTypes.ResetContent();
    m_editSynonym.clear();
    m_listWordSynonyms.DeleteAllItems();
    QList<LibraryRow> rows;
    try {
        rows = SynonymLibraryRows(*connection).rowsOf(word);
    } catch (const DbError& error) {
        ShowMessage(error.text());
        return;
    }
    // Every stored type is listed in order, but only the first is selected and has its synonyms
    // shown; a word with no rows leaves both controls empty.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_cmbTypes.InsertString(-1, rows[i].type);
        if (i == 0) {
            m_cmbTypes.SetCurSel(0);
            ListSynonyms(rows[i].synonyms, rows[i].type);
        }
    }
}

void CWordsOptimization::OnCbnSelchangeTypes()
{
    Connection* connection = PickerConnection();
    const QString word = m_editWord.text();
    // Unlike OnEnChangeWord, this returns without a message, because it also runs after every
    // save.
    if (!connection || word.isEmpty() || HoldsForbiddenWordCharacter(word))
        return;
    m_editSynonym.clear();
    m_listWordSynonyms.DeleteAllItems();
    const QString type = CurrentType();
    // With no type selected, the list stays empty.
    if (m_cmbTypes.GetCurSel() < 0)
        return;
    try {
        // When the database has no row for this word and type, the list stays empty.
        if (const std::optional<LibraryRow> row = SynonymLibraryRows(*connection).rowOf(word, type))
            ListSynonyms(row->synonyms, type);
    } catch (const DbError& error) {
        ShowMessage(error.text());
    }
}

void CWordsOptimization::OnBnClickedAddType()
{
    const int selected = m_cmbNewType.GetCurSel();
    if (selected < 0)
        return;
    const QString type = m_cmbNewType.GetLBText(selected);
    // A type that is already listed is refused; the comparison is exact.
    for (int i = 0; i < m_cmbTypes.GetCount(); ++i) {
        if (m_cmbTypes.GetLBText(i) == type) {
            ShowMessage(QStringLiteral("词性已存在!"));
            return;
        }
    }
    // The new type exists only in the combo box until a synonym is saved for it, because
    // SaveSynonymsIn writes no row for an empty list.
    m_cmbTypes.SetCurSel(m_cmbTypes.InsertString(-1, type));
    // The list is cleared because the new type has no synonyms yet.
    m_listWordSynonyms.DeleteAllItems();
}

void CWordsOptimization::OnBnClickedAddSynonym()
{
    const QString typed = m_editSynonym.text();
    if (typed.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("同义词不能添加空"));
        return;
    }
    if (m_cmbTypes.GetCurSel() < 0) {
        ShowMessage(QStringLiteral("请先选择或添加词性"));
        return;
    }
    const QString word = m_editWord.text();
    const QString type = CurrentType();
    const int firstNew = m_listWordSynonyms.GetItemCount();
    // The normalised input minus what is already listed; this is empty when every typed synonym is
    // present.
    const QString added = WithoutListedSynonyms(NormaliseNewSynonyms(typed), ListedRows());
    if (added.isEmpty()) {
        ShowMessage(QStringLiteral("同义词已存在!"));
        return;
    }
    // The added text goes in as one row at the end, and firstNew keeps that index so the row can
    // be selected after the reload.
    const int row = m_listWordSynonyms.InsertItem(firstNew, added);
    m_listWordSynonyms.SetItemText(row, 1, type);
    // The word's new list and every reverse link are one change.
    RunChange([&](SynonymLibraryRows& rows) {
        SaveSynonymsIn(rows);
        AddReverseSynonymsIn(rows, word, type, added);
    });
    // The reload replaces the list with the stored synonyms, so after a failed change the unsaved
    // row is gone.
    OnCbnSelchangeTypes();
    ClearCachedRecords();
    SelectRow(firstNew);
}

bool CWordsOptimization::SaveSynonyms()
{
    return RunChange([this](SynonymLibraryRows& rows) { SaveSynonymsIn(rows); });
}

void CWordsOptimization::SaveSynonymsIn(SynonymLibraryRows& rows) const
{
    const QString word = m_editWord.text();
    const QString type = CurrentType();
    // Nothing is written without a word and a selected type.
    if (m_cmbTypes.GetCurSel() < 0 || word.isEmpty() || type.isEmpty())
        return;
    const QString list = JoinSynonymList();
    const std::optional<LibraryRow> row = rows.rowOf(word, type);
    // No row and a non-empty list inserts a row; an existing row with a non-empty list is updated;
    // an existing row with an empty list is deleted; no row and an empty list writes nothing.
    if (!row) {
        if (!list.isEmpty())
            Write([&] { rows.insertRow(word, type, list); });
    } else if (!list.isEmpty()) {
        Write([&] { rows.updateSynonyms(word, row->ss, list); });
    } else {
        Write([&] { rows.deleteRow(word, row->ss); });
    }
}

QString CWordsOptimization::JoinSynonymList() const
{
    // For example, the rows "big" and "large" give "big,large".
    return ListedRows().join(QLatin1Char(','));
}

bool CWordsOptimization::AddReverseSynonyms(const QString& word, const QString& type, const QString& synonyms)
{
    return RunChange([&](SynonymLibraryRows& rows) { AddReverseSynonymsIn(rows, word, type, synonyms); });
}

void CWordsOptimization::AddReverseSynonymsIn(SynonymLibraryRows& rows, const QString& word, const QString& type,
                                              const QString& synonyms)
{
    // With any of the three inputs empty, nothing is written.
    if (word.isEmpty() || type.isEmpty() || synonyms.isEmpty())
        return;
    for (const QString& synonym : ReverseLinkTargets(synonyms)) {
        const std::optional<LibraryRow> row = rows.rowOf(synonym, type);
        if (!row) {
            // A target that has no row of this type gets a new one holding just the word.
            Write([&] { rows.insertRow(synonym, type, word); });
            continue;
        }
        // An existing row is updated only when ReverseLinkValue returns a value; an empty optional
        // leaves the row as it is.
        if (const std::optional<QString> value = ReverseLinkValue(row->synonyms, word))
            Write([&] { rows.updateSynonyms(synonym, row->ss, *value); });
    }
}

bool CWordsOptimization::RunChange(const std::function<void(SynonymLibraryRows&)>& change)
{
    Connection* connection = PickerConnection();
    // Without a connection this returns false and shows no message.
    if (!connection)
        return false;
    try {
        // The transaction is opened before any row is touched, so all writes made by change are
        // committed together; an exception thrown before the commit skips it.
        Transaction transaction(*connection);
        SynonymLibraryRows rows(*connection);
        change(rows);
        // The commit counts as a write, so a failed commit also gets the fixed message.
        Write([&] { transaction.commit(); });
        return true;
    } catch (const WriteFailure&) {
        ShowMessage(QStringLiteral("数据库操作出现异常"));
    } catch (const DbError& error) {
        ShowMessage(error.text());
    }
    return false;
}

void CWordsOptimization::OnBnClickedUp()
{
    MoveSelectedSynonym(-1);
}

void CWordsOptimization::OnBnClickedDown()
{
    MoveSelectedSynonym(+1);
}

// Swaps the selected synonym with its neighbour step rows away, saves the
// new order and keeps the moved synonym selected.
void CWordsOptimization::MoveSelectedSynonym(int step)
{
    // Returns -1 when nothing is selected.
    const int row = m_listWordSynonyms.GetNextItem(-1, LVNI_SELECTED);
    const int target = row + step;
    // For example, row 0 with step -1 gives target -1 and nothing moves, while row 2 with step -1
    // swaps rows 2 and 1.
    if (row < 0 || target < 0 || target >= m_listWordSynonyms.GetItemCount())
        return;
    const QString moved = m_listWordSynonyms.GetItemText(row, 0);
    // Only column 0 is swapped, because column 1 holds the same type in every row of the list.
    m_listWordSynonyms.SetItemText(row, 0, m_listWordSynonyms.GetItemText(target, 0));
    m_listWordSynonyms.SetItemText(target, 0, moved);
    // The new order is saved and then reloaded from the database, and SelectRow(target) keeps the
    // moved synonym selected.
    SaveSynonyms();
    OnCbnSelchangeTypes();
    ClearCachedRecords();
    SelectRow(target);
}

void CWordsOptimization::OnNMRclickSynonyms(int /*row*/, const QPoint& globalPos)
{
    // The menu opens only when a row is selected.
    if (m_pMenu && m_listWordSynonyms.GetNextItem(-1, LVNI_SELECTED) >= 0)
        m_pMenu->exec(globalPos);
}

void CWordsOptimization::OnDeleteSynonym()
{
    const int row = m_listWordSynonyms.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    // When the last synonym is deleted, the save finds an empty list and deletes the type's row.
    m_listWordSynonyms.DeleteItem(row);
    SaveSynonyms();
    ClearCachedRecords();
    OnCbnSelchangeTypes();
    // Selects the row above the deleted one; deleting the first row leaves nothing selected.
    if (row > 0)
        SelectRow(row - 1);
}

void CWordsOptimization::OnBnClickedDeleteType()
{
    // Returns without a message when there is no connection.
    if (!PickerConnection())
        return;
    const int selected = m_cmbTypes.GetCurSel();
    if (selected < 0) {
        ShowMessage(QStringLiteral("请先选择或添加词性"));
        return;
    }
    const QString word = m_editWord.text();
    const QString type = CurrentType();
    // Every row of this word and type is removed in one transaction; if it fails, the controls
    // stay as they were.
    if (!RunChange([&](SynonymLibraryRows& rows) { Write([&] { rows.deleteRows(word, type); }); }))
        return;
    m_cmbTypes.DeleteString(selected);
    m_listWordSynonyms.DeleteAllItems();
    ClearCachedRecords();
    // The remaining types are left unselected, so the list stays empty until the user picks one.
    if (m_cmbTypes.GetCount() > 0)
        m_cmbTypes.SetCurSel(-1);
}

void CWordsOptimization::ClearCachedRecords()
{
    // With no connection or no temp file, there is nothing to do.
    if (!PickerConnection() || !QFileInfo::exists(kTempDatFile))
        return;
    QString tempDat;
    QString error;
    // A read or write error shows its text; a failed read skips the write.
    if (!ReadUtf16File(kTempDatFile, &tempDat, &error) ||
        !WriteUtf16File(kTempDatFile, WithoutCachedRecords(tempDat), Utf16Bom::AsInText, &error))
        ShowMessage(error);
}
