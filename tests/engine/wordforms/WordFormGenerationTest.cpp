/*
 * Tests word-form generation. The sp, pp and ip forms come from the base's irregular row when it
 * holds a non-empty value, and from suffix rules otherwise. pl, tp and if are built by rule
 * without the store.
 */
#include "engine/wordforms/WordFormGeneration.h"

#include "WordFormLibrary.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

struct FormCase
{
    const char* base;
    const char* tag;
    const char* form;
};

} // namespace

// The rules do not check the base, so moved gives moveded, and a one-letter base such as e or y
// takes plain endings. After o the plural and third person differ (echos against echoes), and the
// tag must match exactly, so SP or an unknown tag gives an empty form.
TEST(WordFormGeneration, IrregularFormsFirstThenTheSuffixRules)
{
    FakeSynonymStore store;
    FillWordFormLibrary(store);
    const FormCase cases[] = {
        {"walk", "sp", "walked"},
        {"use", "sp", "used"},
        {"carry", "sp", "carried"},
        {"play", "sp", "played"},
        {"use", "pp", "used"},
        {"moved", "sp", "moveded"},
        {"e", "sp", "ed"},
        {"y", "sp", "yed"}, // one character: no p
        {"make", "ip", "making"},
        {"see", "ip", "seeing"},
        {"be", "ip", "being"},
        {"e", "ip", "eing"},
        {"church", "pl", "churches"},
        {"month", "pl", "months"},
        {"box", "pl", "boxes"},
        {"city", "pl", "cities"},
        {"day", "pl", "days"},
        {"photo", "pl", "photos"},
        {"bus", "pl", "buses"},
        {"lady", "pl", "ladies"},
        {"boy", "pl", "boys"},
        {"echo", "pl", "echos"},
        {"dish", "pl", "dishes"},
        {"y", "pl", "ys"},
        {"s", "pl", "ses"},
        {"o", "pl", "os"},
        {"echo", "tp", "echoes"},
        {"go", "tp", "goes"},
        {"do", "tp", "does"},
        {"watch", "tp", "watches"},
        {"try", "tp", "tries"},
        {"o", "tp", "oes"},
        {"go", "sp", "went"},
        {"go", "pp", "gone"},
        {"go", "ip", "going"},
        {"Go", "sp", "went"}, // the base is compared as the database compares
        {"dream", "sp", "dreamed|dreamt"},
        {"dream", "pp", "dreamed|dreamt"},
        {"shine", "sp", "shined"}, // an empty IR value falls back to the rules
        {"shine", "pp", "shone"},
        {"walk", "if", "walk"},
        {"walk", "", ""},
        {"walk", "xx", ""},
        {"walk", "SP", ""},
        {"", "sp", ""},
        {"", "pl", ""},
        {"wal\"k", "sp", "wal\"ked"}, // no IR look-up for a quoted base, the rule still applies
    };
    for (const FormCase& c : cases) {
        EXPECT_EQ(Text(MakeWordFormFrom(store, QString::fromLatin1(c.base), QString::fromLatin1(c.tag))), c.form)
            << c.base << " / " << c.tag;
    }
}

// The value runs from the key to the next semicolon or the end of the row. A missing key and an
// empty value both give an empty string.
TEST(WordFormGeneration, IrregularValueRunsToTheNextSemicolon)
{
    EXPECT_EQ(Text(IrregularFormIn(QStringLiteral("sp=went;pp=gone"), QStringLiteral("sp="))), "went");
    EXPECT_EQ(Text(IrregularFormIn(QStringLiteral("sp=went;pp=gone"), QStringLiteral("pp="))), "gone");
    EXPECT_EQ(Text(IrregularFormIn(QStringLiteral("sp=went;pp=gone"), QStringLiteral("ip="))), "");
    EXPECT_EQ(Text(IrregularFormIn(QStringLiteral("sp=;pp=gone"), QStringLiteral("sp="))), "");
}

// The store is set to fail, yet pl, tp and if still succeed with calls() at zero, while the three
// store-reading helpers throw DbError.
TEST(WordFormGeneration, OnlyThePastAndIngFormsReadTheStore)
{
    FakeSynonymStore store;
    store.failWith(QStringLiteral("no connection"));
    EXPECT_EQ(Text(MakeWordFormFrom(store, QStringLiteral("city"), QStringLiteral("pl"))), "cities");
    EXPECT_EQ(Text(MakeWordFormFrom(store, QStringLiteral("go"), QStringLiteral("tp"))), "goes");
    EXPECT_EQ(Text(MakeWordFormFrom(store, QStringLiteral("go"), QStringLiteral("if"))), "go");
    EXPECT_EQ(store.calls(), 0);
    EXPECT_THROW(MakePastTenseFrom(store, QStringLiteral("go")), DbError);
    EXPECT_THROW(MakePastParticipleFrom(store, QStringLiteral("go")), DbError);
    EXPECT_THROW(MakeIngFormFrom(store, QStringLiteral("go")), DbError);
}
