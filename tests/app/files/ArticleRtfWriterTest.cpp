// The article files written straight from the generator's choices against
// the scratch editor's: the article coloured there by ColourReplacedWords
// and written with GetRTF, over many articles of real runs' spin texts (every
// rate, phrases, reserved words, text outside ASCII) and of awkward ones.
#include "../AutoRewriteFixture.h"

#include "../SynpadDlgTestAccess.h"
#include "app/files/ArticleRtfWriter.h"
#include "controls/richedit/RtfReader.h"
#include "engine/generation/ArticleGenerator.h"
#include "platform/FileIo.h"
#include "tests/engine/wordforms/ArticleCases.h"

#include <QTextCursor>
#include <QTextDocument>

#include <atomic>

using namespace autorewrite_test;

namespace {

// Replaced words, phrases, and a synonym outside ASCII.
class ArticleRtfPaths : public AutoRewriteFixture
{
protected:
    // Single-word synonyms give replaced words; the multi-word "very fast" and "very large" give
    // phrases; "naïve" puts text outside ASCII into the replacements.
    QList<LibraryEntry> libraryEntries() const override
    {
        return {
            {QStringLiteral("quick"), QStringLiteral("adjective"), QStringLiteral("fast,rapid,very fast")},
            {QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge,very large")},
            {QStringLiteral("dog"), QStringLiteral("noun"), QStringLiteral("hound,pooch")},
            {QStringLiteral("old"), QStringLiteral("adjective"), QStringLiteral("ancient,aged")},
            {QStringLiteral("naive"), QStringLiteral("adjective"), QStringLiteral("na\u00efve,green")},
            {QStringLiteral("house"), QStringLiteral("noun"), QStringLiteral("home,dwelling")},
        };
    }

    // The article coloured in the scratch editor, as the program shows it
    // there, and the editor's RTF of it as file bytes.
    QByteArray editorPath(const QString& markedText)
    {
        // Both the mask and the effect bit are cleared so the editor's plain text matches the
        // plain format built in formats(), which drops underline too.
        SynpadDlgTestAccess::DefaultWordFormat(*dialog).dwMask &= ~CFM_UNDERLINE;
        SynpadDlgTestAccess::DefaultWordFormat(*dialog).dwEffects &= ~CFE_UNDERLINE;
        ui().editSource().SetWindowText(markedText);
        dialog->ColourReplacedWords();
        // The editor's RTF is turned into file bytes so it can be compared byte for byte with the
        // writer's output.
        return RtfFile::toFileBytes(ui().editSource().GetRTF());
    }

    // Builds four formats, each from the one before: nothing, the plain text, plain plus the
    // replaced-word colour, and that colour plus underline for phrases. Each is passed through the
    // editor's WrittenFormatOf, so the writer is given the editor's own form of them.
    ArticleRtfWriter::Formats formats()
    {
        CHARFORMATW plain = dialog->DefaultWordFormat();
        plain.dwMask &= ~CFM_UNDERLINE;
        plain.dwEffects &= ~CFE_UNDERLINE;
        CHARFORMATW word = plain;
        word.dwMask |= CFM_COLOR;
        word.crTextColor = dialog->ReplacedWordFormat().crTextColor;
        CHARFORMATW phrase = word;
        phrase.dwMask |= CFM_UNDERLINE;
        phrase.dwEffects |= CFE_UNDERLINE;
        CMyRichEditCtrl& editor = ui().editSource();
        return {editor.WrittenFormatOf({}), editor.WrittenFormatOf({plain}), editor.WrittenFormatOf({plain, word}),
                editor.WrittenFormatOf({plain, phrase})};
    }

    // Counts the caller checks so that a run proves it exercised replacements and phrases, not
    // only plain text.
    struct Compared
    {
        int articles = 0;
        int replaced = 0; // articles with at least one replaced word
        int phrases = 0;  // articles with an underlined phrase
    };

    // Up to `amount` articles of the spin text, each written both ways.
    Compared compare(const QString& spinText, const QString& record, int amount, bool expectPrepared = true)
    {
        Compared compared;
        quint32 tick = 1000;
        // The generator gets a clock that starts at 1007 and advances by 7 per call, in place of
        // real time.
        ArticleGenerator generator(spinText, record, dialog->spinMarkers(), [&tick] { return tick += 7; });
        const ArticleRtfWriter writer(generator, formats());
        EXPECT_EQ(writer.isPrepared(), expectPrepared);
        int seedCounter = 0;
        const std::atomic<bool> abort{false};
        QList<int> choices;
        for (int i = 1; i <= amount; ++i) {
            // The loop ends at the first draw that is not Accepted, so fewer than amount articles
            // may be compared; callers check the count.
            if (generator.draw(i, seedCounter, abort, choices) != ArticleGenerator::Outcome::Accepted)
                break;
            const ArticleGenerator::Article article = generator.assemble(choices);
            const QByteArray expected = editorPath(article.text);
            // Starting at -1 means a write that never sets the count fails the check against
            // changedGroups.
            int changed = -1;
            const QByteArray direct = writer.write(choices, &changed);
            EXPECT_EQ(direct, expected) << "article " << i << ": " << article.text.toStdString() << "\n"
                                        << direct.toStdString() << "\n"
                                        << expected.toStdString();
            // Writing from the marked article text must give the same bytes as writing from the
            // choices.
            EXPECT_EQ(writer.writeMarked(article.text), expected) << "article " << i;
            EXPECT_EQ(changed, article.changedGroups) << "article " << i;
            ++compared.articles;
            compared.replaced += article.changedGroups > 0;
            compared.phrases += expected.contains("\\ul ");
            // Stops at the first failure so one mismatch does not repeat through every later
            // article.
            if (::testing::Test::HasFailure())
                break;
        }
        return compared;
    }

    // Runs Auto-rewrite and gives the spin text it built and its record, as
    // the article editor and replacedtemp.dat held them while it generated.
    std::pair<QString, QString> runAndCapture(const QString& article, int rate)
    {
        QString spinText;
        QString record;
        QTextDocument* shown = ui().editArticle().document();
        // Each edit of the shown article is checked; the text is kept only when it holds more bars
        // than the last copy, so the fullest spin text is kept and replacedtemp.dat is read at
        // that same moment.
        const QMetaObject::Connection connection = QObject::connect(shown, &QTextDocument::contentsChanged, [&] {
            if (shown->toPlainText().count(u'|') > spinText.count(u'|')) {
                spinText = ui().editArticle().GetWindowText();
                ReadUtf16File(QStringLiteral("replacedtemp.dat"), &record);
            }
        });
        run(article, QStringLiteral("40"), rate);
        QObject::disconnect(connection);
        return {spinText, record};
    }
};

// The article mixes CRLF breaks, a blank line, tabs, a non-breaking space, curly quotes, CJK text,
// an emoji outside the BMP, and the RTF special characters brace and backslash.
const QString kArticle = QStringLiteral("The quick dog lived in a big old house.\r\n"
                                        "A naive quick dog, caf\u00e9 na\u00efve \u00a0\u201cquoted\u201d \u4f60\u597d "
                                        "\U0001F600 {braces} \\back\\slash.\r\n"
                                        "\r\n"
                                        "Tabs\there, the big house and the old dog; a quick end.");

} // namespace

TEST_F(ArticleRtfPaths, EveryRateOfARealRunWritesTheEditorsBytes)
{
    // "lived" and "end" are reserved, so they stay in every article.
    ui().editReserved().setPlainText(QStringLiteral("lived,end"));
    for (const int rate : {Topmost, VeryHigh, High, General, Low, VeryLow}) {
        SCOPED_TRACE(rate);
        // Clearing the boxes per rate leaves only this run's message for the assertion below.
        boxes.clear();
        const auto [spinText, record] = runAndCapture(kArticle, rate);
        ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("Article Generation Finished!")});
        ASSERT_TRUE(spinText.contains(u'|')) << spinText.toStdString();
        const Compared compared = compare(spinText, record, 40);
        EXPECT_GT(compared.articles, 1);
        // At the two highest rates, every compared article must have a replaced word, and at least
        // one must have a phrase.
        if (rate == Topmost || rate == VeryHigh) {
            EXPECT_EQ(compared.replaced, compared.articles);
            EXPECT_GT(compared.phrases, 0);
        }
        // The run's own files, one for every row it listed.
        EXPECT_GT(ui().listArticles().GetItemCount(), 2);
        // Starting from row 1, every listed name must have an RTF file under temp/ with the
        // expected header and ending.
        for (int row = 1; row < ui().listArticles().GetItemCount(); ++row) {
            const QString name = ui().listArticles().GetItemText(row, 0);
            QByteArray bytes;
            ASSERT_TRUE(ReadFileBytes(QStringLiteral("temp/") + name + QStringLiteral(".rtf"), &bytes));
            EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl")) << name.toStdString();
            EXPECT_TRUE(bytes.endsWith("\\par\r\n}\r\n")) << name.toStdString();
        }
    }
}

