#pragma once

#include "controls/fonts/ComboBoxCtrl.h"
#include "controls/list/ReportListCtrl.h"
#include "controls/skin/NButtonEx.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>

class Connection;
class QMenu;
class SynonymLibraryRows;

// The synonym library editor of the maintenance mode (dialog 192): the
// parts of speech of one word and the synonyms of each, edited in the
// library at once, with reverse links from every new synonym to the word.
// Its window is a child of the synonym picker, whose connection it uses;
// every change of the library is one transaction, so a change that fails
// half way leaves the library as it was. After a change the synonym records
// cached in temp.dat are cleared, so the picker looks words up again.
class CWordsOptimization : public QDialog
{
    Q_OBJECT

public:
    CWordsOptimization();
    ~CWordsOptimization() override;

    // The window is made on first use, with the picker as parent.
    bool HasWindow() const { return m_bCreated; }
    void Create(QWidget* picker);
    // Shows the editor for the picker's word: its base when temp.dat's
    // entry names one (tempDat scrambled when scrambled is set).
    void OpenFor(const QString& pickerWord, bool scrambled);

    // The handlers, in the order of the message map.
    void OnBnClickedAddSynonym();
    void OnBnClickedAddType();
    void OnEnChangeWord();
    void OnBnClickedUp();
    void OnBnClickedDown();
    void OnCbnSelchangeTypes();
    void OnBnClickedDeleteType();
    void OnDeleteSynonym();
    void OnNMRclickSynonyms(int row, const QPoint& globalPos);

    // Writes the listed synonyms of the word's current part of speech
    // (inserts, updates or, for an empty list, deletes its row). Reported
    // on failure; true when the library holds the list.
    bool SaveSynonyms();
    QString JoinSynonymList() const;
    // Links each of the synonyms back to word (a row of the same part of
    // speech listing word). Reported on failure; true when done.
    bool AddReverseSynonyms(const QString& word, const QString& type, const QString& synonyms);
    void ClearCachedRecords();

    // The parts of speech a new row may take, in the order offered.
    static const QStringList& PartsOfSpeech();

private:
    QLineEdit m_editWord;                                             // 1159
    CComboBoxCtrl m_cmbTypes{nullptr, CComboBoxCtrl::DropDownList};   // 1156
    CComboBoxCtrl m_cmbNewType{nullptr, CComboBoxCtrl::DropDownList}; // 1160
    QLineEdit m_editSynonym;                                          // 1161
    CNButtonEx m_btnDeleteType;                                       // 1166 "X"
    CNButtonEx m_btnAddType;                                          // 1162 "+"
    CNButtonEx m_btnAddSynonym;                                       // 1164 "+"
    CReportListCtrl m_listWordSynonyms;                               // 1158

    void CreateControls();
    void ConnectMessageMap();
    // The picker's open connection, or null when the editor has no parent.
    Connection* PickerConnection() const;
    QString CurrentType() const;
    QStringList ListedRows() const;
    void ListSynonyms(const QString& stored, const QString& type);
    void SelectRow(int row);
    void MoveSelectedSynonym(int step);
    // Runs change as one transaction on the picker's connection. A failure
    // rolls it back and is reported: a look-up's provider text, or the
    // fixed text of a failed write. False then.
    bool RunChange(const std::function<void(SynonymLibraryRows&)>& change);
    void SaveSynonymsIn(SynonymLibraryRows& rows) const;
    static void AddReverseSynonymsIn(SynonymLibraryRows& rows, const QString& word, const QString& type,
                                     const QString& synonyms);
    void ShowMessage(const QString& text);

    QPushButton m_btnUp;   // 1167
    QPushButton m_btnDown; // 1172
    QLabel m_stcSynonym;
    QLabel m_stcNewType;
    QMenu* m_pMenu = nullptr; // menu 193, owned by the dialog
    bool m_bCreated = false;
};
