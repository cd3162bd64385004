#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

#include <vector>

// Appends one choice to an article's key: 7 bits a byte, so the common small
// choices take one byte and an article's key stays short.
void AppendPackedChoice(QByteArray& key, int choice);

// Which articles the draws of the generator can reach at all.
//
// Each group's choice comes from the first number of a generator restarted
// at start + g for the g-th group (the counter adds one per group). That
// number is bits 16..30 of (start + g) * 214013 + 2531011, so a draw's
// choices are a function of its first state s0 = start * 214013 + 2531011
// modulo 2^31: bits 16..30 of s0 (H) plus, from its low 16 bits (L), which
// groups get a carry into bit 16. The carries change only where L crosses
// one group's threshold, so the reachable articles are those of the classes
// (carry interval, H): at most 32768 * (groups + 1) of them, and far fewer
// when every group's size is a power of two (H then matters only modulo the
// largest size).
class ReachableArticles
{
public:
    // alternatives: each group's number of alternatives, in spin-text order.
    // keyValues, when given: per group and alternative the number an
    // article's key holds for that choice (choices that read alike share
    // one); without it the key holds the choices.
    explicit ReachableArticles(const QList<int>& alternatives, const QList<QList<int>>& keyValues = {});

    // Whether some class gives an article whose key is not in taken. Classes
    // found taken are passed over for good (taken only grows), so a run pays
    // for each class once. Always true when the classes are too many to
    // check, so the caller's own limit applies.
    bool anyNotIn(const QSet<QByteArray>& taken);

    // The key of the article that class number index gives (for tests).
    QByteArray keyOfClass(qint64 index) const;
    qint64 classCount() const { return m_classCount; }

private:
    std::vector<int> m_alternatives;
    QList<QList<int>> m_keyValues;
    std::vector<quint32> m_highOffsets;    // per group: bits 16..30 of g * 214013
    std::vector<quint32> m_lowOffsets;     // per group: its low 16 bits
    std::vector<quint32> m_intervalStarts; // one L of each carry interval
    quint32 m_highPeriod = 32768;          // values of H that matter
    qint64 m_classCount = 0;
    qint64 m_cursor = 0; // classes before it are taken
    bool m_checkable = true;
};
