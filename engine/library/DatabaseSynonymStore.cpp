#include "engine/library/DatabaseSynonymStore.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

const QChar kEscape = QLatin1Char('\\');

// The value with LIKE's own special characters made literal, except '%'
// when keepPercent is set.
QString escapeLike(const QString& value, bool keepPercent)
{
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == QLatin1Char('_') || c == kEscape || (!keepPercent && c == QLatin1Char('%')))
            escaped += kEscape;
        escaped += c;
    }
    return escaped;
}

// SQLite skips its index for LIKE with an ESCAPE clause, so the statement
// states the range of the pattern's literal prefix itself. Under NOCASE the
// range is [prefix, prefix with its last unit raised) on the folded prefix;
// returns false when the pattern has no usable prefix.
bool prefixRange(const QString& pattern, QString& low, QString& high)
{
    const qsizetype wildcard = pattern.indexOf(QLatin1Char('%'));
    QString prefix = wildcard < 0 ? pattern : pattern.left(wildcard);
    for (QChar& c : prefix) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    if (prefix.isEmpty())
        return false;
    const char16_t last = prefix.back().unicode();
    if (last >= 0x7F) // keep to code points whose successor orders the same way in UTF-8
        return false;
    low = prefix;
    high = prefix;
    high.back() = QChar(char16_t(last + 1));
    return true;
}

// The case folding of the library's comparisons: ASCII letters only.
QString foldedAscii(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return folded;
}

// Every whole form of a Regular value: the text behind each '=' or '|' up to
// the next ';' or '|' (or the end).
QStringList wholeFormsOf(const QString& regular)
{
    QStringList forms;
    for (qsizetype at = 0; at < regular.size(); ++at) {
        if (regular[at] != QLatin1Char('=') && regular[at] != QLatin1Char('|'))
            continue;
        qsizetype end = at + 1;
        while (end < regular.size() && regular[end] != QLatin1Char(';') && regular[end] != QLatin1Char('|'))
            ++end;
        if (end > at + 1)
            forms.append(regular.mid(at + 1, end - at - 1));
    }
    return forms;
}

QString quoted(const QString& table)
{
    return QLatin1Char('"') + DatabaseSynonymStore::CheckedTableName(table) + QLatin1Char('"');
}

} // namespace

// Table "IR" in row order, with what its look-ups search by.
struct DatabaseSynonymStore::IrregularTable
{
    QList<IrregularRow> rows;
    QStringList foldedRegular;                   // per row; empty for NULL
    QHash<QString, QList<qsizetype>> rowsOfForm; // whole form -> rows, in row order
    QHash<QString, qsizetype> firstRowOfBase;    // folded Words -> its first row
};

DatabaseSynonymStore::DatabaseSynonymStore(Connection& connection)
    : m_connection(connection)
{}

DatabaseSynonymStore::~DatabaseSynonymStore() = default;

const DatabaseSynonymStore::IrregularTable& DatabaseSynonymStore::irregularTable()
{
    const QMutexLocker locker(&m_irregularLock);
    if (m_irregular)
        return *m_irregular;
    auto table = std::make_unique<IrregularTable>();
    for (Recordset rs(m_connection, QStringLiteral("SELECT Words, Regular FROM IR")); !rs.atEnd(); rs.moveNext()) {
        const IrregularRow row{rs.text(QStringLiteral("Words")), rs.text(QStringLiteral("Regular"))};
        const qsizetype index = table->rows.size();
        table->rows.append(row);
        table->foldedRegular.append(row.regular ? foldedAscii(*row.regular) : QString());
        if (row.regular) {
            for (const QString& form : wholeFormsOf(*row.regular)) {
                QList<qsizetype>& rows = table->rowsOfForm[form];
                if (rows.isEmpty() || rows.back() != index)
                    rows.append(index);
            }
        }
        if (row.words) {
            const QString base = foldedAscii(*row.words);
            if (!table->firstRowOfBase.contains(base))
                table->firstRowOfBase.insert(base, index);
        }
    }
    m_irregular = std::move(table);
    return *m_irregular;
}

QString DatabaseSynonymStore::CheckedTableName(const QString& table)
{
    if (table.size() == 1) {
        const char16_t c = table[0].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return table.toUpper();
    }
    if (table.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Other");
    if (table.compare(QLatin1String("IR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("IR");
    throw DbError(QStringLiteral("no such table: ") + table);
}

QList<WordRow> DatabaseSynonymStore::rowsEqual(const QString& table, const QString& word)
{
    Recordset rs(m_connection,
                 QStringLiteral("SELECT Words, Type, Synonyms FROM %1 WHERE Words = ?1").arg(quoted(table)), {word});
    QList<WordRow> rows;
    for (; !rs.atEnd(); rs.moveNext())
        rows.append(WordRow{rs.text(QStringLiteral("Words")).value_or(QString()), rs.text(QStringLiteral("Type")),
                            rs.text(QStringLiteral("Synonyms"))});
    return rows;
}

QStringList DatabaseSynonymStore::wordsLike(const QString& table, const QString& pattern)
{
    QString statement = QStringLiteral("SELECT Words FROM %1 WHERE Words LIKE ?1 ESCAPE '\\'").arg(quoted(table));
    QVariantList values{escapeLike(pattern, true)};
    QString low;
    QString high;
    if (prefixRange(pattern, low, high)) {
        statement += QStringLiteral(" AND Words >= ?2 AND Words < ?3");
        values << low << high;
    }
    Recordset rs(m_connection, statement, values);
    QStringList words;
    for (; !rs.atEnd(); rs.moveNext()) {
        if (const auto entry = rs.text(QStringLiteral("Words")))
            words.append(*entry);
    }
    return words;
}

bool DatabaseSynonymStore::containsExact(const QString& table, const QString& word)
{
    // "Words = ?1" only narrows the search to the index; StrComp decides.
    const Recordset rs(
        m_connection,
        QStringLiteral("SELECT 1 FROM %1 WHERE Words = ?1 AND StrComp(Words, ?1, 0) = 0 LIMIT 1").arg(quoted(table)),
        {word});
    return !rs.atEnd();
}

QList<IrregularRow> DatabaseSynonymStore::irregularRowsContaining(const QString& word)
{
    // LIKE "%word%": the word anywhere, ASCII letters without regard to case.
    const IrregularTable& table = irregularTable();
    const QString folded = foldedAscii(word);
    QList<IrregularRow> rows;
    for (qsizetype i = 0; i < table.rows.size(); ++i) {
        if (table.rows[i].regular && table.foldedRegular[i].contains(folded))
            rows.append(table.rows[i]);
    }
    return rows;
}

QList<IrregularRow> DatabaseSynonymStore::irregularRowsWithForm(const QString& word)
{
    // A word holding a separator spans forms: the index cannot name its rows.
    if (word.contains(QLatin1Char(';')) || word.contains(QLatin1Char('|')))
        return SynonymStore::irregularRowsWithForm(word);
    const IrregularTable& table = irregularTable();
    QList<IrregularRow> rows;
    for (const qsizetype index : table.rowsOfForm.value(word))
        rows.append(table.rows[index]);
    return rows;
}

std::optional<IrregularRow> DatabaseSynonymStore::irregularRowOf(const QString& base)
{
    const IrregularTable& table = irregularTable();
    const auto found = table.firstRowOfBase.constFind(foldedAscii(base));
    if (found == table.firstRowOfBase.cend())
        return std::nullopt;
    return table.rows[*found];
}
