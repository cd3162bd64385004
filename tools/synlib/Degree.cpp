/*
 * Tells whether an adjective or adverb is a comparative or superlative within a given sense.
 * addLemma and addExceptionLine fill m_lemmas and m_exceptions, and all queries depend on them
 * having been called first. inflection tries a fixed table of graded words, then the exception
 * forms, then stripping -est or -er against the lemma set. degreeIn rejects an inflection whose
 * base is itself a lemma of the sense. of, isDegreeSense and isFormOf first bring WordNet lemmas
 * to lower case with blanks for underscores (lemmaText).
 */
#include "tools/synlib/Degree.h"

#include <algorithm>

namespace {

// Words in -er or -est that are no degree of the lemma they end like.
bool positiveDespiteEnding(const QString& word)
{
    // Without this list the suffix rule would read "upper" as stem "upp", try "up" by undoubling
    // the last letter, and call it a comparative of "up" wherever "up" is a lemma.
    static const QSet<QString> kWords = {
        QStringLiteral("upper"),  QStringLiteral("inner"),   QStringLiteral("outer"),    QStringLiteral("utter"),
        QStringLiteral("former"), QStringLiteral("latter"),  QStringLiteral("proper"),   QStringLiteral("over"),
        QStringLiteral("under"),  QStringLiteral("after"),   QStringLiteral("ever"),     QStringLiteral("never"),
        QStringLiteral("rather"), QStringLiteral("modest"),  QStringLiteral("other"),    QStringLiteral("together"),
        QStringLiteral("sheer"),  QStringLiteral("super"),   QStringLiteral("sober"),    QStringLiteral("tender"),
        QStringLiteral("bitter"), QStringLiteral("clever"),  QStringLiteral("eager"),    QStringLiteral("slender"),
        QStringLiteral("honest"), QStringLiteral("earnest"), QStringLiteral("manifest"),
    };
    return kWords.contains(word);
}

QString lemmaText(const QString& lemma)
{
    return lemma.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool isPhrase(const QString& word)
{
    return word.contains(QLatin1Char(' '));
}

} // namespace

void DegreeForms::addLemma(const QString& lemma)
{
    m_lemmas.insert(lemmaText(lemma));
}

void DegreeForms::addExceptionLine(const QString& line)
{
    // "better good well" gives the form "better" with the bases "good" and "well"; a line with
    // fewer than two fields adds nothing.
    const QStringList fields = line.trimmed().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return;
    const QString& form = fields.front();
    const QStringList bases = fields.mid(1);
    if (bases.contains(form))
        return; // a form that is its own base
    // The ending decides the degree: "best" is superlative, while "worse" and "less" (-se, -ss)
    // and "-er" forms are comparative. A form with any other ending is skipped, bases and all.
    if (form.endsWith(QLatin1String("st")))
        m_exceptions[form].degree = Degree::Superlative;
    else if (form.endsWith(QLatin1String("er")) || form.endsWith(QLatin1String("se")) ||
             form.endsWith(QLatin1String("ss")))
        m_exceptions[form].degree = Degree::Comparative;
    else
        return;
    // Bases are merged without repeats, so a form listed in both adj.exc and adv.exc gathers the
    // bases of both lines.
    for (const QString& base : bases) {
        if (!m_exceptions[form].bases.contains(base))
            m_exceptions[form].bases.append(base);
    }
}

std::optional<DegreeForms::Inflection> DegreeForms::inflection(const QString& word) const
{
    if (isPhrase(word))
        return std::nullopt;
    static const QHash<QString, Inflection> kGraded = {
        {QStringLiteral("more"), {Degree::Comparative, {QStringLiteral("much"), QStringLiteral("many")}}},
        {QStringLiteral("less"), {Degree::Comparative, {QStringLiteral("little")}}},
        {QStringLiteral("fewer"), {Degree::Comparative, {QStringLiteral("few")}}},
        {QStringLiteral("elder"), {Degree::Comparative, {QStringLiteral("old")}}},
        {QStringLiteral("most"), {Degree::Superlative, {QStringLiteral("much"), QStringLiteral("many")}}},
        {QStringLiteral("least"), {Degree::Superlative, {QStringLiteral("little")}}},
        {QStringLiteral("fewest"), {Degree::Superlative, {QStringLiteral("few")}}},
        {QStringLiteral("eldest"), {Degree::Superlative, {QStringLiteral("old")}}},
    };
    // The fixed table is searched first, so its entry wins over an exception line for the same
    // form.
    for (const QHash<QString, Inflection>* table : {&kGraded, &m_exceptions}) {
        if (const auto form = table->constFind(word); form != table->constEnd())
            return *form;
    }
    if (positiveDespiteEnding(word))
        return std::nullopt;
    for (const auto& [suffix, degree] :
         {std::pair{QLatin1String("est"), Degree::Superlative}, std::pair{QLatin1String("er"), Degree::Comparative}}) {
        if (!word.endsWith(suffix))
            continue;
        const QString stem = word.chopped(suffix.size());
        // Candidate bases: "larger" gives "larg" and "large"; "happier" adds "happy" (i to y);
        // "bigger" adds "big" (a doubled last letter undone).
        QStringList bases{stem, stem + QLatin1Char('e')};
        if (stem.endsWith(QLatin1Char('i')))
            bases.append(stem.chopped(1) + QLatin1Char('y'));
        if (stem.size() > 2 && stem.back() == stem[stem.size() - 2])
            bases.append(stem.chopped(1));
        // Only bases of two or more letters that were added as lemmas remain; with none, the word
        // is no inflection.
        bases.removeIf([this](const QString& base) { return base.size() < 2 || !m_lemmas.contains(base); });
        if (!bases.isEmpty())
            return Inflection{degree, bases};
    }
    return std::nullopt;
}

std::optional<Degree> DegreeForms::degreeIn(const QString& word, const QSet<QString>& sense) const
{
    const std::optional<Inflection> form = inflection(word);
    // "later" in the sense {late, later} has its base "late" among the sense's lemmas, so it gets
    // no degree there and of() reports Positive.
    if (!form || std::any_of(form->bases.cbegin(), form->bases.cend(), [&sense](const QString& base) {
            return sense.contains(base);
        }))
        return std::nullopt;
    return form->degree;
}

namespace {

QSet<QString> senseOf(const QStringList& senseLemmas)
{
    QSet<QString> sense;
    for (const QString& lemma : senseLemmas)
        sense.insert(lemmaText(lemma));
    return sense;
}

} // namespace

Degree DegreeForms::of(const QString& word, const QStringList& senseLemmas) const
{
    return degreeIn(lemmaText(word), senseOf(senseLemmas)).value_or(Degree::Positive);
}

bool DegreeForms::isDegreeSense(const QStringList& senseLemmas) const
{
    const QSet<QString> sense = senseOf(senseLemmas);
    // An empty sense is no degree sense. For {bigger, larger}, the bases "big" and "large" lie
    // outside the sense, so every lemma is graded and the result is true.
    return !sense.isEmpty() && std::all_of(sense.cbegin(), sense.cend(), [&](const QString& lemma) {
        return degreeIn(lemma, sense).has_value();
    });
}

bool DegreeForms::isFormOf(const QString& word, const QString& base) const
{
    // The sense plays no part here, and the test runs one way only: "older" is a form of "old",
    // but "old" is no form of "older".
    const std::optional<Inflection> form = inflection(lemmaText(word));
    return form && form->bases.contains(lemmaText(base));
}
