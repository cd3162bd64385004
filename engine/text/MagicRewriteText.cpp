#include "engine/text/MagicRewriteText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace {

constexpr qsizetype kTailLength = 100;
const QString kEllipsis = QStringLiteral("...");

// The marker forms a translation may leave, longest first: the first one
// found in the tail is the one removed.
const QString kMarkerForms[] = {
    QString::fromUtf16(kMagicEndMarker), QStringLiteral("(..<<<<>>>>..)"), QStringLiteral("..<<<<>>>>.."),
    QStringLiteral(".<<<<>>>>."),        QStringLiteral("<<<<>>>>"),       QStringLiteral("<<<>>>"),
};

QStringView Tail(const QString& text)
{
    return QStringView(text).right(kTailLength);
}

} // namespace

bool IsTranslationComplete(const QString& result)
{
    return Tail(result).contains(u"<<>>");
}

QString StripTrailingEllipsis(const QString& text)
{
    return text.endsWith(kEllipsis) ? text.chopped(kEllipsis.size()) : text;
}

QString PrepareMagicSource(const QString& article)
{
    QString text = article;
    while (text.size() > kEllipsis.size() && text.endsWith(kEllipsis))
        text.chop(kEllipsis.size());
    return text + QString::fromUtf16(kMagicEndMarker);
}

QString RemoveEndMarker(const QString& finalText)
{
    const qsizetype frontLength = qMax<qsizetype>(0, finalText.size() - kTailLength);
    const QString front = finalText.left(frontLength);
    QString tail = finalText.mid(frontLength);
    for (const QString& form : kMarkerForms) {
        if (tail.contains(form)) {
            tail.remove(form);
            break;
        }
    }
    return StripTrailingEllipsis(front + tail);
}

MagicChain ChooseMagicChain(qsizetype articleLength)
{
    if (articleLength < 1500)
        return {QStringLiteral("es"), QStringLiteral("de"), QStringLiteral("en")};
    return {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("de")};
}

bool IsBrowserVersionTooOld(const QString& version)
{
    return version.startsWith(QLatin1Char('6'));
}

std::optional<MissingLanguagePair> MissingPairOfPageFailure(const QString& failure)
{
    static const QRegularExpression kNoRoute(QStringLiteral("\\bno route from ([A-Za-z-]+) to ([A-Za-z-]+)"));
    const QRegularExpressionMatch match = kNoRoute.match(failure);
    if (!match.hasMatch())
        return std::nullopt;
    return MissingLanguagePair{match.captured(1), match.captured(2)};
}

namespace {

// ---- The finished text's repair ---------------------------------------

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0);
}

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool IsOpeningMark(QChar c)
{
    return c == u'(' || c == u'[' || c == u'{' || c == u'\u201C' || c == u'\u2018' || c == u'\u00AB' || c == u'\u201E';
}

bool IsClosingMark(QChar c)
{
    return c == u')' || c == u']' || c == u'}' || c == u'"' || c == u'\'' || c == u'\u201D' || c == u'\u2019' ||
        c == u'\u00BB';
}

// The lines of a text, each without its line break ("\n", "\r\n" or "\r").
QStringList LinesOf(const QString& text)
{
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
    return text.split(kBreak);
}

QString LeadingBlanks(const QString& line)
{
    qsizetype end = 0;
    while (end < line.size() && IsBlank(line[end]))
        ++end;
    return line.left(end);
}

// A marked word: the service's marks at a word's start and the word, whose
// parts may be joined by an apostrophe, a hyphen or a dot ("73.º").
const QRegularExpression& MarkedWordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}*#@])([*#@]+)([\\p{L}\\p{N}][\\p{L}\\p{M}\\p{N}]*(?:['\u2019.\\-][\\p{L}"
                       "\\p{M}\\p{N}]+)*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The words of a text, marked or not, as MarkedWordPattern's second part.
QSet<QString> TokensOf(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "(?<![\\p{L}\\p{N}\\p{M}])[\\p{L}\\p{N}][\\p{L}\\p{M}\\p{N}]*(?:['\u2019.\\-][\\p{L}\\p{M}\\p{N}]+)*"),
        QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> tokens;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();)
        tokens.insert(it.next().captured());
    return tokens;
}

bool HoldsLetter(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

QString LeadingDigits(QStringView word)
{
    qsizetype end = 0;
    while (end < word.size() && word[end].isDigit())
        ++end;
    return word.left(end).toString();
}

// The article's words of a number with letters ("73rd"), by their number;
// the first one where the article has several.
QHash<QString, QString> NumberWordsOf(const QSet<QString>& articleTokens, const QString& article)
{
    QHash<QString, QString> words;
    static const QRegularExpression pattern(QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}])\\d+[\\p{L}\\p{M}]+(?![\\p{N}])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(article); it.hasNext();) {
        const QString word = it.next().captured();
        if (articleTokens.contains(word) && !words.contains(LeadingDigits(word)))
            words.insert(LeadingDigits(word), word);
    }
    return words;
}

