#include "BrowserTestSupport.h"
#include "FakeTranslationService.h"

#include "engine/text/MagicRewriteText.h"
#include "online/LocalTranslationService.h"
#include "online/TranslationPageAddress.h"
#include "platform/ProgramFolder.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <utility>

using namespace browser_test;

namespace {

const QString kMarker = QString::fromUtf16(kMagicEndMarker);

QString Upper(const FakeTranslationService::Request& request)
{
    return request.text.toUpper();
}

// Our shipped translation page against a fake service.
class TranslationPageTest : public ::testing::Test
{
protected:
    TranslationPageTest()
        : TranslationPageTest({QStringLiteral("eng|spa"), QStringLiteral("spa|eng"), QStringLiteral("eng|cat"),
                               QStringLiteral("cat|eng"), QStringLiteral("es|fr"), QStringLiteral("fra|cat")})
    {}

    explicit TranslationPageTest(QStringList pairs)
        : m_service(std::move(pairs))
    {}

    void SetUp() override { ASSERT_TRUE(m_page.Create()); }

    // Loads the page for a target language and translates text; the result
    // box's text once it shows the end marker, else what it shows after the
    // wait.
    QString Translate(const QString& text, const QString& language, int timeoutMs = 15000)
    {
        return TranslateOn(m_page, text, language, timeoutMs);
    }

    QString TranslateOn(CTraslateDlg& page, const QString& text, const QString& language, int timeoutMs = 15000)
    {
        const QString file =
            ResolveTranslationPage(QString(), m_service.address(), QString(), QStringLiteral(QUILLORA_PROGRAM_DIR))
                .page;
        const QString address = TranslationTarget(file, language);
        page.Navigate(QStringLiteral("about:blank")); // as Magic Rewrite does between targets
        page.SetAwaitedUrl(address);
        page.ClearPageLoaded();
        page.Navigate(address);
        if (!WaitFor([&] { return page.PageLoaded(); }))
            return QStringLiteral("<page not loaded>");
        page.SetElementText(QStringLiteral("source"), text);
        page.ClickSubmit();
        QString result;
        WaitFor(
            [&] {
                result = page.GetElementText(QStringLiteral("result_box"));
                return IsTranslationComplete(result);
            },
            timeoutMs);
        return result;
    }

    // Magic Rewrite's chain as the program drives it: its stages take turns
    // on two pages, each given the time the program gives a stage.
    QString ThroughChainOnTwoPages(QString text)
    {
        if (!m_otherPage.HasWindow() && !m_otherPage.Create())
            return QStringLiteral("<no second page>");
        CTraslateDlg* pages[] = {&m_page, &m_otherPage};
        int turn = 0;
        for (const char* language : {"es", "fr", "ca", "en"})
            text = TranslateOn(*pages[turn++ % 2], text, QString::fromLatin1(language), 20000);
        return text;
    }

    FakeTranslationService m_service;
    CTraslateDlg m_page;
    CTraslateDlg m_otherPage;
};

// The service's pairs as word-by-word translators over small dictionaries,
// written "langpair word=translation ...; langpair ...". A word of a pair's
// own takes its translation (capitalised or in capitals like it; "_" is a
// blank); "word=" is a word the pair takes for a name and passes on as it
// is; any other word passes on marked "*", as the service marks what it
// does not know. "langpair >word" makes the pair put that word before the
// one in front of it when only a line break parts them, as the service may
// join words across a bare line break into one phrase.
class WordByWord
{
public:
    explicit WordByWord(const QString& table)
    {
        for (const QString& entry : table.split(u';', Qt::SkipEmptyParts)) {
            const QStringList items = entry.simplified().split(u' ');
            const QString pair = items.first();
            for (const QString& item : items.mid(1)) {
                if (item.startsWith(u'>'))
                    m_movers[pair].insert(item.mid(1));
                else
                    m_words[pair].insert(item.section(u'=', 0, 0), item.section(u'=', 1).replace(u'_', u' '));
            }
        }
    }