TEST_F(ArticleRtfPaths, AwkwardSpinTextsWriteTheEditorsBytes)
{
    // Each record line pairs a group, as written in the spin texts, with one of its alternatives
    // after "=".
    const QString record = QStringLiteral("{big|large|very large}=big\r\n{a|b}=a\r\n{big|old|elegant}=big\r\n"
                                          "{owl|hour|user}=owl\r\n{big|uniform|idle}=big\r\n");
    const struct
    {
        const char* what;
        QString spinText;
        bool prepared;
    } cases[] = {
        {"paragraphs and blanks", QStringLiteral("\r\n\r\n{big|large|very large} dog\r\n{a|b}\r\n\r\n"), true},
        {"a group first and last", QStringLiteral("{big|large|very large} and {x y|z}"), true},
        {"lone CR, LF and separators", QStringLiteral("one\rtwo\nthree\u2029four {big|large|very large}\vline"), true},
        {"escapes, tabs and controls", QStringLiteral("\\{x} }\t{a|b}\x01 {big|large|very large}\\"), true},
        {"empty alternatives", QStringLiteral("A {|big|} dog {|} end"), true},
        {"paragraph ends inside alternatives", QStringLiteral("A {big\r\nbad|\r\n|very\r\nlarge} dog."), true},
        {"outside ASCII", QStringLiteral("\u00c9t\u00e9 {caf\u00e9|\u4f60\u597d \u4e16\u754c|\U0001F600} \u00a0x"),
         true},
        {"no groups", QStringLiteral("Just text,\r\nno groups."), true},
        {"articles before vowel and consonant sounds",
         QStringLiteral("A {big|old|elegant} dog, an {owl|hour|user} and\r\na {big|uniform|idle}\tcat."), true},
        {"only paragraph ends", QStringLiteral("\r\n{\r\n|\r\n\r\n}\r\n"), true},
        {"a begin marker inside a group", QStringLiteral("A {a{b|c} dog {big|large|very large}."), false},
        {"CR before a group, LF in it", QStringLiteral("A\r{\nbig|large|very large} dog."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases expect the writer to report itself not prepared, yet its bytes must
        // still equal the editor's.
        const Compared compared = compare(c.spinText, record, 30, c.prepared);
        EXPECT_GT(compared.articles, 0);
        if (HasFailure())
            break;
    }
}

TEST_F(ArticleRtfPaths, OtherFormatsWriteTheEditorsBytes)
{
    const QString spinText = QStringLiteral("A {big|large|very large} dog,\r\n{quick|fast|very fast} {a|b}.");
    const QString record = QStringLiteral("{big|large|very large}=big\r\n");
    // The settings' font differs from the editor's defaults; bold italic text.
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).setFaceName(QStringLiteral("Courier New"));
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).bPitchAndFamily = 0x31;
    // yHeight is in twips, so 15 * 20 gives a 15-point font.
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).yHeight = 15 * 20;
    // Bold, italic and underline join the default format; formats() and editorPath clear underline
    // again, so only bold and italic reach the text.
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).dwEffects |= CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE;
    EXPECT_GT(compare(spinText, record, 20).phrases, 0);
    // Replaced words in the colour of the others.
    SynpadDlgTestAccess::ReplacedWordFormat(*dialog).crTextColor = dialog->DefaultWordFormat().crTextColor;
    EXPECT_GT(compare(spinText, record, 20).articles, 5);
    // The automatic colour.
    SynpadDlgTestAccess::DefaultWordFormat(*dialog).dwEffects |= CFE_AUTOCOLOR;
    EXPECT_GT(compare(spinText, record, 20).articles, 5);
}

