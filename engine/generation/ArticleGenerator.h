#pragma once

#include "engine/generation/ArticleGeneration.h"
#include "engine/generation/DistinctArticles.h"
#include "engine/generation/ReachableArticles.h"
#include "engine/wordforms/IndefiniteArticle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Generates the articles of one run from its spin text: one random
// alternative per group, an alternative equal to the replaced word written
// bare, any other kept between the group markers (for colouring), and no
// two articles that read alike. An "a"/"an" that ends a piece of the
// article (the text between groups or an alternative) agrees with the word
// behind it where a replacement stands between them.
class ArticleGenerator
{
public:
    using TickSource = std::function<quint32()>;

    enum class Outcome {
        Accepted,  // out holds a new article
        Aborted,   // the abort flag was set before a draw
        Malformed, // a group begin marker has no end marker behind it
        Exhausted, // every different article is taken
    };

    struct Alternative
    {
        QString text;
        bool original = false;      // equals the word the group replaced
        bool endsInArticle = false; // an "a"/"an" ends it
    };
    struct Group
    {
        QString before; // spin text between the previous group and this one
        bool beforeEndsInArticle = false;
        QString word; // the word the group replaced, as the record has it
        QList<Alternative> alternatives;
    };

    // An article of an article that changes to agree with the word behind
    // it: in piece 2g the text before group g, in 2g + 1 the alternative
    // chosen for it (the text behind the last group ends no article).
    struct PieceArticle
    {
        qsizetype piece = 0;
        ArticleChange change;
    };

    struct Article
    {
        QString text;          // group markers left around changed words
        int changedGroups = 0; // group begin markers in text
    };

    // Reseeding before each group lets the draws reach far fewer articles
    // than the groups allow (and a clock that runs back, none new at all).
    // So a request whose draws give only repeats takes an article that no
    // draw gave once no new one is reachable, or after this many group
    // draws in a row.
    static constexpr qint64 kMaxFruitlessDraws = qint64(1) << 12;

    ArticleGenerator(const QString& spinText, const QString& record, SpinMarkers markers, TickSource tickCount);

    // Draws article number `article` until it reads differently from every
    // article accepted so far (see kMaxFruitlessDraws); checks abort before
    // each draw. Gives every different article before Exhausted.
    Outcome generate(int article, int& seedCounter, const std::atomic<bool>& abort, Article& out);
    // The same draws, giving the accepted article's choices (from 1, one per
    // group) instead of its text.
    Outcome draw(int article, int& seedCounter, const std::atomic<bool>& abort, QList<int>& choices);
    // The text of the article with these choices.
    Article assemble(const QList<int>& choices) const;
    // The articles that change in the article with these choices, in the
    // order of their pieces; what assemble() writes.
    QList<PieceArticle> articleChanges(const QList<int>& choices) const;

    int groupCount() const { return static_cast<int>(m_groups.size()); }
    bool isMalformed() const { return m_malformed; }
    // The spin text's groups in order, and the text behind the last one.
    const QList<Group>& groups() const { return m_groups; }
    const QString& tail() const { return m_tail; }
    const SpinMarkers& markers() const { return m_markers; }

private:
    void drawChoices(int article, int& seedCounter, QList<int>& choices) const;
    void prepareArticlesBefore();
    bool newArticleReachable();

    // The words the record gives for the groups, by their inner text.
    static QHash<QString, QString> recordedWords(const QString& record, const SpinMarkers& markers);

    SpinMarkers m_markers;
    TickSource m_tickCount;
    QList<Group> m_groups;
    QString m_tail; // spin text behind the last group
    bool m_malformed = false;
    // By group and alternative: the change of the article ending the text
    // before the group when that alternative alone decides it.
    QList<QList<std::optional<ArticleChange>>> m_articleBefore;
    DistinctArticles m_distinct;                    // the accepted articles among all different ones
    std::unique_ptr<ReachableArticles> m_reachable; // made at the first repeat
};