    std::optional<QString> operator()(const FakeTranslationService::Request& request) const
    {
        static const QRegularExpression word(QStringLiteral("\\p{L}+"));
        QString text = request.text;
        for (const QString& mover : m_movers.value(request.langpair)) {
            text.replace(QRegularExpression(QStringLiteral("(\\p{L}+)\n(%1)(?!\\p{L})").arg(mover)),
                         QStringLiteral("\\2\n\\1"));
        }
        const QHash<QString, QString> words = m_words.value(request.langpair);
        QString out;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            out += text.mid(at, match.capturedStart() - at);
            at = match.capturedEnd();
            const QString original = match.captured();
            const auto found = words.constFind(original.toLower());
            if (found == words.constEnd())
                out += u'*' + original;
            else if (found->isEmpty())
                out += original;
            else
                out += InCaseOf(original, *found);
        }
        return out + text.mid(at);
    }

private:
    static QString InCaseOf(const QString& original, const QString& translation)
    {
        if (original.size() > 1 && original == original.toUpper())
            return translation.toUpper();
        if (original.front().isUpper())
            return translation.front().toUpper() + translation.mid(1);
        return translation;
    }

    QHash<QString, QHash<QString, QString>> m_words;
    QHash<QString, QSet<QString>> m_movers;
};

// Every pair the real service offers; the words of the sentence "The ... is
// with a dog and a cat." in each language on the chain.
const QStringList kAllPairs = {QStringLiteral("eng|spa"), QStringLiteral("spa|eng"), QStringLiteral("eng|cat"),
                               QStringLiteral("cat|eng"), QStringLiteral("es|fr"),   QStringLiteral("fr|es"),
                               QStringLiteral("fra|cat"), QStringLiteral("cat|fra"), QStringLiteral("spa|cat"),
                               QStringLiteral("cat|spa")};
const char* const kSentenceWords = "en|es the=el is=está with=con a=un dog=perro and=y cat=gato;"
                                   "es|fr el=le está=est con=avec un=un perro=chien y=et gato=chat;"
                                   "fr|ca le=el est=és avec=amb un=un chien=gos et=i chat=gat;"
                                   "ca|en el=the és=is amb=with un=a gos=dog i=and gat=cat;";

// Against a service with every pair the real one offers.
class TranslationPageOnAllPairsTest : public TranslationPageTest
{
protected:
    TranslationPageOnAllPairsTest()
        : TranslationPageTest(kAllPairs)
    {}
};

// A service that answers from a table keyed "langpair<tab>text" (the text
// without the end marker, which the answer gets back), else with the text.
std::function<std::optional<QString>(const FakeTranslationService::Request&)>
AnswersByText(const QHash<QString, QString>& answers)
{
    return [answers](const FakeTranslationService::Request& r) -> std::optional<QString> {
        QString text = r.text;
        const bool marked = text.endsWith(kMarker);
        if (marked)
            text.chop(kMarker.size());
        return answers.value(r.langpair + u'\t' + text, text) + (marked ? kMarker : QString());
    };
}

// The stages of Magic Rewrite's chain on one page: each stage's result goes
// into the next.
QString ThroughChain(const std::function<QString(const QString&, const QString&)>& translate, QString text)
{
    for (const char* language : {"es", "fr", "ca", "en"})
        text = translate(text, QString::fromLatin1(language));
    return text;
}

} // namespace

TEST_F(TranslationPageTest, TranslatesLinesWithTheMarkerAlong)
{
    m_service.translate = [](const FakeTranslationService::Request& r) { return std::optional(Upper(r)); };
    EXPECT_EQ(Translate(QStringLiteral("The cat is here.\r\nAnd the dog.") + kMarker, QStringLiteral("es")),
              QStringLiteral("THE CAT IS HERE.\nAND THE DOG.") + kMarker.toUpper());
    ASSERT_EQ(m_service.requests.size(), 1);
    EXPECT_EQ(m_service.requests[0].langpair, QStringLiteral("en|es"));
}

