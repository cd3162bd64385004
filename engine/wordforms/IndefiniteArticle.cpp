#include "engine/wordforms/IndefiniteArticle.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <utility>

namespace {

enum class Sound {
    Vowel,
    Consonant,
    Unsure
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0);
}

// The end of a line or paragraph, as the editors read plain text (with
// the frame marks, which also end a paragraph there).
bool isLineEnd(QChar c)
{
    switch (c.unicode()) {
    case u'\r':
    case u'\n':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case 0xFDD0: // beginning of a frame
    case 0xFDD1: // end of a frame
        return true;
    default:
        return false;
    }
}

// A blank that keeps the words on one line.
bool isLineBlank(QChar c)
{
    return c == u'\t' || (c.isSpace() && !isLineEnd(c));
}

bool isOpeningMark(QChar c)
{
    return c == u'"' || c == u'\'' || c == u'(' || c == u'[' || c == QChar(0x201C) || c == QChar(0x2018);
}

bool isClosingMark(QChar c)
{
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == QChar(0x201D) || c == QChar(0x2019);
}

bool isSentenceEnd(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == QChar(0x2026);
}

// Words after which a small "a" names a letter rather than being an
// article ("the letter a", "blood type a", "part a"). Some are verbs too
// ("plan a trip"); there the text's article stays, as wherever it is not
// sure.
bool namesLetters(QStringView word)
{
    static const QStringView kWords[] = {
        u"annex",   u"appendix", u"category", u"chapter",   u"class",   u"clause", u"column", u"division",
        u"exhibit", u"gate",     u"grade",    u"hepatitis", u"item",    u"letter", u"option", u"paragraph",
        u"part",    u"phase",    u"plan",     u"platform",  u"section", u"sector", u"series", u"tier",
        u"type",    u"variant",  u"version",  u"vitamin",   u"volume",  u"wing",   u"zone",
    };
    if (word.size() < 4 || word.size() > 9)
        return false; // shorter or longer than any of them: most words
    for (QStringView known : kWords) {
        if (word.size() == known.size() && word.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
    while (from < text.size() &&
           (isBlank(text[from]) || text[from] == u'"' || text[from] == u'(' || text[from] == QChar(0x201C)))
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

qsizetype IndefiniteArticleEndingPiece(QStringView piece)
{
    qsizetype end = piece.size();
    while (end > 0 && isLineBlank(piece[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && end - start < 2 && piece[start - 1].isLetter())
        --start;
    if (start > 0 && isWordChar(piece[start - 1]))
        return -1;
    return isArticle(piece.sliced(start, end - start)) ? start : -1;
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

namespace {

// Whether the rest of a line, from the word behind the article that starts
// it, reads as a title: no sentence end at its end, and every word of four
// letters or more begins with a capital. A line longer than the text read
// behind an article is taken for prose.
bool isTitleLine(QStringView line, bool wholeText)
{
    qsizetype end = 0;
    while (end < line.size() && !isLineEnd(line[end]))
        ++end;
    if (end == line.size() && !wholeText)
        return false;
    line = line.first(end);
    while (!line.isEmpty() && (isLineBlank(line.back()) || isClosingMark(line.back())))
        line.chop(1);
    if (line.isEmpty() || isSentenceEnd(line.back()))
        return false;
    for (qsizetype i = 0; i < line.size();) {
        if (!line[i].isLetter()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < line.size() && line[j].isLetter())
            ++j;
        if (j - i >= 4 && !line[i].isUpper())
            return false;
        i = j;
    }
    return true;
}

// Whether the "a"/"an" `article`, with `before` in front of it and the word
// `next` behind it on its line, is an article there.
bool isArticleHere(QStringView before, QStringView article, QStringView next, bool wholeText)
{
    qsizetype p = before.size();
    if (p > 0 && isWordChar(before[p - 1]))
        return false; // the end of a longer word
    while (p > 0 && isOpeningMark(before[p - 1]))
        --p;
    while (p > 0 && isLineBlank(before[p - 1]))
        --p;
    const bool lineStart = p == 0 || isLineEnd(before[p - 1]);
    qsizetype q = p;
    while (q > 0 && isClosingMark(before[q - 1]))
        --q;
    const bool sentenceStart = lineStart || (q > 0 && isSentenceEnd(before[q - 1]));
    if (article[0].isUpper()) {
        // A capital inside a sentence names a letter ("vitamin A", "Plan
        // A"); at a title's start before a capital it may too ("A Team").
        if (!sentenceStart)
            return false;
        return !(lineStart && !next.isEmpty() && next[0].isUpper() && isTitleLine(next, wholeText));
    }
    if (sentenceStart || !before[p - 1].isLetter())
        return true;
    qsizetype wordStart = p;
    while (wordStart > 0 && before[wordStart - 1].isLetter())
        --wordStart;
    return !namesLetters(before.sliced(wordStart, p - wordStart));
}

} // namespace

QString IndefiniteArticleInPlace(QStringView before, QStringView article, QStringView after)
{
    if (!isArticle(article))
        return article.toString();
    before = before.last(std::min(before.size(), kArticleContextBefore));
    const bool wholeText = after.size() <= kArticleContextAfter;
    after = after.first(std::min(after.size(), kArticleContextAfter));
    qsizetype next = 0;
    while (next < after.size() && isLineBlank(after[next]))
        ++next;
    // Joined to what follows, nothing behind it, or its word on another line.
    if (next == 0 || next == after.size() || isLineEnd(after[next]))
        return article.toString();
    if (!isArticleHere(before, article, after.sliced(next), wholeText))
        return article.toString();
    return AgreeIndefiniteArticle(article, after.sliced(next));
}

namespace {

bool holdsLineEnd(QStringView text)
{
    for (const QChar c : text) {
        if (isLineEnd(c))
            return true;
    }
    return false;
}

// The first character that is no blank of a line, or -1.
qsizetype firstNonBlank(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBlank(text[i]))
            return i;
    }
    return -1;
}

// Whether `after`, the text behind an article, holds the whole of the word
// that follows it (or the line end that comes first).
bool holdsNextWord(QStringView after)
{
    qsizetype i = firstNonBlank(after);
    if (i < 0)
        return false;
    if (isLineEnd(after[i]))
        return true;
    while (i < after.size() && (isOpeningMark(after[i]) || isLineBlank(after[i])))
        ++i;
    while (i < after.size() && isWordChar(after[i]))
        ++i;
    return i < after.size();
}

// Whether `before`, the text in front of an article, holds all that tells
// whether it is one: the line's start, or the punctuation or whole word in
// front of it.
bool holdsWhatIsInFront(QStringView before)
{
    qsizetype p = before.size();
    while (p > 0 && (isOpeningMark(before[p - 1]) || isLineBlank(before[p - 1])))
        --p;
    while (p > 0 && isClosingMark(before[p - 1]))
        --p;
    if (p == 0)
        return false;
    if (!before[p - 1].isLetter())
        return true;
    while (p > 0 && before[p - 1].isLetter())
        --p;
    return p > 0;
}

} // namespace

ArticleChange ArticleChangeEndingPiece(const ArticlePieces& pieces, qsizetype index)
{
    const ArticlePiece piece = pieces.at(index);
    const qsizetype start = IndefiniteArticleEndingPiece(piece.text);
    if (start < 0)
        return {};
    qsizetype end = start;
    while (end < piece.text.size() && piece.text[end].isLetter())
        ++end;
    // The piece of the next word, or one on the way to it, must be a
    // replacement.
    bool replaced = piece.replaced;
    for (qsizetype n = index + 1; !replaced && n < pieces.count(); ++n) {
        const ArticlePiece behind = pieces.at(n);
        replaced = behind.replaced;
        if (firstNonBlank(behind.text) >= 0)
            break;
    }
    if (!replaced)
        return {};
    // Behind it: the whole word; before a capital a capital article may begin
    // a title, which the rest of the line tells. (Joined on the stack: this
    // runs for every article of a run.)
    QVarLengthArray<QChar, 256> after;
    const auto appendAfter = [&after](QStringView text) { after.append(text.data(), text.size()); };
    const auto afterText = [&after] { return QStringView(after.constData(), after.size()); };
    appendAfter(piece.text.sliced(end));
    qsizetype next = index + 1;
    while (next < pieces.count() && !holdsNextWord(afterText()))
        appendAfter(pieces.at(next++).text);
    const qsizetype word = firstNonBlank(afterText());
    if (piece.text[start].isUpper() && word >= 0 && after[word].isUpper()) {
        bool lineEnd = holdsLineEnd(afterText());
        while (next < pieces.count() && after.size() <= kArticleContextAfter && !lineEnd) {
            const QStringView behind = pieces.at(next++).text;
            appendAfter(behind);
            lineEnd = holdsLineEnd(behind);
        }
    }
    // In front: the piece's own text, then what the article had there.
    QVarLengthArray<QChar, 128> before;
    const auto beforeText = [&before] { return QStringView(before.constData(), before.size()); };
    const auto prependBefore = [&before](QStringView text) {
        const qsizetype had = before.size();
        before.resize(had + text.size());
        std::move_backward(before.begin(), before.begin() + had, before.end());
        std::copy(text.begin(), text.end(), before.begin());
    };
    before.append(piece.text.data(), start);
    for (qsizetype p = index - 1; p >= 0 && before.size() < kArticleContextBefore && !holdsWhatIsInFront(beforeText());
         --p)
        prependBefore(pieces.at(p).original);
    const QStringView article = piece.text.sliced(start, end - start);
    QString agreed = IndefiniteArticleInPlace(beforeText(), article, afterText());
    if (agreed == article)
        return {};
    return {start, end - start, std::move(agreed)};
}

ReplacementArticles ArticleChangesAroundReplacement(QStringView before, QStringView replacement, QStringView after,
                                                    const std::function<QString(const QString& word)>& originalOf)
{
    // The word in front of an article that ends `before` is a piece of its
    // own, with what it once was: that tells whether the article names a
    // letter ("vitamin a").
    ArticlePieceList list;
    QString original;
    qsizetype wordStart = 0;
    qsizetype wordEnd = 0;
    const qsizetype article = IndefiniteArticleEndingPiece(before);
    if (article > 0) {
        wordEnd = article;
        while (wordEnd > 0 && (isLineBlank(before[wordEnd - 1]) || isOpeningMark(before[wordEnd - 1])))
            --wordEnd;
        wordStart = wordEnd;
        while (wordStart > 0 && before[wordStart - 1].isLetter())
            --wordStart;
        const QString word = before.sliced(wordStart, wordEnd - wordStart).toString();
        original = word.isEmpty() ? word : originalOf(word);
    }
    const QStringView head = before.first(wordStart);
    const QStringView word = before.sliced(wordStart, wordEnd - wordStart);
    const QStringView rest = before.sliced(wordEnd);
    list.pieces = {{head, head, false},
                   {word, original, original != word},
                   {rest, rest, false},
                   {replacement, replacement, true},
                   {after, after, false}};
    ReplacementArticles changes;
    changes.before = ArticleChangeEndingPiece(list, 2);
    if (changes.before.start >= 0)
        changes.before.start += wordEnd;
    changes.replacement = ArticleChangeEndingPiece(list, 3);
    return changes;
}
