#include "tools/synlib/SpellingVariantPairs.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

struct Rule
{
    QRegularExpression pattern;
    QString replacement;
};

// In this order: later rules see the earlier ones' results.
const QList<Rule>& evenings()
{
    static const QList<Rule> kRules = [] {
        const std::pair<const char*, const char*> rules[] = {
            {"[- ]", ""},                             // battle-field, battlefield
            {"ae", "e"},                              // anaemia
            {"oe(?!s$|d$)", "e"},                     // manoeuvre, not tyroes
            {"our", "or"},                            // colour
            {"ogue", "og"},                           // catalogue
            {"que", "ck"},                            // cheque
            {"ough", "ow"},                           // plough
            {"oul", "ol"},                            // mould, smoulder
            {"sc", "sk"},                             // sceptic
            {"inium", "inum"},                        // aluminium
            {"mme(s?)$", "m\\1"},                     // programme, gramme
            {"yre", "ire"},                           // tyre
            {"ey", "ay"},                             // grey
            {"ence", "ense"},                         // defence, licence
            {"ctis", "ctic"},                         // practise
            {"(?<=[iyo])z", "s"},                     // realize, analyze, cozy
            {"([bcdfgkmptv])re(s?)$", "\\1er\\2"},    // centre, metres
            {"([bcdfgkmptv])r(ed|ing)$", "\\1er\\2"}, // centred, centring
            {"ll", "l"},                              // travelled, fulfil
            {"([pm])\\1(?=ed|ing|er)", "\\1"},        // worshipped, programmed
            {"tt(?=or|ist)", "t"},                    // carburettor, clarinettist
            {"nett", "net"},                          // nett
            {"elery", "elry"},                        // jewellery
            {"e(?=ment|able|ing)", ""},               // judgement, likeable, ageing
        };
        QList<Rule> list;
        for (const auto& [pattern, replacement] : rules)
            list.append(Rule{QRegularExpression(QString::fromLatin1(pattern)), QString::fromLatin1(replacement)});
        return list;
    }();
    return kRules;
}

// The endings a pair's forms share: "practised" and "practiced" are the -ed
// forms of "practise" and "practice".
const QStringList& endings()
{
    static const QStringList kEndings = {
        QStringLiteral("s"),   QStringLiteral("es"), QStringLiteral("d"),    QStringLiteral("ed"),
        QStringLiteral("ing"), QStringLiteral("r"),  QStringLiteral("er"),   QStringLiteral("st"),
        QStringLiteral("est"), QStringLiteral("ly"), QStringLiteral("ness"),
    };
    return kEndings;
}

// The word's readings as stem and ending: itself with no ending, and each
// ending it has with the stem as it stands and with an e restored.
QList<std::pair<QString, QString>> stemsOf(const QString& word)
{
    QList<std::pair<QString, QString>> stems{{word, QString()}};
    for (const QString& ending : endings()) {
        if (word.endsWith(ending) && word.size() > ending.size() + 2) {
            const QString stem = word.chopped(ending.size());
            stems.append({stem, ending});
            stems.append({stem + QLatin1Char('e'), ending});
        }
    }
    return stems;
}

bool takesPart(const QString& word)
{
    return !word.isEmpty() && word == word.toLower() && !word.contains(QLatin1Char('\''));
}

} // namespace

QString SpellingVariantKey(const QString& word)
{
    QString key = word.toLower();
    for (const Rule& rule : evenings())
        key.replace(rule.pattern, rule.replacement);
    return key;
}

QList<std::pair<QString, QString>> SpellingVariantPairs(const QSet<QString>& american, const QSet<QString>& british)
{
    QHash<QString, QStringList> byKey;
    for (const QSet<QString>* list : {&american, &british}) {
        for (const QString& word : *list) {
            if (!takesPart(word))
                continue;
            QStringList& words = byKey[SpellingVariantKey(word)];
            if (!words.contains(word))
                words.append(word);
        }
    }
    // Each British spelling with each American one of the same key.
    QList<std::pair<QString, QString>> candidates;
    for (const QStringList& words : std::as_const(byKey)) {
        for (const QString& britishWord : words) {
            for (const QString& americanWord : words) {
                if (britishWord != americanWord && british.contains(britishWord) && american.contains(americanWord))
                    candidates.append({britishWord, americanWord});
            }
        }
    }
    QSet<std::pair<QString, QString>> pairs;
    QSet<std::pair<QString, QString>> stemPairs; // the stems, ending by ending, of the pairs the lists show
    for (const auto& [britishWord, americanWord] : std::as_const(candidates)) {
        if (american.contains(britishWord) && british.contains(americanWord))
            continue;
        pairs.insert({britishWord, americanWord});
        for (const auto& [britishStem, britishEnding] : stemsOf(britishWord)) {
            for (const auto& [americanStem, americanEnding] : stemsOf(americanWord)) {
                if (britishEnding == americanEnding)
                    stemPairs.insert({britishStem, americanStem});
            }
        }
    }
    // A pair both lists hold, one of whose forms is a pair of its own.
    for (const auto& [britishWord, americanWord] : std::as_const(candidates)) {
        if (pairs.contains({britishWord, americanWord}))
            continue;
        bool formIsPair = false;
        for (const auto& [britishStem, britishEnding] : stemsOf(britishWord)) {
            for (const auto& [americanStem, americanEnding] : stemsOf(americanWord))
                formIsPair =
                    formIsPair || (britishEnding == americanEnding && stemPairs.contains({britishStem, americanStem}));
        }
        if (formIsPair)
            pairs.insert({britishWord, americanWord});
    }
    QList<std::pair<QString, QString>> sorted(pairs.cbegin(), pairs.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QSet<QString> ReadWordListFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()).toStdString());
    QSet<QString> words;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            words.insert(word);
    }
    return words;
}