TEST_F(TranslationPageTest, ChoosesPairsByDetectedSourceAndTarget)
{
    const struct
    {
        const char* text;
        const char* target;
        QStringList langpairs; // asked in this order; none: passed through
    } cases[] = {
        {"El perro y la casa de los gatos es una.",
         "en",
         {"es|en", "en|es"}},                                    // then: does English know the words the pair kept?
        {"The dog and the house of the cats.", "de", {"en|ca"}}, // German is served as Catalan
        {"Le chien et la maison des chats est une.", "de", {"fr|ca"}},
        {"El perro y la casa de los gatos es una.", "fr", {"es|fr"}},
        {"The dog and the house of the cats is one.", "fr", {"en|es", "es|fr"}}, // no direct pair
        {"The dog and the house of the cats is one.", "en", {}},
    };
    for (const auto& c : cases) {
        m_service.requests.clear();
        const QString text = QString::fromUtf8(c.text) + kMarker;
        EXPECT_EQ(Translate(text, QString::fromLatin1(c.target)), text) << c.text << " -> " << c.target;
        QStringList asked;
        for (const auto& request : m_service.requests)
            asked << request.langpair;
        EXPECT_EQ(asked, c.langpairs) << c.text << " -> " << c.target;
    }
}

TEST_F(TranslationPageTest, SendsLongTextInPiecesCutAtLineBreaks)
{
    QStringList lines;
    for (int i = 0; i < 240; ++i)
        lines << QStringLiteral("Line %1 of the long article, and the words go on for a while.").arg(i);
    const QString text = lines.join(QStringLiteral("\n")) + kMarker;
    ASSERT_GT(text.size(), 3 * 3500);
    EXPECT_EQ(Translate(text, QStringLiteral("es")), text);
    ASSERT_GE(m_service.requests.size(), 4);
    for (const auto& request : m_service.requests) {
        EXPECT_LE(request.text.size(), 3500);
        for (const QString& line : request.text.split(QLatin1Char('\n')))
            EXPECT_TRUE(lines.contains(line) || line == lines.last() + kMarker) << line.toStdString();
    }
}

TEST_F(TranslationPageTest, ALineLongerThanAPieceIsCutAtASentence)
{
    QString line;
    while (line.size() < 8000)
        line += QStringLiteral("The sentence goes on here. ");
    const QString text = line + QStringLiteral("End") + kMarker;
    EXPECT_EQ(Translate(text, QStringLiteral("es")), text);
    ASSERT_GE(m_service.requests.size(), 3);
    for (const auto& request : m_service.requests) {
        EXPECT_LE(request.text.size(), 3500);
        EXPECT_TRUE(request.text.startsWith(QStringLiteral("The sentence")) || request.text.startsWith(u"End"));
    }
}

TEST_F(TranslationPageTest, APieceThatNeverComesBackLeavesNoResult)
{
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("Line %1 of the article, with words enough to fill the pieces.").arg(i);
    m_service.translate = [](const FakeTranslationService::Request& r) -> std::optional<QString> {
        if (r.text.startsWith(QStringLiteral("Line 0 ")))
            return r.text;
        return std::nullopt;
    };
    const QString result = Translate(lines.join(QStringLiteral("\n")) + kMarker, QStringLiteral("es"), 4000);
    EXPECT_FALSE(IsTranslationComplete(result));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(m_service.requests.size(), 1 + 3); // the first piece, the second tried three times
}

TEST_F(TranslationPageTest, RemovesMarksAndBlanksAroundResults)
{
    m_service.translate = [](const FakeTranslationService::Request&) {
        return std::optional(QStringLiteral("  El #perro y @gato, a@b.com #1 ##casa") + kMarker + QStringLiteral("  "));
    };
    EXPECT_EQ(Translate(QStringLiteral("The dog and the cat.") + kMarker, QStringLiteral("es")),
              QStringLiteral("El perro y gato, a@b.com #1 casa") + kMarker);
}

