/*
 * Parses a spin text once into groups and a tail, then produces distinct articles from seeded
 * draws. For each group the constructor stores the text before it, the record's word and the
 * alternatives, and flags the pieces IndefiniteArticleEndingPiece reports on. It then builds
 * DistinctArticles over the alternatives' texts and caches the ArticleChange of each text before a
 * group. draw accepts a choice set that m_distinct.take accepts. When repeats pile up or
 * ReachableArticles finds nothing new, it takes m_distinct.untakenFor instead. assemble joins the
 * pieces, applying the article changes and wrapping each non-original alternative in the markers.
 */
#include "engine/generation/ArticleGenerator.h"

#include <QHash>

#include <utility>

ArticleGenerator::ArticleGenerator(const QString& spinText, const QString& record, SpinMarkers markers,
                                   TickSource tickCount)
    : m_markers(markers)
    , m_tickCount(std::move(tickCount))
{
    // The record is walked once into a map, so each group's word is a hash lookup rather than a
    // search of the record.
    const QHash<QString, QString> recorded = recordedWords(record, markers);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype begin = spinText.indexOf(markers.begin, pos);
        if (begin < 0)
            break;
        const qsizetype end = spinText.indexOf(markers.end, begin + 1);
        if (end < 0) {
            m_malformed = true;
            break;
        }
        const QString inner = spinText.mid(begin + 1, end - begin - 1);
        const auto known = recorded.constFind(inner);
        Group group;
        group.before = spinText.mid(pos, begin - pos);
        group.beforeEndsInArticle = IndefiniteArticleEndingPiece(group.before) >= 0;
        if (known != recorded.constEnd())
            group.word = *known;
        // One split gives every alternative, as GetNthAlternative would one
        // by one (an empty group keeps its one empty piece).
        for (QString& text : inner.split(markers.separator)) {
            Alternative alternative;
            // Compared exactly, case included, and only when the record holds this group.
            alternative.original = known != recorded.constEnd() && *known == text;
            alternative.endsInArticle = IndefiniteArticleEndingPiece(text) >= 0;
            alternative.text = std::move(text);
            group.alternatives.append(std::move(alternative));
        }
        m_groups.append(std::move(group));
        pos = end + 1;
    }
    m_tail = spinText.mid(pos);
    QList<QStringList> alternatives;
    alternatives.reserve(m_groups.size());
    for (const Group& group : std::as_const(m_groups)) {
        QStringList& texts = alternatives.emplace_back();
        for (const Alternative& alternative : group.alternatives)
            texts.append(alternative.text);
    }
    // The texts are given group by group in m_groups order, so one choice list means the same
    // thing to m_distinct and to assemble.
    m_distinct = DistinctArticles(alternatives);
    // Needs m_groups and m_tail complete, since ChosenPieces reads both.
    prepareArticlesBefore();
}

ArticleGenerator::Outcome ArticleGenerator::generate(int article, int& seedCounter, const std::atomic<bool>& abort,
                                                     Article& out)
{
    QList<int> choices;
    const Outcome outcome = draw(article, seedCounter, abort, choices);
    // Only an accepted draw is assembled; out is left untouched otherwise.
    if (outcome == Outcome::Accepted)
        out = assemble(choices);
    return outcome;
}

ArticleGenerator::Outcome ArticleGenerator::draw(int article, int& seedCounter, const std::atomic<bool>& abort,
                                                 QList<int>& choices)
{
    if (abort.load())
        return Outcome::Aborted;
    if (m_malformed) {
        // The groups before the broken one are drawn before it is found.
        for (const Group& group : std::as_const(m_groups))
            DrawChoice(m_tickCount(), seedCounter, article, int(group.alternatives.size()));
        return Outcome::Malformed;
    }
    qint64 fruitlessDraws = 0;
    for (;;) {
        if (abort.load())
            return Outcome::Aborted;
        drawChoices(article, seedCounter, choices);
        // Without groups every article is the same one and none is a repeat.
        if (m_groups.isEmpty() || m_distinct.take(choices))
            return Outcome::Accepted;
        // Once every distinct article is taken, no draw can be new, so the run stops instead of
        // looping.
        if (m_distinct.allTaken())
            return Outcome::Exhausted;
        fruitlessDraws += m_groups.size();
        // After kMaxFruitlessDraws draws spent on repeats, or when no untaken article is
        // reachable, the drawn set is swapped for m_distinct.untakenFor of it, and that set is
        // taken, so the article is still accepted.
        if (fruitlessDraws >= kMaxFruitlessDraws || !newArticleReachable()) {
            choices = m_distinct.untakenFor(choices);
            m_distinct.take(choices);
            return Outcome::Accepted;
        }
    }
}

