#pragma once

// Runs of the article generator shared by its tests.
#include "engine/generation/ArticleGenerator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

namespace generator_runs {

// The accepted texts of a run of articles 1..amount, and how it ended.
struct Generated
{
    QStringList texts;
    QList<int> changed;
    ArticleGenerator::Outcome last = ArticleGenerator::Outcome::Accepted;
};

// Generates articles 1..amount, stopping at the first that is not accepted.
inline Generated generateAll(ArticleGenerator& generator, int amount, int& counter)
{
    static const std::atomic<bool> noAbort{false};
    Generated run;
    for (int i = 1; i <= amount; ++i) {
        ArticleGenerator::Article article;
        run.last = generator.generate(i, counter, noAbort, article);
        if (run.last != ArticleGenerator::Outcome::Accepted)
            break;
        run.texts << article.text;
        run.changed << article.changedGroups;
    }
    return run;
}

// A spin text of count groups "{w0|s0} {w1|s1} ..." and its record, each
// group with its first alternative as the original.
struct SpinAndRecord
{
    QString spin;
    QString record;
};

inline SpinAndRecord GroupsOfTwo(int count)
{
    SpinAndRecord groups;
    for (int g = 0; g < count; ++g) {
        const QString inner = QStringLiteral("w%1|s%1").arg(g);
        groups.spin += u'{' + inner + QStringLiteral("} ");
        groups.record += u'{' + inner + QStringLiteral("}=w%1\r\n").arg(g);
    }
    return groups;
}

} // namespace generator_runs