// A mark before a word led by digits goes too; a number sign the text had
// itself stays.
TEST_F(TranslationPageTest, RemovesMarksBeforeNumbersAndKeepsTheTextsOwnSigns)
{
    m_service.translate = [](const FakeTranslationService::Request&) {
        return std::optional(QStringLiteral("Somos #1 en *2023, la #73.\u00BA vez, @3 y *4") + kMarker);
    };
    EXPECT_EQ(Translate(QStringLiteral("We are #1 in 2023, the 73rd time, 3 and 4.") + kMarker, QStringLiteral("es")),
              QStringLiteral("Somos #1 en 2023, la 73.\u00BA vez, 3 y 4") + kMarker);
}

TEST_F(TranslationPageTest, WordsLeftUnknownGetTheirEnglishAtTheEnd)
{
    // "bazo" is made by the first pair and known by no later one; "zork" is
    // known nowhere; "Bennet" is the article's own.
    const QHash<QString, QString> answers = {
        {QStringLiteral("en|es\tBennet saw the spleen of the dogs. Spleen hurts."),
         QStringLiteral("*Bennet vio el bazo zork de los perros. Bazo duele.")},
        {QStringLiteral("es|fr\tBennet vio el bazo zork de los perros. Bazo duele."),
         QStringLiteral("*Bennet a vu le *bazo *zork des chiens. *Bazo fait mal.")},
        {QStringLiteral("fr|ca\tBennet a vu le bazo zork des chiens. Bazo fait mal."),
         QStringLiteral("*Bennet va veure el *bazo *zork dels gossos. *Bazo fa mal.")},
        {QStringLiteral("ca|en\tBennet va veure el bazo zork dels gossos. Bazo fa mal."),
         QStringLiteral("*Bennet saw the *bazo *zork of the dogs. *Bazo hurts.")},
        {QStringLiteral("es|en\tbazo\n.\nzork"), QStringLiteral("Spleen\n.\n*zork")},
    };
    m_service.translate = AnswersByText(answers);
    const QString result =
        ThroughChain([this](const QString& text, const QString& language) { return Translate(text, language); },
                     QStringLiteral("Bennet saw the spleen of the dogs. Spleen hurts.") + kMarker);
    EXPECT_EQ(result, QStringLiteral("Bennet saw the spleen zork of the dogs. Spleen hurts.") + kMarker);
    QStringList asked;
    for (const auto& request : m_service.requests) {
        asked << request.langpair;
        if (request.langpair != QLatin1String("es|en")) {
            EXPECT_FALSE(request.text.contains(u'*')) << request.text.toStdString(); // marks never travel on
        }
    }
    // "zork" is asked again through French and Catalan, the other route from Spanish.
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("en|es"), QStringLiteral("es|fr"), QStringLiteral("fr|ca"),
                           QStringLiteral("ca|en"), QStringLiteral("es|en"), QStringLiteral("es|fr"),
                           QStringLiteral("fr|ca"), QStringLiteral("ca|en")}));
}

