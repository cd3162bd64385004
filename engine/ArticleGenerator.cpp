/*
 * Splits a spin text into groups between the begin and end markers. Each group keeps the text
 * before it and its separator-split alternatives, and an alternative is marked when it equals the
 * record's word for that group. generate draws one choice per group, packs the choices into a byte
 * key and accepts the article only when m_accepted does not yet hold that key. assemble then
 * rebuilds the text, wrapping each non-original alternative in the markers. A spin text with an
 * unclosed group is only drawn through, so the seed counter advances as it otherwise would, and is
 * reported as malformed.
 */
#include "engine/ArticleGenerator.h"

#include <QHash>

#include <optional>
#include <utility>

namespace {

// Packs a choice into the key: 7 bits a byte, so the common small choices
// take one byte and an article's key stays short.
void appendChoice(QByteArray& key, int choice)
{
    // Choice 300 (0b100101100) is written as 0xAC, which is its low seven bits 0x2C with the high
    // bit set, and then 0x02 (300 >> 7). The set high bit marks a byte that continues, so
    // different choice lists never share a key.
    auto value = static_cast<quint32>(choice);
    while (value >= 0x80) {
        key.append(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    key.append(static_cast<char>(value));
}

} // namespace

ArticleGenerator::ArticleGenerator(const QString& spinText, const QString& record,
                                   SpinMarkers markers, TickSource tickCount)
    : m_markers(markers)
    , m_tickCount(std::move(tickCount))
{
    // The record is searched once per distinct group, not once per draw.
    QHash<QString, std::optional<QString>> recordedWords;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype begin = spinText.indexOf(markers.begin, pos);
        if (begin < 0)
            break;
        // Searching from begin + 1 finds the first end marker after this begin, so a nested begin
        // marker before it becomes part of the inner text.
        const qsizetype end = spinText.indexOf(markers.end, begin + 1);
        if (end < 0) {
            m_malformed = true;
            break;
        }
        const QString inner = spinText.mid(begin + 1, end - begin - 1);
        auto known = recordedWords.find(inner);
        if (known == recordedWords.end())
            known = recordedWords.insert(inner, RecordedWordOf(record, inner, markers));
        Group group;
        group.before = spinText.mid(pos, begin - pos);
        // At least one alternative per group, so the draw and assemble always index into a
        // non-empty list.
        const int count = qMax(CountItems(markers.separator, inner), 1);
        for (int k = 1; k <= count; ++k) {
            Alternative alternative;
            alternative.text = GetNthAlternative(k, inner, markers.separator);
            // Original only when the record holds this group and its word equals the alternative
            // exactly.
            alternative.original = known->has_value() && **known == alternative.text;
            group.alternatives.append(std::move(alternative));
        }
        m_groups.append(std::move(group));
        pos = end + 1;
    }
    m_tail = spinText.mid(pos);
}

ArticleGenerator::Outcome ArticleGenerator::generate(int article, int& seedCounter,
                                                     const std::atomic<bool>& abort, Article& out)
{
    if (abort.load())
        return Outcome::Aborted;
    if (m_malformed) {
        // The groups before the broken one are drawn before it is found.
        for (const Group& group : std::as_const(m_groups))
            DrawChoice(m_tickCount(), seedCounter, article, int(group.alternatives.size()));
        return Outcome::Malformed;
    }
    QList<int> choices;
    qint64 fruitlessDraws = 0;
    for (;;) {
        if (abort.load())
            return Outcome::Aborted;
        const QByteArray key = drawChoices(article, seedCounter, choices);
        // Without groups every article is the same one and none is a repeat.
        if (m_groups.isEmpty() || !m_accepted.contains(key)) {
            m_accepted.insert(key);
            out = assemble(choices);
            return Outcome::Accepted;
        }
        // A failed draw costs one DrawChoice per group, so kMaxFruitlessDraws limits the total
        // number of draws spent on repeats, not the number of attempts.
        fruitlessDraws += m_groups.size();
        if (fruitlessDraws >= kMaxFruitlessDraws)
            return Outcome::Exhausted;
    }
}

QByteArray ArticleGenerator::drawChoices(int article, int& seedCounter, QList<int>& choices) const
{
    choices.resize(m_groups.size());
    QByteArray key;
    key.reserve(m_groups.size());
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        choices[g] = DrawChoice(m_tickCount(), seedCounter, article,
                                int(m_groups[g].alternatives.size()));
        appendChoice(key, choices[g]);
    }
    return key;
}

ArticleGenerator::Article ArticleGenerator::assemble(const QList<int>& choices) const
{
    Article article;
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        // Choices run from 1, so choice k picks index k - 1.
        const Alternative& alternative = group.alternatives[choices[g] - 1];
        article.text += group.before;
        if (alternative.original) {
            article.text += alternative.text;
        } else {
            article.text += m_markers.begin;
            article.text += alternative.text;
            article.text += m_markers.end;
        }
    }
    article.text += m_tail;
    article.changedGroups = static_cast<int>(article.text.count(m_markers.begin));
    return article;
}
