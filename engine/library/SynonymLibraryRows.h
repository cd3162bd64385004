#pragma once

#include <QList>
#include <QString>

#include <optional>

class Connection;

// One row of a word table as the library editor sees it.
struct LibraryRow
{
    qint64 ss = 0;    // the row's key within its table
    QString type;     // part of speech (empty for NULL)
    QString synonyms; // comma list (empty for NULL)
};

// The library editor's statements on the word tables of a plain library.
// A word's rows live in the table of its first character (a letter A-Z in
// either case), else in "Other". Every value is bound; the table name comes
// from TableNameFor only. Words compare without regard to case, parts of
// speech too, as the library always compared them. Each call throws DbError
// with the provider's text.
class SynonymLibraryRows
{
public:
    explicit SynonymLibraryRows(Connection& connection);

    // The word's rows, by key.
    QList<LibraryRow> rowsOf(const QString& word);
    // The first row of word and part of speech.
    std::optional<LibraryRow> rowOf(const QString& word, const QString& type);
    void insertRow(const QString& word, const QString& type, const QString& synonyms);
    void updateSynonyms(const QString& word, qint64 ss, const QString& synonyms);
    void deleteRow(const QString& word, qint64 ss);
    // Deletes every row of word and part of speech; the number deleted.
    int deleteRows(const QString& word, const QString& type);

private:
    Connection& m_connection;
};