// A word of the service led by digits, its mark removed: the part before a
// hyphen becomes the article's word of its number where the article has one.
QString ArticleNumberWord(const QString& word, const QHash<QString, QString>& articleNumbers)
{
    const qsizetype hyphen = word.indexOf(u'-');
    const QString numberWord = hyphen < 0 ? word : word.left(hyphen);
    if (!HoldsLetter(numberWord))
        return word;
    const auto found = articleNumbers.constFind(LeadingDigits(numberWord));
    if (found == articleNumbers.constEnd())
        return word;
    return *found + (hyphen < 0 ? QString() : word.mid(hyphen));
}

// Whether the quote at position at of line opens a quotation: by the
// characters beside it, else (blanks or letters on both sides) by the count
// of quotes in front of it in the line.
bool IsOpeningQuote(const QString& line, qsizetype at)
{
    const bool blankBefore = at == 0 || IsBlank(line[at - 1]) || IsOpeningMark(line[at - 1]);
    const bool blankAfter = at + 1 >= line.size() || IsBlank(line[at + 1]);
    if (blankBefore != blankAfter)
        return blankBefore;
    return QStringView(line).left(at).count(u'"') % 2 == 0;
}

// One line's blanks, without its leading ones.
QString NormalizeLineBlanks(const QString& line)
{
    QString out;
    out.reserve(line.size());
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    while (i < line.size()) {
        const QChar c = line[i];
        if (!IsBlank(c)) {
            out += c;
            const bool opens = IsOpeningMark(c) || (c == u'"' && IsOpeningQuote(line, i));
            ++i;
            if (opens) {
                while (i < line.size() && IsBlank(line[i]))
                    ++i;
            }
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && IsBlank(line[end]))
            ++end;
        if (end < line.size())
            out += end - i == 1 ? c : QChar(u' ');
        i = end;
    }
    return out;
}

bool IsAbbreviation(const QString& word)
{
    static const QSet<QString> kAbbreviations = {
        QStringLiteral("mr"),  QStringLiteral("mrs"), QStringLiteral("ms"),     QStringLiteral("dr"),
        QStringLiteral("st"),  QStringLiteral("jr"),  QStringLiteral("sr"),     QStringLiteral("prof"),
        QStringLiteral("mt"),  QStringLiteral("vs"),  QStringLiteral("etc"),    QStringLiteral("cf"),
        QStringLiteral("fig"), QStringLiteral("vol"), QStringLiteral("approx"), QStringLiteral("inc"),
        QStringLiteral("ltd"), QStringLiteral("co"),
    };
    return word.size() == 1 || word.contains(u'.') || kAbbreviations.contains(word.toLower());
}

// Whether the "." at position at ends an initial or an abbreviation: the
// letters and dots in front of it are one letter, hold a dot ("e.g") or are
// a known abbreviation.
bool EndsAbbreviation(const QString& text, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && (text[start - 1].isLetter() || text[start - 1] == u'.'))
        --start;
    if (start > 0 && IsWordCharacter(text[start - 1]))
        return false; // "1675." or "Bx2." ends a sentence
    const QString word = text.mid(start, at - start);
    return !word.isEmpty() && IsAbbreviation(word);
}

// How sure a sentence start must be: Certain for a capital to be raised,
// Possible for one to be kept (after an abbreviation, an initial or a
// terminator in quotes a new sentence may start).
enum class Starts {
    Certain,
    Possible
};

// Where the sentence that follows the terminator at position at starts, or
// -1 when none does there.
qsizetype StartAfterTerminator(const QString& text, qsizetype at, qsizetype lineEnd, Starts starts)
{
    const QChar terminator = text[at];
    const bool certain = starts == Starts::Certain;
    if (certain && terminator == u'.') {
        const bool ellipsis = (at > 0 && text[at - 1] == u'.') || (at + 1 < lineEnd && text[at + 1] == u'.');
        if (ellipsis || EndsAbbreviation(text, at))
            return -1;
    }
    qsizetype i = at + 1;
    if (terminator == u'.' || !certain) {
        while (i < lineEnd && (IsClosingMark(text[i]) || text[i] == u'.'))
            ++i;
    }
    if (i >= lineEnd || !IsBlank(text[i]))
        return -1;
    while (i < lineEnd && IsBlank(text[i]))
        ++i;
    while (i < lineEnd && (IsOpeningMark(text[i]) || text[i] == u'"' || text[i] == u'\''))
        ++i;
    return i < lineEnd && text[i].isLetter() ? i : -1;
}

bool IsSentenceTerminator(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

QList<qsizetype> StartsOf(const QString& text, Starts starts)
{
    QList<qsizetype> found;
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != u'\n' && text[lineEnd] != u'\r')
            ++lineEnd;
        qsizetype first = lineStart;
        while (first < lineEnd &&
               (IsBlank(text[first]) || IsOpeningMark(text[first]) || text[first] == u'"' || text[first] == u'\'' ||
                text[first] == u'-' || text[first] == u'\u2014'))
            ++first;
        if (first < lineEnd && text[first].isLetter())
            found.append(first);
        for (qsizetype i = first; i < lineEnd; ++i) {
            if (text[i] == u'\u2026' && starts == Starts::Certain)
                continue; // an ellipsis
            if (!IsSentenceTerminator(text[i]))
                continue;
            const qsizetype start = StartAfterTerminator(text, i, lineEnd, starts);
            if (start >= 0)
                found.append(start);
        }
        lineStart = lineEnd + 1;
    }
    return found;
}

