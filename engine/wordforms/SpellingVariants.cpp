#include "engine/wordforms/SpellingVariants.h"

#include "engine/wordforms/SpellingVariantsTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Each spelling pair mapped onto one form: British first, American second.
// Whole-word endings come before the inner patterns that would also match
// them.
QString evenedOut(const QString& word)
{
    QString text = word.toLower();
    text.remove(QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    static const std::pair<const char*, const char*> kPatterns[] = {
        {"ogue", "og"}, {"our", "or"}, {"ise", "ize"}, {"isa", "iza"}, {"yse", "yze"},
        {"tre", "ter"}, {"ae", "e"},   {"oe", "e"},    {"ll", "l"},    {"ence", "ense"}};
    for (const auto& [british, american] : kPatterns)
        text.replace(QLatin1String(british), QLatin1String(american));
    return text;
}

// The pairs of the word lists, each word with the other spellings it has.
const QHash<QString, QSet<QString>>& listedPairs()
{
    static const QHash<QString, QSet<QString>> kPairs = [] {
        QHash<QString, QSet<QString>> pairs;
        for (std::size_t i = 0; i < kSpellingVariantPairCount; ++i) {
            const QString british = QString::fromUtf8(kSpellingVariantPairs[i][0]);
            const QString american = QString::fromUtf8(kSpellingVariantPairs[i][1]);
            pairs[british].insert(american);
            pairs[american].insert(british);
        }
        return pairs;
    }();
    return kPairs;
}

bool listedAsPair(const QString& a, const QString& b)
{
    const auto partners = listedPairs().constFind(a);
    return partners != listedPairs().cend() && partners->contains(b);
}

} // namespace

bool IsSpellingVariant(const QString& a, const QString& b)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return false;
    if (evenedOut(a) == evenedOut(b))
        return true;
    // Word by word, so that phrases and hyphenated words are compared too
    // ("grey area", "gray area").
    static const QRegularExpression kBetweenWords(QStringLiteral("[- ]+"));
    const QStringList wordsOfA = a.toLower().split(kBetweenWords, Qt::SkipEmptyParts);
    const QStringList wordsOfB = b.toLower().split(kBetweenWords, Qt::SkipEmptyParts);
    if (wordsOfA.size() != wordsOfB.size())
        return false;
    for (qsizetype i = 0; i < wordsOfA.size(); ++i) {
        if (wordsOfA[i] != wordsOfB[i] && !listedAsPair(wordsOfA[i], wordsOfB[i]))
            return false;
    }
    return true;
}