void ArticleGenerator::drawChoices(int article, int& seedCounter, QList<int>& choices) const
{
    choices.resize(m_groups.size());
    for (qsizetype g = 0; g < m_groups.size(); ++g)
        choices[g] = DrawChoice(m_tickCount(), seedCounter, article, int(m_groups[g].alternatives.size()));
}

bool ArticleGenerator::newArticleReachable()
{
    // Built on the first fruitless draw and kept for every later call.
    if (!m_reachable) {
        QList<int> alternatives;
        alternatives.reserve(m_groups.size());
        for (const Group& group : std::as_const(m_groups))
            alternatives.append(int(group.alternatives.size()));
        m_reachable = std::make_unique<ReachableArticles>(alternatives, m_distinct.readings());
    }
    return m_reachable->anyNotIn(m_distinct.taken());
}

QHash<QString, QString> ArticleGenerator::recordedWords(const QString& record, const SpinMarkers& markers)
{
    // What RecordedWordOf finds for each group, from one walk over the
    // record's lines: a group's first line wins.
    QHash<QString, QString> words;
    const QStringView text(record);
    // Lines end at CRLF, and line jumps two characters past each one; the last line runs to the
    // end of the text.
    for (qsizetype line = 0; line < text.size();) {
        qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"), line);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView content = text.sliced(line, lineEnd - line);
        line = lineEnd + 2;
        // Only a line that starts with the begin marker holds a group.
        if (!content.startsWith(markers.begin))
            continue;
        // Searched from 1 because position 0 holds the begin marker.
        const qsizetype groupEnd = content.indexOf(markers.end, 1);
        if (groupEnd < 0)
            continue;
        const QString inner = content.sliced(1, groupEnd - 1).toString();
        // A group already seen keeps the word from its first line.
        if (words.contains(inner))
            continue;
        const qsizetype equals = content.indexOf(u'=', groupEnd + 1);
        // The word is everything after the first '=' that follows the group, up to the end of the
        // line; no '=' gives an empty word.
        words.insert(inner, equals < 0 ? QString() : content.sliced(equals + 1).toString());
    }
    return words;
}

namespace {

// The pieces of one article: the text between the groups and the chosen
// alternatives, each replacement with the word it stands for.
class ChosenPieces : public ArticlePieces
{
public:
    ChosenPieces(const QList<ArticleGenerator::Group>& groups, const QString& tail, const QList<int>& choices)
        : m_groups(groups)
        , m_tail(tail)
        , m_choices(choices)
    {}

    // Pieces alternate: index 2g is the text before group g, 2g + 1 is its chosen alternative, and
    // the last index 2n is the tail. With two groups, count is 5.
    qsizetype count() const override { return 2 * m_groups.size() + 1; }
    ArticlePiece at(qsizetype index) const override
    {
        if (index == 2 * m_groups.size())
            return {m_tail, m_tail, false};
        // Both pieces of group g map to g. With m_onlyGroup still at -1, every group counts as
        // later, so reading any alternative raises the flag.
        const qsizetype g = index / 2;
        const ArticleGenerator::Group& group = m_groups[g];
        if (index % 2 == 0)
            return {group.before, group.before, false};
        // A later alternative is read as chosen, an earlier one for the word
        // it replaced, which without a recorded word is the chosen one.
        if (g != m_onlyGroup && (g > m_onlyGroup || group.word.isEmpty()))
            m_readOtherChoices = true;
        const ArticleGenerator::Alternative& alternative = group.alternatives[m_choices[g] - 1];
        const QString& original = group.word.isEmpty() ? alternative.text : group.word;
        // The third field is set for an alternative that differs from the recorded word, the same
        // test that puts it inside the markers in assemble.
        return {alternative.text, original, !alternative.original};
    }

