/*
 * Builds inflected forms of a base word from table "IR" or from English suffix rules. The
 * store-backed makers fetch the base's IR row and cut the value after a key such as "sp=" out of
 * its Regular text. They fall back to a rule when the row, its Regular value or the key is
 * missing. MakeEnglishWordFormFrom returns an irregular form as it is, but keeps a rule's form
 * only if IsEnglishWord accepts it. IsPluralFormFrom runs the other way: it undoes the plural
 * rule, then checks the tags of the IR answer.
 */
#include "engine/wordforms/WordFormGeneration.h"

#include "engine/library/SynonymStore.h"
#include "engine/wordforms/EnglishWords.h"
#include "engine/wordforms/WordFormAnalysis.h"

#include <QStringList>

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

// Final "sh", "ch", "s" and "x" take "es", and so does "o" when oTakesEs is set ("go": "goes"). A
// consonant before a final y gives "ies" ("city": "cities"); a vowel there keeps the plain "s"
// ("day": "days").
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
    // A base holding a double quote is never looked up, so it always gets the rule's form.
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

// The irregular form of base for tag, or empty when a rule makes it.
QString irregularFormFor(SynonymStore& store, const QString& base, const QString& tag)
{
    // "tp" has no table key: a third person counts as irregular only where ThirdPersonFormOf
    // differs from the rule. "be" gives "is" (the rule would give "bes"), while "walk" gives
    // "walks" both ways, so the result is empty.
    if (tag == QLatin1String("tp")) {
        const QString third = ThirdPersonFormOf(base);
        return third == MakeThirdPersonForm(base) ? QString() : third;
    }
    // The key is the tag plus '=', so "pl" reads the "pl=" value.
    if (tag == QLatin1String("sp") || tag == QLatin1String("pp") || tag == QLatin1String("ip") ||
        tag == QLatin1String("pl"))
        return irregularForm(store, base, tag + QLatin1Char('='));
    return {};
}

QString ruleFormFor(const QString& base, const QString& tag)
{
    if (tag == QLatin1String("sp") || tag == QLatin1String("pp"))
        return PastFormByRule(base);
    if (tag == QLatin1String("ip"))
        return IngFormByRule(base);
    if (tag == QLatin1String("pl"))
        return PluralFormByRule(base);
    if (tag == QLatin1String("tp"))
        return MakeThirdPersonForm(base);
    return {};
}

} // namespace

QString IrregularFormIn(const QString& regular, const QString& key)
{
    // An empty key would match at 0, hence the isEmpty test. With "sp=went;pp=gone" and "pp=", at
    // is 8 and from is 11, and no ';' follows, so the result is "gone".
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
    // beforeLast is nullopt for one character, so a lone "y" is not changed to "i" and gives
    // "yed".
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
    // The e is dropped only after a consonant, and only for three characters or more: "make" gives
    // "making", "see" gives "seeing", "be" gives "being". The size test also guarantees that
    // beforeLast has a value before it is dereferenced.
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

QString ThirdPersonFormOf(const QString& base)
{
    if (base == QLatin1String("be"))
        return QStringLiteral("is");
    if (base == QLatin1String("have"))
        return QStringLiteral("has");
    return MakeThirdPersonForm(base);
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

QString MakeEnglishWordFormFrom(SynonymStore& store, const QString& base, const QString& tag)
{
    if (base.isEmpty())
        return {};
    // "if" returns the base before any store lookup.
    if (tag == QLatin1String("if"))
        return base;
    // The lists' irregular forms are words; a rule's form must be one.
    const QString irregular = irregularFormFor(store, base, tag);
    if (!irregular.isEmpty())
        return irregular;
    const QString form = ruleFormFor(base, tag);
    if (form.isEmpty())
        return {};
    if (IsEnglishWord(form))
        return form;
    // Reached only when the rule's plural is no word, e.g. "news" gives "newses"; a base that is
    // itself a plural is then offered unchanged.
    if (tag == QLatin1String("pl") && IsPluralFormFrom(store, base))
        return base;
    return {};
}

bool IsPluralFormFrom(SynonymStore& store, const QString& word)
{
    const QString w = word.trimmed();
    if (w.size() < 3 || !IsEnglishWord(w))
        return false;
    if (w.endsWith(QLatin1Char('s'))) {
        // Each candidate singular must give back w through the plural rule and must be a listed
        // word. "boxes" tries "boxe" and "box", and "box" gives "boxes"; "cities" reaches "city"
        // through the "ies" branch.
        QStringList singulars{w.chopped(1)};
        if (w.endsWith(QLatin1String("es")))
            singulars << w.chopped(2);
        if (w.endsWith(QLatin1String("ies")))
            singulars << w.chopped(3) + QLatin1Char('y');
        for (const QString& singular : std::as_const(singulars)) {
            if (PluralFormByRule(singular) == w && IsEnglishWord(singular))
                return true;
        }
    }
    const QString irregular = QueryIrregularBaseFrom(store, w);
    const qsizetype colon = irregular.indexOf(QLatin1Char(':'));
    // The IR answer has the shape "(tags:bases)", so mid(1, colon - 1) takes the tags without the
    // parenthesis: "(pl:man)" has its colon at 3 and yields "pl". An empty answer has no colon, so
    // the result is false.
    return colon > 0 && irregular.mid(1, colon - 1).split(QLatin1Char('|')).contains(QStringLiteral("pl"));
}
