#include "tools/synlib/Degree.h"

#include <QStringList>

namespace {

// Words in -er or -est that are no degree of the lemma they end like.
bool positiveDespiteEnding(const QString& word)
{
    static const QSet<QString> kWords = {
        QStringLiteral("upper"),   QStringLiteral("inner"),   QStringLiteral("outer"),  QStringLiteral("utter"),
        QStringLiteral("former"),  QStringLiteral("latter"),  QStringLiteral("proper"), QStringLiteral("over"),
        QStringLiteral("under"),   QStringLiteral("after"),   QStringLiteral("ever"),   QStringLiteral("never"),
        QStringLiteral("rather"),  QStringLiteral("modest"),  QStringLiteral("other"),  QStringLiteral("together"),
        QStringLiteral("sheer"),   QStringLiteral("super"),   QStringLiteral("sober"),  QStringLiteral("tender"),
        QStringLiteral("bitter"),  QStringLiteral("clever"),  QStringLiteral("eager"),  QStringLiteral("slender"),
        QStringLiteral("honest"),  QStringLiteral("earnest"), QStringLiteral("manifest"),
    };
    return kWords.contains(word);
}

} // namespace

void DegreeForms::addLemma(const QString& lemma)
{
    m_lemmas.insert(lemma.toLower());
}

void DegreeForms::addExceptionLine(const QString& line)
{
    const QStringList fields = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return;
    const QString form = fields.front().toLower();
    if (fields.mid(1).contains(form))
        return; // a form that is its own base
    if (form.endsWith(QLatin1String("st")))
        m_exceptions.insert(form, Degree::Superlative);
    else if (form.endsWith(QLatin1String("er")) || form.endsWith(QLatin1String("se")) || form.endsWith(QLatin1String("ss")))
        m_exceptions.insert(form, Degree::Comparative);
}

Degree DegreeForms::of(const QString& words) const
{
    const QStringList parts = words.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return Degree::Positive;
    if (parts.size() == 1)
        return ofWord(parts.front());
    // A phrase is graded by "more"/"most" in front; "at least" or "at
    // best" is an adverb of its own.
    const QString& first = parts.front();
    if (first == QLatin1String("more") || first == QLatin1String("less"))
        return Degree::Comparative;
    if (first == QLatin1String("most") || first == QLatin1String("least"))
        return Degree::Superlative;
    return Degree::Positive;
}

Degree DegreeForms::ofWord(const QString& word) const
{
    static const QHash<QString, Degree> kGraded = {
        {QStringLiteral("more"), Degree::Comparative},   {QStringLiteral("less"), Degree::Comparative},
        {QStringLiteral("fewer"), Degree::Comparative},  {QStringLiteral("elder"), Degree::Comparative},
        {QStringLiteral("most"), Degree::Superlative},   {QStringLiteral("least"), Degree::Superlative},
        {QStringLiteral("fewest"), Degree::Superlative}, {QStringLiteral("eldest"), Degree::Superlative},
    };
    if (const auto graded = kGraded.constFind(word); graded != kGraded.constEnd())
        return *graded;
    if (const auto exception = m_exceptions.constFind(word); exception != m_exceptions.constEnd())
        return *exception;
    if (positiveDespiteEnding(word))
        return Degree::Positive;
    for (const auto& [suffix, degree] : {std::pair{QLatin1String("est"), Degree::Superlative},
                                          std::pair{QLatin1String("er"), Degree::Comparative}}) {
        if (!word.endsWith(suffix))
            continue;
        const QString stem = word.chopped(suffix.size());
        QStringList bases{stem, stem + QLatin1Char('e')};
        if (stem.endsWith(QLatin1Char('i')))
            bases.append(stem.chopped(1) + QLatin1Char('y'));
        if (stem.size() > 2 && stem.back() == stem[stem.size() - 2])
            bases.append(stem.chopped(1));
        for (const QString& base : std::as_const(bases)) {
            if (base.size() > 1 && m_lemmas.contains(base))
                return degree;
        }
    }
    return Degree::Positive;
}
