/*
 * Checks that CSynpadDlg's word-form and synonym methods answer from the FakeSynonymStore it is
 * given. The fixture fills the store with two words and the irregular forms of "go", and routes
 * message boxes into a list. The tests cover normal answers, a store that fails every look-up (one
 * report each), and no store at all (empty answers, no report).
 */
#include "app/mainwindow/SynpadDlg.h"

#include "FakeSynonymStore.h"
#include "engine/text/ScrambleText.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// Gives gtest a std::string, which it compares and prints as readable text in failure messages.
std::string Text(const QString& text)
{
    return text.toStdString();
}

class SynpadDlgWordForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Synonyms go into the store scrambled; the expected look-ups below read them back plain.
        store.addWord(QStringLiteral("go"), QStringLiteral("verb"), ScrambleText(QStringLiteral("move,travel")));
        store.addWord(QStringLiteral("city"), QStringLiteral("noun"), ScrambleText(QStringLiteral("town")));
        // Irregular forms as key=value pairs: "went" and "gone" lead back to "go" only through
        // this entry.
        store.addIrregular(QStringLiteral("go"), QStringLiteral("sp=went;pp=gone"));
        dialog.setSynonymStore(&store);
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            reported.append(request.text);
            return QMessageBox::Ok;
        });
    }
    // Drops the handler, whose lambda captures this fixture and its list.
    void TearDown() override { MessageBox::setHandlerForTests(nullptr); }

    // Declared before the dialog, so it is destroyed after it and the pointer handed over in SetUp
    // never outlives the store.
    FakeSynonymStore store;
    CSynpadDlg dialog;
    QStringList reported;
};

} // namespace

TEST_F(SynpadDlgWordForms, MethodsReadTheDialogsLibrary)
{
    EXPECT_EQ(Text(dialog.AnalyzeWordForm(QStringLiteral("went"))), "sp:go");
    EXPECT_EQ(Text(dialog.AnalyzeWordForm(QStringLiteral("cities"))), "pl:city");
    EXPECT_EQ(Text(dialog.QueryIrregularBase(QStringLiteral("gone"))), "(pp:go)");
    EXPECT_EQ(Text(dialog.MakePastTense(QStringLiteral("go"))), "went");
    EXPECT_EQ(Text(dialog.MakePastParticiple(QStringLiteral("go"))), "gone");
    EXPECT_EQ(Text(dialog.MakeIngForm(QStringLiteral("go"))), "going");
    EXPECT_EQ(Text(dialog.MakePluralForm(QStringLiteral("city"))), "cities");
    EXPECT_EQ(Text(dialog.MakeWordForm(QStringLiteral("go"), QStringLiteral("tp"))), "goes");
    EXPECT_EQ(Text(dialog.AgreePhrase(QStringLiteral("go on"), QStringLiteral("sp"))), "went on");
    // Index 1 selects "go", the phrase's first word.
    EXPECT_EQ(Text(dialog.InflectPhraseWord(1, QStringLiteral("go on"), QStringLiteral("ip"), QStringLiteral("verb"))),
              "going on");
    // The scramble flag of the dialog reaches the synonym look-ups.
    EXPECT_EQ(Text(dialog.GetSynonymsOfForm(QStringLiteral("went"))), "(sp:go)<verb>move,travel");
    EXPECT_EQ(Text(dialog.GetSynonymsOfBases(QStringLiteral("(sp:go)"))), "<verb>moved,traveled");
    // The "(pl:city)" prefix names the form: each synonym is made plural and the prefix is
    // dropped.
    QString record = QStringLiteral("(pl:city)<noun>town,city");
    dialog.InflectSynonyms(record);
    EXPECT_EQ(Text(record), "<noun>towns,cities");
    record = QStringLiteral("<noun>town<verb>go");
    // The "<verb>" group moves to the front with its words in the sp form; the other group follows
    // unchanged.
    dialog.ConvertSynonymsToForm(record, QStringLiteral("<verb>"), QStringLiteral("sp"));
    EXPECT_EQ(Text(record), "<verb>went<noun>town");
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(SynpadDlgWordForms, FailedLookUpIsReportedAndGivesTheEmptyAnswer)
{
    // Every later look-up through the store fails with this error.
    store.failWith(QStringLiteral("database disk image is malformed"));
    EXPECT_EQ(Text(dialog.AnalyzeWordForm(QStringLiteral("went"))), "");
    EXPECT_EQ(Text(dialog.QueryIrregularBase(QStringLiteral("went"))), "");
    EXPECT_EQ(Text(dialog.MakePastTense(QStringLiteral("go"))), "");
    EXPECT_EQ(Text(dialog.GetSynonymsOfForm(QStringLiteral("went"))), "");
    EXPECT_EQ(Text(dialog.GetSynonymsOfBases(QStringLiteral("(sp:go)"))), "");
    QString record = QStringLiteral("(sp:go)<verb>move");
    dialog.InflectSynonyms(record);
    // A failure leaves the record empty rather than half converted.
    EXPECT_EQ(Text(record), "");
    EXPECT_EQ(reported.size(), 6); // one report per failed look-up
    // Forms that need no library still answer.
    EXPECT_EQ(Text(dialog.MakeWordForm(QStringLiteral("city"), QStringLiteral("pl"))), "cities");
    // Still 6: a regular plural comes from rules, not from the store.
    EXPECT_EQ(reported.size(), 6);
}

TEST_F(SynpadDlgWordForms, NoLibraryGivesTheEmptyAnswer)
{
    // Without a store the answers are empty, but nothing counts as failed, so nothing is reported.
    dialog.setSynonymStore(nullptr);
    EXPECT_EQ(Text(dialog.AnalyzeWordForm(QStringLiteral("went"))), "");
    QString record = QStringLiteral("(sp:go)<verb>move");
    dialog.InflectSynonyms(record);
    EXPECT_EQ(Text(record), "");
    EXPECT_TRUE(reported.isEmpty());
}
