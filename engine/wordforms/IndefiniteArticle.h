#pragma once

#include <QString>
#include <QStringView>

// "a" and "an" before a word that takes the place of another: the article
// follows the first sound of the new word ("an hour", "a university", "a
// one-off", "an x-ray"). Where the sound cannot be told from the spelling
// (numbers, letters read one by one, "herb"), the text's article stays.

// The start of the indefinite article ("a"/"an", any capitalisation) that
// ends `text`, followed only by blanks; -1 if none.
qsizetype TrailingIndefiniteArticle(QStringView text);
// The article to write before `next` in place of `article`: "a" or "an" by
// next's first sound, with article's capitalisation; `article` itself where
// the sound is not sure.
QString AgreeIndefiniteArticle(QStringView article, QStringView next);

// Where an article before a replacement must change: the article's place
// in the text before the replacement and its new spelling.
struct ArticleChange
{
    qsizetype start = -1; // -1: nothing to change
    qsizetype length = 0;
    QString article;

    bool operator==(const ArticleChange&) const = default;
};

// The change that makes the article ending `before` (followed only by
// blanks) agree with `replacement`; start -1 when there is none or it
// already agrees.
ArticleChange ArticleChangeBefore(QStringView before, QStringView replacement);
