#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class Connection;
class DatabaseSynonymStore;

// The synonym picker popup. It owns the one connection to the synonym
// library for the life of the main window.
class CDlgReplace : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgReplace(QWidget* parent = nullptr);
    ~CDlgReplace() override;

    // The connection to the synonym library (null until the main dialog
    // opens it) and the store that reads through it. Closed by the destructor.
    std::unique_ptr<Connection> m_pConnection;
    std::unique_ptr<DatabaseSynonymStore> m_pSynonymStore;

    // Upper-cases the synonyms of a capitalised word in place (letters a-z
    // only): while an auto-rewrite runs the text is the run's plain comma
    // list, otherwise a SynonymRecord. Nothing without a parent window.
    // Any thread: it touches only the text.
    void CapitalizeSynonyms(QString& text) const;
};