TEST_F(ArticleRtfPaths, ArticlesAreWrittenAsTheGeneratorChangesThem)
{
    // Articles ending the text between groups and ending alternatives, before
    // replacements and before words that stay, with and without blanks.
    const QString spinText = QStringLiteral(
        "An {apple|pear} and a  {big|egg}, A\t{x|y} but banana {a|b} and Ba {c|d}. It was {quite a|quite an} "
        "{sight|event}, {many a|many an} {man|owl} and {quite an|such a}{ odd| big} one.");
    const QString record = QStringLiteral("{apple|pear}=apple\r\n{big|egg}=big\r\n{quite a|quite an}=quite a\r\n"
                                          "{sight|event}=sight\r\n{many a|many an}=many a\r\n{man|owl}=man\r\n");
    quint32 tick = 1;
    // A clock starting at 4 and stepping by 3 gives a sequence of draws different from compare's.
    ArticleGenerator generator(spinText, record, dialog->spinMarkers(), [&tick] { return tick += 3; });
    const ArticleRtfWriter writer(generator, formats());
    ASSERT_TRUE(writer.isPrepared());
    const std::atomic<bool> abort{false};
    int seedCounter = 0;
    QList<int> choices;
    int changedArticles = 0;
    for (int i = 1; i <= 64 && generator.draw(i, seedCounter, abort, choices) == ArticleGenerator::Outcome::Accepted;
         ++i) {
        const QString text = generator.assemble(choices).text;
        // An article counts as changed when the generator reports any change for its choices; more
        // than 10 of up to 64 articles must have one.
        changedArticles += generator.articleChanges(choices).isEmpty() ? 0 : 1;
        EXPECT_EQ(writer.write(choices).toStdString(), editorPath(text).toStdString()) << text.toStdString();
    }
    EXPECT_GT(changedArticles, 10);
}

TEST_F(ArticleRtfPaths, ArticlesAroundReplacementsAsTheCaseTableHasThem)
{
    for (const article_cases::ArticleCase& c : article_cases::kArticleCases) {
        SCOPED_TRACE(c.what);
        const article_cases::SpinCase spin = article_cases::SpinCaseOf(article_cases::PartsOf(c.text));
        // A fixed clock value; the choices come from the case table, not from a draw.
        const ArticleGenerator generator(spin.spinText, spin.record, dialog->spinMarkers(), [] { return 1000u; });
        const ArticleRtfWriter writer(generator, formats());
        const QByteArray rtf = writer.write(spin.choices);
        // The file holds the generator's article, as the editor writes it.
        EXPECT_EQ(rtf.toStdString(), editorPath(generator.assemble(spin.choices).text).toStdString());
        QTextDocument document;
        QTextCursor cursor(&document);
        // Reading the RTF back must give the case's expected text, with CRLF turned into LF
        // because QTextDocument's plain text uses LF.
        RtfReader::read(rtf, cursor);
        EXPECT_EQ(document.toPlainText().toStdString(),
                  QString::fromUtf8(c.expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString());
    }
}
