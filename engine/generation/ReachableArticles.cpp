/*
 * Tells whether the generator's draws can still reach an untaken article by going through classes
 * of its first state. The constructor splits g * 214013 into high and low offsets per group,
 * collects the low-bit values at which a group's carry starts, and sizes the class space from
 * them. keyOfClass rebuilds the article key of one class, and anyNotIn walks the classes with a
 * cursor that only moves forward.
 */
#include "engine/generation/ReachableArticles.h"

#include <algorithm>

namespace {

constexpr quint32 kMultiplier = 214013u;
constexpr quint32 kHighValues = 32768u; // bits 16..30
// Above this many group evaluations the full check is left to the caller's
// limit of fruitless draws: it would cost more than those draws.
constexpr qint64 kMaxCheckWork = qint64(1) << 28;

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

// Little-endian base 128, low 7 bits first, with the top bit marking that more bytes follow: 300
// packs as 0xAC, then 0x02.
void AppendPackedChoice(QByteArray& key, int choice)
{
    auto value = static_cast<quint32>(choice);
    while (value >= 0x80) {
        key.append(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    key.append(static_cast<char>(value));
}

ReachableArticles::ReachableArticles(const QList<int>& alternatives, const QList<QList<int>>& keyValues)
    : m_alternatives(alternatives.begin(), alternatives.end())
    , m_keyValues(keyValues)
{
    std::vector<quint32> thresholds;
    int largest = 1;
    bool powersOfTwo = true;
    m_highOffsets.reserve(m_alternatives.size());
    m_lowOffsets.reserve(m_alternatives.size());
    for (size_t g = 0; g < m_alternatives.size(); ++g) {
        // Group g's state is s0 + g * 214013 modulo 2^31, so this offset, split at bit 16, gives
        // what the group adds to H and to L.
        const quint32 offset = (static_cast<quint32>(g) * kMultiplier) & 0x7FFFFFFFu;
        m_highOffsets.push_back(offset >> 16);
        m_lowOffsets.push_back(offset & 0xFFFFu);
        const int n = std::max(m_alternatives[g], 1);
        if (n < 2)
            continue; // a single alternative is chosen whatever the draw
        largest = std::max(largest, n);
        powersOfTwo = powersOfTwo && isPowerOfTwo(n);
        if ((offset & 0xFFFFu) != 0)
            thresholds.push_back(0x10000u - (offset & 0xFFFFu));
    }
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
    m_intervalStarts.push_back(0);
    m_intervalStarts.insert(m_intervalStarts.end(), thresholds.begin(), thresholds.end());
    if (powersOfTwo)
        m_highPeriod = std::min<quint32>(static_cast<quint32>(largest), kHighValues);
    m_classCount = qint64(m_intervalStarts.size()) * m_highPeriod;
    m_checkable = m_classCount * qint64(std::max<size_t>(m_alternatives.size(), 1)) <= kMaxCheckWork;
}

QByteArray ReachableArticles::keyOfClass(qint64 index) const
{
    const quint32 high = static_cast<quint32>(index % m_highPeriod);
    const quint32 low = m_intervalStarts[static_cast<size_t>(index / m_highPeriod)];
    QByteArray key;
    key.reserve(static_cast<qsizetype>(m_alternatives.size()));
    for (size_t g = 0; g < m_alternatives.size(); ++g) {
        // No group's carry changes inside an interval, so the interval's first L gives the same
        // choices as every other L in it.
        const quint32 carry = (low + m_lowOffsets[g]) >> 16;
        const quint32 number = (high + m_highOffsets[g] + carry) & (kHighValues - 1);
        const int choice = static_cast<int>(number % static_cast<quint32>(std::max(m_alternatives[g], 1))) + 1;
        AppendPackedChoice(key, m_keyValues.isEmpty() ? choice : m_keyValues[qsizetype(g)].value(choice - 1, 1));
    }
    return key;
}

bool ReachableArticles::anyNotIn(const QSet<QByteArray>& taken)
{
    if (!m_checkable)
        return true;
    while (m_cursor < m_classCount && taken.contains(keyOfClass(m_cursor)))
        ++m_cursor;
    return m_cursor < m_classCount;
}