// The stage into English mends the words the chain left foreign, each from
// the language it came from, on the two pages the program drives; a word
// that English knows stays as the last pair left it.
TEST_F(TranslationPageOnAllPairsTest, TheStageIntoEnglishMendsWhatTheChainLeftForeign)
{
    const struct
    {
        const char* what;
        const char* article;
        const char* words; // beside the sentence's own
        const char* english;
    } cases[] = {
        {"a word that one pair passes on as a name and the next does not know", "The plaster is with a dog and a cat.",
         "en|es plaster=yeso; es|fr yeso=; es|en yeso=plaster", "The plaster is with a dog and a cat."},
        {"a word that only a route through two other languages knows", "The mildness is with a dog and a cat.",
         "en|es mildness=dulzura; es|fr dulzura=douceur; fr|ca douceur=dolçor; ca|es dolçor=dulzor;"
         "ca|fr dolçor=douceur; fr|es douceur=suavidad; es|en suavidad=softness",
         "The softness is with a dog and a cat."},
        {"a word that the last pair takes for a name", "The saint is with a dog and a cat.",
         "en|es saint=santo; es|fr santo=saint; fr|ca saint=sant; ca|en sant=; ca|es sant=santo; es|en santo=saint",
         "The saint is with a dog and a cat."},
        {"a word in capitals, a part of a word with a hyphen", "The WAISTCOAT-POCKET is with a dog and a cat.",
         "en|es waistcoat=chaleco pocket=bolsillo; es|fr chaleco=gilet bolsillo=poche; fr|ca gilet= poche=butxaca;"
         "ca|en butxaca=pocket; fr|es gilet=chaleco; es|en chaleco=waistcoat",
         "The WAISTCOAT-POCKET is with a dog and a cat."},
        {"a word that the stage on the other page saw left", "The funeral is with a dog and a cat.",
         "en|es funeral=exequias; es|fr exequias=obsèques; fr|es obsèques=exequias; es|en exequias=funeral",
         "The funeral is with a dog and a cat."},
        {"two words mended at once keep their places", "The clergyman is with a miser and a cat.",
         "en|es clergyman=clérigo miser=avaro; es|en clérigo=clergyman avaro=miser >avaro",
         "The clergyman is with a miser and a cat."},
        {"a word that English knows", "The house is with a man and a cat.",
         "en|es house=casa man=hombre home=casa; es|fr casa=maison hombre=homme; fr|ca maison=casa homme=home;"
         "ca|en casa=home home=man",
         "The home is with a man and a cat."},
        {"a word that English has too, from a language before the last pair's", "So the cat is with a dog.",
         "en|es so=tan tan=bronceado; es|fr tan=; fr|ca tan=; ca|en tan=; es|en tan=so", "So the cat is with a dog."},
        {"an English word the pairs after the first passed on", "The western dog is with a cat.",
         "en|es western=occidental occidental=occidental; es|fr occidental=; fr|ca occidental=; ca|en occidental=;"
         "es|en occidental=western",
         "The western dog is with a cat."},
        {"a word that a later pair made again in its own language", "As the cat is with a dog.",
         "en|es as=como; es|fr como=c\u00F4me; fr|ca c\u00F4me=como; es|en como=as", "As the cat is with a dog."},
    };
    for (const auto& c : cases) {
        m_service.translate = WordByWord(QString::fromUtf8(kSentenceWords) + QString::fromUtf8(c.words));
        EXPECT_EQ(ThroughChainOnTwoPages(QString::fromUtf8(c.article) + kMarker).toStdString(),
                  (QString::fromUtf8(c.english) + kMarker).toStdString())
            << c.what;
    }
}

