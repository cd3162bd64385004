#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of a word table ("A".."Z", "Other"). NULL columns are nullopt.
struct WordRow
{
    QString words;
    std::optional<QString> type;
    std::optional<QString> synonyms; // as stored: scrambled in the keyed library
};

// Whether form stands in the Regular value as one whole form of a group:
// behind '=' or '|' and before ';', '|' or the end, case included.
bool RegularHoldsForm(const QString& regular, const QString& form);

// One row of table "IR".
struct IrregularRow
{
    std::optional<QString> words;
    std::optional<QString> regular;
};

// The read access the rewrite engine needs to the synonym library. The
// database implementation binds every value as a parameter; a fake one
// serves the tests. Table names are those of TableNameFor() (or "IR").
// Every method throws DbError when the database fails.
class SynonymStore
{
public:
    virtual ~SynonymStore() = default;

    // Rows whose Words equals word without regard to case, in row order.
    virtual QList<WordRow> rowsEqual(const QString& table, const QString& word) = 0;
    // Non-NULL Words values of the rows that match pattern without regard to
    // case; only '%' is a wildcard (any run of characters).
    virtual QStringList wordsLike(const QString& table, const QString& pattern) = 0;
    // Whether a row's Words equals word exactly, case included.
    virtual bool containsExact(const QString& table, const QString& word) = 0;
    // IR rows whose Regular contains word, without regard to case.
    virtual QList<IrregularRow> irregularRowsContaining(const QString& word) = 0;
    // The IR rows, in row order, in which word stands as one whole form of a
    // group (behind '=' or '|', before ';', '|' or the end), case included:
    // the only rows that can read word. By default irregularRowsContaining
    // filtered; a store may answer it from an index.
    virtual QList<IrregularRow> irregularRowsWithForm(const QString& word);
    // The first IR row whose Words equals base without regard to case.
    virtual std::optional<IrregularRow> irregularRowOf(const QString& base) = 0;
};
