#pragma once

#include "app/DlgReplace.h"

class SynonymStore;

#include <QDialog>
#include <QString>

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

private:
    SynonymStore* m_pStore = nullptr;
};
