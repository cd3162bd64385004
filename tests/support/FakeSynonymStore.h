#pragma once

#include "engine/library/SynonymStore.h"

#include <QMap>

// An in-memory synonym library with the database's comparison rules:
// "=" and LIKE without regard to case, exact match for containsExact.
// Rows keep the order in which they were added.
class FakeSynonymStore : public SynonymStore
{
public:
    // Adds a word-table row in the table of its first character.
    void addWord(const QString& words, const std::optional<QString>& type, const std::optional<QString>& synonyms);
    void addIrregular(const std::optional<QString>& words, const std::optional<QString>& regular);
    // Every further call throws DbError with this text (empty: no failure).
    void failWith(const QString& providerText) { m_failure = providerText; }
    int calls() const { return m_calls; }

    QList<WordRow> rowsEqual(const QString& table, const QString& word) override;
    QStringList wordsLike(const QString& table, const QString& pattern) override;
    bool containsExact(const QString& table, const QString& word) override;
    QList<IrregularRow> irregularRowsContaining(const QString& word) override;
    std::optional<IrregularRow> irregularRowOf(const QString& base) override;

private:
    void enter();

    QMap<QString, QList<WordRow>> m_tables; // table name in upper case -> rows
    QList<IrregularRow> m_irregular;
    QString m_failure;
    int m_calls = 0;
};
