#include "engine/wordforms/IndefiniteArticle.h"

#include <array>

namespace {

enum class Sound { Vowel, Consonant, Unsure };

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0);
}

// Letters, digits and the marks inside words ("don't", "one-off").
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'-' || c == QChar(0x2019);
}

bool isArticle(QStringView word)
{
    return word.compare(u"a", Qt::CaseInsensitive) == 0 || word.compare(u"an", Qt::CaseInsensitive) == 0;
}

bool startsWithAny(QStringView word, std::initializer_list<QStringView> prefixes)
{
    for (QStringView prefix : prefixes) {
        if (word.startsWith(prefix))
            return true;
    }
    return false;
}

bool isVowelLetter(QChar c)
{
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

// The sound of a word that begins with "u": "you" before one consonant and
// a vowel ("usual", "utility", "uranium"), and in "uni" ("unit",
// "university") but not where "un" is a prefix ("unimportant",
// "unusual", "unaware"); a plain vowel otherwise ("under", "ugly", "urge").
Sound soundOfU(QStringView w)
{
    if (w.size() < 3)
        return Sound::Unsure;
    if (w.startsWith(u"un")) {
        if (w.startsWith(u"unanim"))
            return Sound::Consonant;
        if (w.startsWith(u"uni"))
            return startsWithAny(w, {u"unim", u"unin", u"unid"}) ? Sound::Vowel : Sound::Consonant;
        return Sound::Vowel;
    }
    return !isVowelLetter(w[1]) && w[1] != u'y' && isVowelLetter(w[2]) ? Sound::Consonant : Sound::Vowel;
}

// The first sound of a lower-case word.
Sound soundOf(QStringView w)
{
    // A silent "h".
    if (startsWithAny(w, {u"hour", u"honest", u"honor", u"honour", u"heir"}))
        return Sound::Vowel;
    // Said either way.
    if (startsWithAny(w, {u"herb", u"homage"}))
        return Sound::Unsure;
    if (w == u"one" || w == u"once" || startsWithAny(w, {u"one-", u"once-", u"oneoff", u"onetime"}))
        return Sound::Consonant;
    if (startsWithAny(w, {u"eu", u"ewe", u"ouija"}))
        return Sound::Consonant;
    const QChar first = w[0];
    // A letter said by its name ("an x-ray", "an f-stop", "a u-turn").
    if (w.size() > 1 && w[1] == u'-')
        return QStringView(u"aefhilmnorsx").contains(first) ? Sound::Vowel : Sound::Consonant;
    if (first == u'x')
        return Sound::Unsure;
    if (first == u'u')
        return soundOfU(w);
    if (isVowelLetter(first))
        return Sound::Vowel;
    if (first >= u'a' && first <= u'z')
        return Sound::Consonant;
    return Sound::Unsure;
}

// The first sound of `text`'s first word.
Sound firstSound(QStringView text)
{
    qsizetype from = 0;
    while (from < text.size() && (isBlank(text[from]) || text[from] == u'"' || text[from] == u'(' ||
                                  text[from] == QChar(0x201C)))
        ++from;
    qsizetype to = from;
    while (to < text.size() && isWordChar(text[to]))
        ++to;
    const QStringView word = text.sliced(from, to - from);
    if (word.isEmpty() || !word[0].isLetter())
        return Sound::Unsure; // numbers are read out in words the spelling does not show
    qsizetype letters = 0;
    bool allUpper = true;
    for (const QChar c : word) {
        if (c.isLetter()) {
            ++letters;
            allUpper = allUpper && c.isUpper();
        }
    }
    // A single letter or a run of capitals may be read letter by letter
    // ("an M", "an FBI agent", but "a NATO").
    if (letters < 2 || allUpper)
        return Sound::Unsure;
    return soundOf(word.toString().toLower());
}

} // namespace

qsizetype TrailingIndefiniteArticle(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    if (end == text.size())
        return -1; // the article must be followed by a blank
    qsizetype start = end;
    while (start > 0 && end - start < 2 && text[start - 1].isLetter())
        --start;
    if (start > 0 && isWordChar(text[start - 1]))
        return -1;
    return isArticle(text.sliced(start, end - start)) ? start : -1;
}

QString AgreeIndefiniteArticle(QStringView article, QStringView next)
{
    if (!isArticle(article))
        return article.toString();
    const Sound sound = firstSound(next);
    if (sound == Sound::Unsure)
        return article.toString();
    const bool upper = article[0].isUpper();
    const bool allUpper = upper && (article.size() == 2 ? article[1].isUpper() : false);
    if (sound == Sound::Consonant)
        return upper ? QStringLiteral("A") : QStringLiteral("a");
    if (allUpper)
        return QStringLiteral("AN");
    return upper ? QStringLiteral("An") : QStringLiteral("an");
}

ArticleChange ArticleChangeBefore(QStringView before, QStringView replacement)
{
    ArticleChange change;
    const qsizetype start = TrailingIndefiniteArticle(before);
    if (start < 0)
        return change;
    qsizetype end = start;
    while (end < before.size() && before[end].isLetter())
        ++end;
    const QStringView article = before.sliced(start, end - start);
    const QString agreed = AgreeIndefiniteArticle(article, replacement);
    if (agreed == article)
        return change;
    change.start = start;
    change.length = end - start;
    change.article = agreed;
    return change;
}
