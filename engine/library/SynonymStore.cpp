/*
 * Gives SynonymStore's default form look-up: it keeps only those rows from the case-blind
 * substring search whose Regular holds the word as a whole form.
 */
#include "engine/library/SynonymStore.h"

bool RegularHoldsForm(const QString& regular, const QString& form)
{
    if (form.isEmpty())
        return false;
    // Every occurrence is tried: in "x=bran|ran" the "ran" behind 'b' fails and the one behind '|'
    // succeeds.
    for (qsizetype at = regular.indexOf(form); at >= 0; at = regular.indexOf(form, at + 1)) {
        const qsizetype end = at + form.size();
        const bool startsForm = at > 0 && (regular[at - 1] == QLatin1Char('=') || regular[at - 1] == QLatin1Char('|'));
        const bool endsForm =
            end == regular.size() || regular[end] == QLatin1Char(';') || regular[end] == QLatin1Char('|');
        if (startsForm && endsForm)
            return true;
    }
    return false;
}

QList<IrregularRow> SynonymStore::irregularRowsWithForm(const QString& word)
{
    QList<IrregularRow> rows = irregularRowsContaining(word);
    rows.removeIf([&word](const IrregularRow& row) { return !row.regular || !RegularHoldsForm(*row.regular, word); });
    return rows;
}
