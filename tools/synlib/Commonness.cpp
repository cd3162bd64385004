/*
 * Measures how common English words and phrases are in two ways. ReadWordlistEnglish fills
 * m_levels from 24 JSON lists (3 spellings × 8 levels), keeping each word's lowest level. Read
 * then adds m_perMillion from the unigram file, with counts scaled to occurrences per million.
 * levelOf and perMillionOf split text at blanks and look up each word through valueOfWord, which
 * falls back to the parts of a hyphenated word. Each then returns the rarest value found. Without
 * Read, perMillionOf answers infinity for every text.
 */
#include "tools/synlib/Commonness.h"

#include "tools/synlib/LibraryBuilder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The level suffixes of the file names. They can come in any order, since each word keeps its
// lowest level whatever list is read last.
constexpr int kLevels[] = {10, 20, 35, 40, 50, 55, 60, 70};
const char* const kSpellings[] = {"english", "american", "british"};

// A word's value in lower case; a hyphenated word not listed whole has the
// rarest value of its parts (rarer picks it), anything else unlisted.
template <typename Value, typename Rarer>
Value valueOfWord(const QHash<QString, Value>& values, const QString& word, Value unlisted, Rarer rarer)
{
    const QString key = word.toLower();
    const auto known = values.constFind(key);
    if (known != values.cend())
        return *known;
    // Only an unlisted word with a hyphen is split: "well-known" gets the rarer of "well" and
    // "known", and an unlisted part gives the unlisted value. A key of hyphens only has no parts
    // and stays unlisted.
    if (!key.contains(QLatin1Char('-')))
        return unlisted;
    std::optional<Value> rarest;
    for (const QString& part : key.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        const Value value = values.value(part, unlisted);
        rarest = rarest ? rarer(*rarest, value) : value;
    }
    return rarest.value_or(unlisted);
}

} // namespace

Commonness Commonness::ReadWordlistEnglish(const QString& folder)
{
    QHash<QString, int> levels;
    for (const char* spelling : kSpellings) {
        for (const int level : kLevels) {
            // For example "<folder>/american-words-35.json"; every one of the 24 files must exist
            // and parse, or the build stops.
            const QString path = QStringLiteral("%1/%2-words-%3.json").arg(folder, QLatin1String(spelling)).arg(level);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw BuildError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !document.isArray())
                throw BuildError(QStringLiteral("%1: expected a JSON array of words").arg(path));
            for (const QJsonValue& word : document.array()) {
                const QString key = word.toString().toLower();
                const auto known = levels.constFind(key);
                // A word in several lists keeps the lowest level, across spellings too: a word
                // listed at 50 in "american" and at 20 in "english" ends at 20.
                if (known == levels.cend() || *known > level)
                    levels.insert(key, level);
            }
        }
    }
    return Commonness(std::move(levels));
}

int Commonness::wordLevel(const QString& word) const
{
    return valueOfWord(m_levels, word, kUnlisted, [](int a, int b) { return std::max(a, b); });
}

int Commonness::levelOf(const QString& text) const
{
    // Starting at 0 lets text without any word be told apart, since every listed or unlisted word
    // has a level of at least 10.
    int rarest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rarest = std::max(rarest, wordLevel(word));
    return rarest == 0 ? kUnlisted : rarest;
}

namespace {

// dist/index.js: "exports.unigram = [ {"word": "the", "freq": "23135851162"}, ... ]".
QHash<QString, double> readUnigramCounts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
    const QByteArray text = file.readAll();
    const qsizetype from = text.indexOf('[');
    const qsizetype to = text.lastIndexOf(']');
    QJsonParseError error;
    // The slice from the first '[' to the last ']' drops the "exports.unigram =" prefix and
    // whatever follows the array. isArray() is tested first because error is filled only when
    // fromJson ran.
    const QJsonDocument document =
        from < 0 || to < from ? QJsonDocument() : QJsonDocument::fromJson(text.mid(from, to - from + 1), &error);
    if (!document.isArray() || error.error != QJsonParseError::NoError)
        throw BuildError(QStringLiteral("%1: expected 'exports.unigram = [{word, freq}, ...]'").arg(path));
    QHash<QString, double> counts;
    double total = 0;
    for (const QJsonValue& row : document.array()) {
        bool ok = false;
        const double count = row[QLatin1String("freq")].toString().toDouble(&ok);
        const QString word = row[QLatin1String("word")].toString();
        if (!ok || word.isEmpty())
            throw BuildError(QStringLiteral("%1: expected a word and a count in every row").arg(path));
        // Counts are summed by lower-case word, so "The" and "the" count together, and every row
        // adds to the total.
        counts[word.toLower()] += count;
        total += count;
    }
    for (double& count : counts)
        count = count * 1e6 / total;
    return counts;
}

} // namespace

Commonness Commonness::Read(const QString& wordlistFolder, const QString& unigramFile)
{
    Commonness levels = ReadWordlistEnglish(wordlistFolder);
    // Only the frequencies are added, to the object that already holds the levels.
    levels.m_perMillion = readUnigramCounts(unigramFile);
    return levels;
}

double Commonness::wordPerMillion(const QString& word) const
{
    // The rarer value is the smaller one, and an uncounted word is 0, so a hyphenated word with
    // one uncounted part gets 0.
    return valueOfWord(m_perMillion, word, 0.0, [](double a, double b) { return std::min(a, b); });
}

double Commonness::perMillionOf(const QString& text) const
{
    if (m_perMillion.isEmpty())
        return std::numeric_limits<double>::infinity();
    double rarest = std::numeric_limits<double>::infinity();
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rarest = std::min(rarest, wordPerMillion(word));
    // Infinity can remain only when the text has no words, which then counts as 0. Example: "human
    // being" with 120 and 40 per million gives 40.
    return std::isinf(rarest) ? 0 : rarest;
}
