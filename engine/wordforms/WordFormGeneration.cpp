#include "engine/wordforms/WordFormGeneration.h"

#include "engine/library/SynonymStore.h"

namespace {

bool isVowel(QChar c)
{
    return QStringLiteral("aeiou").contains(c);
}

// The character before the last one, or nothing for a one-character text.
std::optional<QChar> beforeLast(const QString& text)
{
    if (text.size() < 2)
        return std::nullopt;
    return text[text.size() - 2];
}

QString sSuffixForm(const QString& base, bool oTakesEs)
{
    if (base.isEmpty())
        return {};
    const QChar c = base.back();
    const std::optional<QChar> p = beforeLast(base);
    if (c == QLatin1Char('h') && p && (*p == QLatin1Char('s') || *p == QLatin1Char('c')))
        return base + QLatin1String("es");
    if (c == QLatin1Char('s') || c == QLatin1Char('x') || (oTakesEs && c == QLatin1Char('o')))
        return base + QLatin1String("es");
    if (c == QLatin1Char('y') && p && !isVowel(*p))
        return base.chopped(1) + QLatin1String("ies");
    return base + QLatin1Char('s');
}

// The IR form of base under key, or empty when the rules must make it.
QString irregularForm(SynonymStore& store, const QString& base, const QString& key)
{
    if (base.contains(QLatin1Char('"')))
        return {};
    const std::optional<IrregularRow> row = store.irregularRowOf(base);
    if (!row || !row->regular)
        return {};
    return IrregularFormIn(*row->regular, key);
}

QString irregularOrRule(SynonymStore& store, const QString& base, const QString& key, QString (*rule)(const QString&))
{
    if (base.isEmpty())
        return {};
    const QString irregular = irregularForm(store, base, key);
    return irregular.isEmpty() ? rule(base) : irregular;
}

} // namespace

QString IrregularFormIn(const QString& regular, const QString& key)
{
    const qsizetype at = regular.indexOf(key);
    if (key.isEmpty() || at < 0)
        return {};
    const qsizetype from = at + key.size();
    const qsizetype end = regular.indexOf(QLatin1Char(';'), from);
    return end < 0 ? regular.mid(from) : regular.mid(from, end - from);
}

QString PastFormByRule(const QString& base)
{
    if (base.isEmpty())
        return {};
    QString form = base;
    const std::optional<QChar> p = beforeLast(base);
    if (form.back() == QLatin1Char('e'))
        form.chop(1);
    else if (form.back() == QLatin1Char('y') && p && !isVowel(*p))
        form.back() = QLatin1Char('i');
    return form + QLatin1String("ed");
}

QString IngFormByRule(const QString& base)
{
    if (base.isEmpty())
        return {};
    QString form = base;
    if (form.back() == QLatin1Char('e') && form.size() >= 3 && !isVowel(*beforeLast(form)))
        form.chop(1);
    return form + QLatin1String("ing");
}

QString PluralFormByRule(const QString& base)
{
    return sSuffixForm(base, false);
}

QString MakeThirdPersonForm(const QString& base)
{
    return sSuffixForm(base, true);
}

QString MakePastTenseFrom(SynonymStore& store, const QString& base)
{
    return irregularOrRule(store, base, QStringLiteral("sp="), PastFormByRule);
}

QString MakePastParticipleFrom(SynonymStore& store, const QString& base)
{
    return irregularOrRule(store, base, QStringLiteral("pp="), PastFormByRule);
}

QString MakeIngFormFrom(SynonymStore& store, const QString& base)
{
    return irregularOrRule(store, base, QStringLiteral("ip="), IngFormByRule);
}

QString MakeWordFormFrom(SynonymStore& store, const QString& base, const QString& tag)
{
    if (tag == QLatin1String("sp"))
        return MakePastTenseFrom(store, base);
    if (tag == QLatin1String("pp"))
        return MakePastParticipleFrom(store, base);
    if (tag == QLatin1String("ip"))
        return MakeIngFormFrom(store, base);
    if (tag == QLatin1String("pl"))
        return PluralFormByRule(base);
    if (tag == QLatin1String("tp"))
        return MakeThirdPersonForm(base);
    if (tag == QLatin1String("if"))
        return base;
    return {};
}
