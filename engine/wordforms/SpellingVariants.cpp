#include "engine/wordforms/SpellingVariants.h"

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
        {"tre", "ter"}, {"ae", "e"}, {"oe", "e"}, {"ll", "l"}, {"ence", "ense"}};
    for (const auto& [british, american] : kPatterns)
        text.replace(QLatin1String(british), QLatin1String(american));
    return text;
}

} // namespace

bool IsSpellingVariant(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) != 0 && evenedOut(a) == evenedOut(b);
}
