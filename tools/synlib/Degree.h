#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The degree of an adjective or adverb: "large", "larger", "largest". An
// entry in one degree offers only synonyms in the same one, since the text
// around it ("than", "the ... of all") wants that degree.
enum class Degree { Positive, Comparative, Superlative };

class DegreeForms
{
public:
    // An adjective or adverb lemma of WordNet's index.
    void addLemma(const QString& lemma);
    // A line of WordNet's adj.exc or adv.exc: "better good well".
    void addExceptionLine(const QString& line);

    // By the exception forms ("better", "worst"), "more"/"most" and the
    // like, and -er/-est on a lemma ("larger", "biggest", "happier"); a
    // phrase by "more"/"most" in front, positive otherwise ("at least").
    Degree of(const QString& words) const;

private:
    Degree ofWord(const QString& word) const;

    QSet<QString> m_lemmas;
    QHash<QString, Degree> m_exceptions;
};
