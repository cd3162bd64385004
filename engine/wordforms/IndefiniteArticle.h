#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// "a" and "an" before a word that takes the place of another: the article
// follows the first sound of the new word ("an hour", "a university", "a
// one-off", "an x-ray"). Where the sound cannot be told from the spelling
// (numbers, letters read one by one, "herb"), the text's article stays.
//
// Only an "a" that is an article where it stands changes: a capital "A" or
// "An" only at the start of a sentence (not "vitamin A", "Plan A", "grade A
// eggs", nor at the start of a title before a capital: "A Team"), a small
// "a" not after a word that names letters ("the letter a", "type a"), and
// never with a line or paragraph end between it and the word it belongs to.

// The start of the indefinite article ("a"/"an", any capitalisation) that
// ends `piece` as a whole word, followed by nothing but blanks of its line
// (none at all, too: they may stand in the piece behind); -1 if none.
qsizetype IndefiniteArticleEndingPiece(QStringView piece);
// The article to write before `next` in place of `article`: "a" or "an" by
// next's first sound, with article's capitalisation; `article` itself where
// the sound is not sure.
QString AgreeIndefiniteArticle(QStringView article, QStringView next);

// How much of the text around an article IndefiniteArticleInPlace reads:
// callers pass at least this much in front of it (or up to a line end) and
// more than this much behind it, or all there is.
constexpr qsizetype kArticleContextBefore = 64;
constexpr qsizetype kArticleContextAfter = 160;

// The spelling of `article` between `before` (the text in front of it) and
// `after` (the text behind it): agreed with the word that follows it on its
// line where it is an article there, as written otherwise.
QString IndefiniteArticleInPlace(QStringView before, QStringView article, QStringView after);

// Where an article must change: its place in a text and its new spelling.
struct ArticleChange
{
    qsizetype start = -1; // -1: nothing to change
    qsizetype length = 0;
    QString article;

    bool operator==(const ArticleChange&) const = default;
};

// A piece of an article whose words are replaced one by one: the text
// between replaced words, or one replaced word as it stands now.
struct ArticlePiece
{
    QStringView text;
    QStringView original; // what the article had in its place
    bool replaced = false;
};

// The pieces of one article in order, as their owner holds them.
class ArticlePieces
{
public:
    virtual ~ArticlePieces() = default;
    virtual qsizetype count() const = 0;
    virtual ArticlePiece at(qsizetype index) const = 0;
};

// The change, within piece `index`, that makes the "a"/"an" ending it agree
// with the word that follows in the pieces (its own or the next ones'),
// where that piece or one up to that word is replaced: the articles around
// words that stay as they were stay too. Whether it is an article there is
// told from the text the article had in front of it. start -1 when nothing
// changes.
ArticleChange ArticleChangeEndingPiece(const ArticlePieces& pieces, qsizetype index);

// Pieces held in a list.
class ArticlePieceList : public ArticlePieces
{
public:
    QList<ArticlePiece> pieces;

    qsizetype count() const override { return pieces.size(); }
    ArticlePiece at(qsizetype index) const override { return pieces[index]; }
};

// The articles around one replacement in a text: an "a"/"an" ending
// `before` (the text in front of it) follows the replacement, one ending
// the replacement follows `after` (the text behind it), as
// ArticleChangeEndingPiece tells for these pieces. `originalOf` gives the
// word that a word in front stands for (itself when it replaced none).
struct ReplacementArticles
{
    ArticleChange before;      // within before
    ArticleChange replacement; // within replacement
};
ReplacementArticles ArticleChangesAroundReplacement(QStringView before, QStringView replacement, QStringView after,
                                                    const std::function<QString(const QString& word)>& originalOf);
