/*
 * Counts a run's different articles and tracks which are taken. The constructor numbers each
 * group's readings and multiplies their counts. keyOf packs the readings, so articles that read
 * alike share a key. While the count is below kManyArticles, take() keeps the untaken article
 * numbers in a swap-with-last permutation and untakenFor() picks one by position; above it, random
 * draws are checked against the taken keys.
 */
#include "engine/generation/DistinctArticles.h"

#include "engine/generation/ReachableArticles.h"
#include "engine/spintext/SpinText.h"

#include <QRandomGenerator>

int DistinctReadingsOf(QStringView inner, QChar separator)
{
    QSet<QString> readings;
    for (const QStringView alternative : inner.split(separator))
        readings.insert(AlternativeAsItReads(alternative.toString()));
    return static_cast<int>(readings.size());
}

DistinctArticles::DistinctArticles(const QList<QStringList>& alternatives)
{
    m_readings.reserve(alternatives.size());
    m_firstChoice.reserve(alternatives.size());
    for (const QStringList& group : alternatives) {
        QHash<QString, int> readingOf;
        QList<int> readings;
        QList<int> firstChoice;
        // Readings are numbered from 1 in order of first appearance: alternatives reading x, y, x
        // get readings 1, 2, 1, and firstChoice becomes 1, 2.
        for (qsizetype a = 0; a < group.size(); ++a) {
            const QString reads = AlternativeAsItReads(group[a]);
            auto found = readingOf.constFind(reads);
            if (found == readingOf.constEnd()) {
                firstChoice.append(int(a + 1));
                found = readingOf.insert(reads, int(firstChoice.size()));
            }
            readings.append(*found);
        }
        if (firstChoice.isEmpty())
            firstChoice.append(1); // a group without alternatives is drawn as its one empty piece
        const auto distinct = static_cast<quint64>(firstChoice.size());
        // Checking against kManyArticles / distinct before multiplying keeps the product from
        // passing 2^62 or wrapping; distinct readings of 2, 3 and 2 give a count of 12.
        m_count = m_count >= kManyArticles / distinct ? kManyArticles : m_count * distinct;
        m_readings.append(std::move(readings));
        m_firstChoice.append(std::move(firstChoice));
    }
}

QByteArray DistinctArticles::keyOf(const QList<int>& choices) const
{
    QByteArray key;
    key.reserve(m_readings.size());
    for (qsizetype g = 0; g < m_readings.size(); ++g)
        AppendPackedChoice(key, m_readings[g].value(choices[g] - 1, 1));
    return key;
}

bool DistinctArticles::take(const QList<int>& choices)
{
    const QByteArray key = keyOf(choices);
    if (m_taken.contains(key))
        return false;
    if (numbered()) {
        // Swap the article with the last untaken one, which shortens the
        // untaken range by one.
        const quint64 number = numberOf(choices);
        const quint64 position = positionOf(number);
        // last is taken before the key joins m_taken, so it is the final untaken position. With
        // count 4 and none taken, taking number 1 puts 3 at position 1 and 1 at position 3, which
        // leaves 0, 3 and 2 untaken.
        const quint64 last = m_count - quint64(m_taken.size()) - 1;
        const quint64 lastNumber = untakenAt(last);
        m_untakenAt.insert(position, lastNumber);
        m_positionOf.insert(lastNumber, position);
        m_untakenAt.insert(last, number);
        m_positionOf.insert(number, last);
    }
    m_taken.insert(key);
    return true;
}

QList<int> DistinctArticles::untakenFor(const QList<int>& choices) const
{
    if (!numbered())
        return randomUntaken(choices);
    const quint64 untaken = m_count - quint64(m_taken.size());
    // While !allTaken() at least one article is untaken, so the modulo lands in the untaken range
    // and gives the same position for the same choices and taken count.
    return choicesOfNumber(untakenAt(numberOf(choices) % untaken));
}

quint64 DistinctArticles::numberOf(const QList<int>& choices) const
{
    quint64 number = 0;
    for (qsizetype g = 0; g < m_readings.size(); ++g)
        number = number * quint64(m_firstChoice[g].size()) + quint64(m_readings[g].value(choices[g] - 1, 1) - 1);
    return number;
}

QList<int> DistinctArticles::choicesOfNumber(quint64 number) const
{
    QList<int> choices(m_readings.size());
    // Undoes numberOf from the last group: 5 with radices 2 and 3 gives reading 3, then reading 2,
    // each turned into its first alternative.
    for (qsizetype g = m_readings.size() - 1; g >= 0; --g) {
        const auto distinct = static_cast<quint64>(m_firstChoice[g].size());
        choices[g] = m_firstChoice[g][qsizetype(number % distinct)];
        number /= distinct;
    }
    return choices;
}

QList<int> DistinctArticles::randomUntaken(const QList<int>& choices) const
{
    // Too many articles to number: at least 2^62 of them, so the taken ones
    // are a vanishing share and a uniform draw is new almost always.
    QRandomGenerator random(quint32(qHash(keyOf(choices))) ^ quint32(m_taken.size()));
    for (;;) {
        QList<int> drawn(m_readings.size());
        for (qsizetype g = 0; g < m_readings.size(); ++g)
            drawn[g] = m_firstChoice[g][qsizetype(random.bounded(quint32(m_firstChoice[g].size())))];
        if (!m_taken.contains(keyOf(drawn)))
            return drawn;
    }
}
