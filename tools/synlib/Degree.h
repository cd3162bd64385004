#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The degree of an adjective or adverb: "large", "larger", "largest". An
// entry in one degree offers only synonyms in the same one, since the text
// around it ("than", "the ... of all") wants that degree.
enum class Degree {
    Positive,
    Comparative,
    Superlative
};

// Degrees are told sense by sense: a form is an inflection only of a lemma
// that is not itself a lemma of the sense. "later" is the comparative of
// "late" where "late" is none of its sense's lemmas, but plainly a synonym
// in the sense "late, later". The library builder applies the degrees
// (collectCandidates).
class DegreeForms
{
public:
    // An adjective or adverb lemma of WordNet's index: the stems of -er and
    // -est ("soonest" is the superlative of "soon").
    void addLemma(const QString& lemma);
    // A line of WordNet's adj.exc or adv.exc: "better good well".
    void addExceptionLine(const QString& line);

    // The degree of a word in the sense (synset) whose lemmas are given, the
    // word among them: comparative or superlative where it is an inflection
    // of a lemma that is none of the sense's, by the exception forms
    // ("better", "worst", "more") or -er/-est on an adjective or adverb
    // ("larger", "biggest", "happier"); positive otherwise. A phrase is no
    // inflection ("more or less", "at least").
    Degree of(const QString& word, const QStringList& senseLemmas) const;

    // Whether each lemma of the sense is such an inflection ("bigger,
    // larger", "better, best"); in any other sense the inflections are
    // lemmas like the rest ("subsequently, later", "by and by, later").
    bool isDegreeSense(const QStringList& senseLemmas) const;

    // Whether the word is a comparative or superlative of base ("older" of
    // "old", "best" of "good"), in whatever sense.
    bool isFormOf(const QString& word, const QString& base) const;

private:
    struct Inflection
    {
        Degree degree;
        QStringList bases; // lower case
    };
    // The word (lower case, blanks) as an exception form or -er/-est on a
    // lemma, none where it is neither.
    std::optional<Inflection> inflection(const QString& word) const;
    // Its degree as an inflection of a lemma that is none of the sense's.
    std::optional<Degree> degreeIn(const QString& word, const QSet<QString>& sense) const;

    QSet<QString> m_lemmas;
    QHash<QString, Inflection> m_exceptions;
};
