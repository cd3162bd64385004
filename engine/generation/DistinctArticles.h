#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QStringView>

// The number of different texts among a group's alternatives (its inner
// text split at the separator): alternatives that read alike in the article
// (AlternativeAsItReads) count once.
int DistinctReadingsOf(QStringView inner, QChar separator);

// The different articles the groups of a run can give, and which of them
// the run has taken. Two articles differ when some group's choice reads
// differently, so choices that read alike are one article.
//
// Besides the taken keys it keeps the articles not taken yet as a permuted
// range of article numbers (mixed-radix numbers of the groups' readings),
// stored sparsely: only the positions that taking changed are held. So an
// article that no draw reaches is found in constant time, however few are
// left.
class DistinctArticles
{
public:
    // From here on the articles are too many to number; a count this large
    // stands for "at least this many".
    static constexpr quint64 kManyArticles = quint64(1) << 62;

    DistinctArticles() = default;
    // alternatives: the texts of each group's alternatives, in spin-text order.
    explicit DistinctArticles(const QList<QStringList>& alternatives);

    // The number of different articles (kManyArticles when not less).
    quint64 count() const { return m_count; }
    bool allTaken() const { return m_count < kManyArticles && quint64(m_taken.size()) >= m_count; }

    // The key of the article with these choices (from 1, one per group): the
    // packed readings, the same for articles that read alike.
    QByteArray keyOf(const QList<int>& choices) const;
    // Per group and alternative, the reading its choice gives (from 1): what
    // keyOf packs.
    const QList<QList<int>>& readings() const { return m_readings; }
    const QSet<QByteArray>& taken() const { return m_taken; }

    // Takes the article with these choices; false when an article that
    // reads alike is taken already.
    bool take(const QList<int>& choices);

    // Choices of an article not taken yet, picked by the given choices (those
    // of a taken article): the same choices and the same taken articles pick
    // the same one, and different choices spread over those left. Each group
    // gets the first alternative of its reading. Only while !allTaken().
    QList<int> untakenFor(const QList<int>& choices) const;

private:
    bool numbered() const { return m_count < kManyArticles; }
    quint64 numberOf(const QList<int>& choices) const;
    QList<int> choicesOfNumber(quint64 number) const;
    QList<int> randomUntaken(const QList<int>& choices) const;
    quint64 untakenAt(quint64 position) const { return m_untakenAt.value(position, position); }
    quint64 positionOf(quint64 number) const { return m_positionOf.value(number, number); }

    QList<QList<int>> m_readings;    // per group, per alternative: its reading from 1
    QList<QList<int>> m_firstChoice; // per group, per reading: its first alternative from 1
    quint64 m_count = 1;
    QSet<QByteArray> m_taken;
    // The untaken articles are the numbers at positions [0, count - taken) of
    // a permutation of [0, count); a number or position missing from these
    // maps stands at its own place.
    QHash<quint64, quint64> m_untakenAt;
    QHash<quint64, quint64> m_positionOf;
};
