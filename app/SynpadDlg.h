#pragma once

#include "app/DlgReplace.h"

class DbError;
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
    // Tells the user that a library look-up failed; callable from any thread.
    void ReportDatabaseError(const DbError& error);

private:
    SynonymStore* m_pStore = nullptr;
};