    // Notes whether what is read depends on other choices than group g's.
    void watchChoicesOtherThan(qsizetype g)
    {
        m_onlyGroup = g;
        m_readOtherChoices = false;
    }
    bool readOtherChoices() const { return m_readOtherChoices; }

private:
    const QList<ArticleGenerator::Group>& m_groups;
    const QString& m_tail;
    const QList<int>& m_choices;
    qsizetype m_onlyGroup = -1;
    // Mutable, because the const at() records what it read.
    mutable bool m_readOtherChoices = false;
};

} // namespace

void ArticleGenerator::prepareArticlesBefore()
{
    // The article ending the text before a group mostly depends on the
    // group's own choice alone (the word behind it is the alternative's
    // first): its change for each alternative is worked out once.
    QList<int> choices(m_groups.size(), 1);
    ChosenPieces pieces(m_groups, m_tail, choices);
    m_articleBefore.resize(m_groups.size());
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        if (!m_groups[g].beforeEndsInArticle)
            continue;
        // The other groups stay at choice 1 while each alternative of group g is tried.
        for (qsizetype a = 0; a < m_groups[g].alternatives.size(); ++a) {
            choices[g] = int(a + 1);
            pieces.watchChoicesOtherThan(g);
            ArticleChange change = ArticleChangeEndingPiece(pieces, 2 * g);
            // nullopt marks a change that depends on other groups' choices, so articleChanges
            // works it out again for each article.
            m_articleBefore[g].append(pieces.readOtherChoices() ? std::nullopt
                                                                : std::optional<ArticleChange>(std::move(change)));
        }
        // Reset to 1 so that the next group is tried against the same baseline.
        choices[g] = 1;
    }
}

QList<ArticleGenerator::PieceArticle> ArticleGenerator::articleChanges(const QList<int>& choices) const
{
    QList<PieceArticle> changes;
    const ChosenPieces pieces(m_groups, m_tail, choices);
    const auto note = [&](qsizetype piece, ArticleChange change) {
        // A start below 0 means that piece needs no change.
        if (change.start >= 0)
            changes.append({piece, std::move(change)});
    };
    // Changes are noted in increasing piece order, which lets assemble consume them with a single
    // running index.
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        if (group.beforeEndsInArticle) {
            // Only groups whose text before them ends in an article have entries in
            // m_articleBefore: one per alternative, indexed by choice - 1.
            const std::optional<ArticleChange>& known = m_articleBefore[g][choices[g] - 1];
            note(2 * g, known ? *known : ArticleChangeEndingPiece(pieces, 2 * g));
        }
        if (group.alternatives[choices[g] - 1].endsInArticle)
            note(2 * g + 1, ArticleChangeEndingPiece(pieces, 2 * g + 1));
    }
    return changes;
}

ArticleGenerator::Article ArticleGenerator::assemble(const QList<int>& choices) const
{
    const QList<PieceArticle> changes = articleChanges(choices);
    qsizetype nextChange = 0;
    Article article;
    // A piece as it is, or with its article changed; the change stays
    // outside the markers of the text between groups, so it is neither
    // coloured nor counted.
    const auto append = [&](qsizetype piece, const QString& text) {
        // The next change applies only when it belongs to this piece. For the text "xx a yy" with
        // start 3, length 1 and article "an", the result is "xx an yy".
        if (nextChange < changes.size() && changes[nextChange].piece == piece) {
            const ArticleChange& change = changes[nextChange++].change;
            article.text += QStringView(text).first(change.start);
            article.text += change.article;
            article.text += QStringView(text).sliced(change.start + change.length);
        } else {
            article.text += text;
        }
    };
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        const Alternative& alternative = group.alternatives[choices[g] - 1];
        append(2 * g, group.before);
        if (alternative.original) {
            // An original alternative is appended bare; any other goes inside the markers, so its
            // text, article change included, is coloured and counted.
            append(2 * g + 1, alternative.text);
        } else {
            article.text += m_markers.begin;
            append(2 * g + 1, alternative.text);
            article.text += m_markers.end;
        }
    }
    article.text += m_tail;
    article.changedGroups = static_cast<int>(article.text.count(m_markers.begin));
    return article;
}