// No mark of the service travels on or reaches the end: before a word led
// by digits, in a hyphenated word, at a sentence start. A word led by
// digits that the last pair marks is the article's word of its number.
TEST_F(TranslationPageOnAllPairsTest, MarkedWordsNeverReachTheEnd)
{
    const QHash<QString, QString> answers = {
        {QStringLiteral("en|es\tSpleen hurts the rabbit-hole. The 73rd Congress met."),
         QStringLiteral("*Bazo duele el conejo-*agujero. El #73.\u00BA Congreso se reuni\u00F3.")},
        {QStringLiteral("es|fr\tBazo duele el conejo-agujero. El 73.\u00BA Congreso se reuni\u00F3."),
         QStringLiteral("*Bazo fait mal le lapin-trou. Le @73e Congr\u00E8s s'est r\u00E9uni.")},
        {QStringLiteral("fr|ca\tBazo fait mal le lapin-trou. Le 73e Congr\u00E8s s'est r\u00E9uni."),
         QStringLiteral("*Bazo fa mal el conill-forat. El 73e Congr\u00E9s es va reunir.")},
        {QStringLiteral("ca|en\tBazo fa mal el conill-forat. El 73e Congr\u00E9s es va reunir."),
         QStringLiteral("*Bazo hurts the *rabbit-hole. The *73e Congress met.")},
        {QStringLiteral("es|en\tbazo"), QStringLiteral("Spleen")},
    };
    m_service.translate = AnswersByText(answers);
    const QString english =
        ThroughChainOnTwoPages(QStringLiteral("Spleen hurts the rabbit-hole. The 73rd Congress met.") + kMarker);
    EXPECT_EQ(english.toStdString(),
              (QStringLiteral("Spleen hurts the rabbit-hole. The 73rd Congress met.") + kMarker).toStdString());
    static const QRegularExpression kMark(QStringLiteral("(^|[^\\p{L}\\p{N}])[*#@]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& request : m_service.requests)
        EXPECT_FALSE(request.text.contains(kMark)) << request.text.toStdString(); // marks never travel on
}

// A pair that never answers holds the stage into English back no longer
// than Magic Rewrite waits for a stage: the words mended by then are in.
TEST_F(TranslationPageOnAllPairsTest, ARouteThatNeverAnswersLeavesItsWordAsItIs)
{
    m_service.translate =
        WordByWord(QString::fromUtf8(kSentenceWords) +
                   QStringLiteral("en|es saint=santo mildness=dulzura; es|fr santo=saint dulzura=douceur;"
                                  "fr|ca saint=sant douceur=dolçor; ca|en sant=;"
                                  "ca|es sant=santo dolçor=dulzor; es|en santo=saint"));
    m_service.delayMs = [](const FakeTranslationService::Request& request) {
        return request.langpair == QLatin1String("ca|fr") ? 10 * 60 * 1000 : 0;
    };
    const QString english = ThroughChainOnTwoPages(QStringLiteral("The saint is with a mildness and a cat.") + kMarker);
    EXPECT_EQ(english.toStdString(),
              (QString::fromUtf8("The saint is with a dolçor and a cat.") + kMarker).toStdString());
    QStringList asked;
    for (const auto& request : m_service.requests)
        asked << request.langpair;
    EXPECT_TRUE(asked.contains(QStringLiteral("ca|fr"))); // the route through two languages was tried
}

TEST(TranslationPageOnTheService, ASpanishWordLeftUntranslatedComesBackInEnglish)
{
    LocalTranslationService::Launcher launcher = LocalTranslationService::DefaultLauncher();
    launcher.script = JoinPath(QStringLiteral(QUILLORA_PROGRAM_DIR), QStringLiteral("translation-service.py"));
    LocalTranslationService service(launcher, nullptr);
    QString error;
    ASSERT_TRUE(service.Start(&error)) << error.toStdString();
    CTraslateDlg page;
    ASSERT_TRUE(page.Create());
    const QString pageFile =
        ResolveTranslationPage(QString(), service.Address(), QString(), QStringLiteral(QUILLORA_PROGRAM_DIR)).page;
    const auto translate = [&](const QString& text, const QString& language) {
        const QString address = TranslationTarget(pageFile, language);
        page.Navigate(QStringLiteral("about:blank"));
        page.SetAwaitedUrl(address);
        page.ClearPageLoaded();
        page.Navigate(address);
        if (!WaitFor([&] { return page.PageLoaded(); }))
            return QStringLiteral("<page not loaded>");
        page.SetElementText(QStringLiteral("source"), text);
        page.ClickSubmit();
        QString result;
        WaitFor(
            [&] {
                result = page.GetElementText(QStringLiteral("result_box"));
                return IsTranslationComplete(result);
            },
            60000);
        return result;
    };
    // Spanish makes "bazo" and "escritorios", which neither French nor
    // Catalan knows; Spanish to English does.
    const QString spanish =
        translate(QStringLiteral("The spleen and the desks of the house.") + kMarker, QStringLiteral("es"));
    ASSERT_TRUE(spanish.contains(QStringLiteral("bazo"))) << spanish.toStdString();
    const QString french = translate(spanish, QStringLiteral("fr"));
    const QString catalan = translate(french, QStringLiteral("ca"));
    ASSERT_TRUE(catalan.contains(QStringLiteral("bazo"))) << catalan.toStdString();
    const QString english = translate(catalan, QStringLiteral("en"));
    EXPECT_TRUE(IsTranslationComplete(english)) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("spleen"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("desks"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("bazo"))) << english.toStdString();
    EXPECT_FALSE(english.contains(u'*')) << english.toStdString();
    service.Stop();
}
