#include "tools/synlib/Commonness.h"

#include "tools/synlib/LibraryBuilder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

constexpr int kLevels[] = {10, 20, 35, 40, 50, 55, 60, 70};
const char* const kSpellings[] = {"english", "american", "british"};

} // namespace

Commonness Commonness::ReadWordlistEnglish(const QString& folder)
{
    QHash<QString, int> levels;
    for (const char* spelling : kSpellings) {
        for (const int level : kLevels) {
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
                if (known == levels.cend() || *known > level)
                    levels.insert(key, level);
            }
        }
    }
    return Commonness(std::move(levels));
}

int Commonness::wordLevel(const QString& word) const
{
    const QString key = word.toLower();
    const auto known = m_levels.constFind(key);
    if (known != m_levels.cend())
        return *known;
    if (!key.contains(QLatin1Char('-')))
        return kUnlisted;
    int rarest = 0;
    for (const QString& part : key.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        rarest = std::max(rarest, m_levels.value(part, kUnlisted));
    return rarest == 0 ? kUnlisted : rarest;
}

int Commonness::levelOf(const QString& text) const
{
    int rarest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rarest = std::max(rarest, wordLevel(word));
    return rarest == 0 ? kUnlisted : rarest;
}