QSet<qsizetype> StartSet(const QString& text, Starts starts)
{
    const QList<qsizetype> list = StartsOf(text, starts);
    return QSet<qsizetype>(list.begin(), list.end());
}

// The words of a text for its capitals: runs of letters, with an apostrophe
// inside ("Don't"), not part of a longer run of letters and digits.
const QRegularExpression& CapitalWordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}])\\p{L}[\\p{L}\\p{M}]*(?:['\u2019]\\p{L}[\\p{L}\\p{M}]*)*(?![\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool IsLowerCaseWord(QStringView word)
{
    return std::none_of(word.begin(), word.end(), [](QChar c) { return c.isUpper() || c.isTitleCase(); });
}

// "Will", "Don't": a capital, then two or more characters none of which is one.
bool IsCapitalisedWord(QStringView word)
{
    return word.size() >= 2 && word.front().isUpper() && IsLowerCaseWord(word.mid(1));
}

// The article's words in lower case, and those it capitalises inside a
// sentence.
struct ArticleCapitals
{
    QSet<QString> lowerCase;
    QSet<QString> capitalisedInside;
};

ArticleCapitals CapitalsOf(const QString& article)
{
    ArticleCapitals capitals;
    const QSet<qsizetype> starts = StartSet(article, Starts::Possible);
    for (QRegularExpressionMatchIterator it = CapitalWordPattern().globalMatch(article); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString word = match.captured();
        if (IsLowerCaseWord(word))
            capitals.lowerCase.insert(word);
        else if (!starts.contains(match.capturedStart()))
            capitals.capitalisedInside.insert(word.toLower());
    }
    return capitals;
}

} // namespace

QString RemoveServiceMarks(const QString& text, const QString& article)
{
    QSet<QString> articleMarked;
    for (QRegularExpressionMatchIterator it = MarkedWordPattern().globalMatch(article); it.hasNext();)
        articleMarked.insert(it.next().captured());
    const QSet<QString> articleTokens = TokensOf(article);
    const QHash<QString, QString> articleNumbers = NumberWordsOf(articleTokens, article);

    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = MarkedWordPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString word = match.captured(2);
        out += QStringView(text).mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        const bool bareNumberOfItsOwn = !word.front().isLetter() && !HoldsLetter(word) && !articleTokens.contains(word);
        if (articleMarked.contains(match.captured()) || bareNumberOfItsOwn)
            out += match.captured();
        else if (word.front().isLetter())
            out += word;
        else
            out += ArticleNumberWord(word, articleNumbers);
    }
    return out + text.mid(at);
}

QString NormalizeBlanks(const QString& text, const QString& article)
{
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList articleLines = LinesOf(article);
    QString out;
    qsizetype at = 0;
    int line = 0;
    const qsizetype lineCount = LinesOf(text).size();
    const auto emitLine = [&](const QString& content) {
        const QString indent = lineCount == articleLines.size() ? LeadingBlanks(articleLines[line]) : QString();
        const QString normal = NormalizeLineBlanks(content);
        out += normal.isEmpty() ? QString() : indent + normal;
        ++line;
    };
    for (QRegularExpressionMatchIterator it = kBreak.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch lineBreak = it.next();
        emitLine(text.mid(at, lineBreak.capturedStart() - at));
        out += lineBreak.captured();
        at = lineBreak.capturedEnd();
    }
    emitLine(text.mid(at));
    return out;
}

QList<qsizetype> SentenceStarts(const QString& text)
{
    return StartsOf(text, Starts::Certain);
}

QString MendCapitals(const QString& text, const QString& article)
{
    const ArticleCapitals capitals = CapitalsOf(article);
    const QSet<qsizetype> certainStarts = StartSet(text, Starts::Certain);
    const QSet<qsizetype> possibleStarts = StartSet(text, Starts::Possible);
    QString out = text;
    for (QRegularExpressionMatchIterator it = CapitalWordPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString word = match.captured();
        const qsizetype at = match.capturedStart();
        if (certainStarts.contains(at)) {
            if (IsLowerCaseWord(word))
                out[at] = word.front().toUpper();
        } else if (!possibleStarts.contains(at) && IsCapitalisedWord(word)) {
            const QString lower = word.toLower();
            if (capitals.lowerCase.contains(lower) && !capitals.capitalisedInside.contains(lower))
                out[at] = word.front().toLower();
        }
    }
    return out;
}

QString FinishMagicText(const QString& finalText, const QString& article)
{
    const QString unmarked = RemoveServiceMarks(RemoveEndMarker(finalText), article);
    return MendCapitals(NormalizeBlanks(unmarked, article), article);
}
