#include "BrowserTestSupport.h"
#include "FakeTranslationService.h"

#include "engine/text/MagicRewriteText.h"
#include "online/LocalTranslationService.h"
#include "online/TranslationPageAddress.h"
#include "platform/ProgramFolder.h"

#include <QHash>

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
        : m_service({QStringLiteral("eng|spa"), QStringLiteral("spa|eng"), QStringLiteral("eng|cat"),
                     QStringLiteral("cat|eng"), QStringLiteral("es|fr"), QStringLiteral("fra|cat")})
    {
    }

    void SetUp() override { ASSERT_TRUE(m_page.Create()); }

    // Loads the page for a target language and translates text; the result
    // box's text once it shows the end marker, else what it shows after the
    // wait.
    QString Translate(const QString& text, const QString& language, int timeoutMs = 15000)
    {
        const QString page = ResolveTranslationPage(QString(), m_service.address(), QString(),
                                                    QStringLiteral(QUILLORA_PROGRAM_DIR))
                                 .page;
        const QString address = TranslationTarget(page, language);
        m_page.Navigate(QStringLiteral("about:blank")); // as Magic Rewrite does between targets
        m_page.m_strAwaitedUrl = address;
        m_page.m_bPageLoaded = 0;
        m_page.Navigate(address);
        if (!WaitFor([&] { return m_page.m_bPageLoaded == 1; }))
            return QStringLiteral("<page not loaded>");
        m_page.SetElementText(QStringLiteral("source"), text);
        m_page.ClickSubmit();
        QString result;
        WaitFor([&] {
            result = m_page.GetElementText(QStringLiteral("result_box"));
            return IsTranslationComplete(result);
        }, timeoutMs);
        return result;
    }

    FakeTranslationService m_service;
    CTraslateDlg m_page;
};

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
    const struct {
        const char* text;
        const char* target;
        QStringList langpairs; // asked in this order; none: passed through
    } cases[] = {
        {"El perro y la casa de los gatos es una.", "en", {"es|en"}},
        {"The dog and the house of the cats.", "de", {"en|ca"}},          // German is served as Catalan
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

TEST_F(TranslationPageTest, WordsLeftUnknownGetTheirEnglishAtTheEnd)
{
    // "bazo" is made by the first pair and known by no later one; "zork" is
    // known nowhere; "Bennet" is the article's own.
    const QHash<QString, QString> answers = {
        {QStringLiteral("en|es\tBennet saw the spleen of the dogs. Spleen hurts."), QStringLiteral("*Bennet vio el bazo zork de los perros. Bazo duele.")},
        {QStringLiteral("es|fr\tBennet vio el bazo zork de los perros. Bazo duele."), QStringLiteral("*Bennet a vu le *bazo *zork des chiens. *Bazo fait mal.")},
        {QStringLiteral("fr|ca\tBennet a vu le bazo zork des chiens. Bazo fait mal."), QStringLiteral("*Bennet va veure el *bazo *zork dels gossos. *Bazo fa mal.")},
        {QStringLiteral("ca|en\tBennet va veure el bazo zork dels gossos. Bazo fa mal."), QStringLiteral("*Bennet saw the *bazo *zork of the dogs. *Bazo hurts.")},
        {QStringLiteral("es|en\tbazo\nzork\nBazo"), QStringLiteral("Spleen\n*zork\nSpleen")},
    };
    m_service.translate = [&](const FakeTranslationService::Request& r) -> std::optional<QString> {
        QString text = r.text;
        const bool marked = text.endsWith(kMarker);
        if (marked)
            text.chop(kMarker.size());
        const QString answer = answers.value(r.langpair + u'\t' + text, text);
        return answer + (marked ? kMarker : QString());
    };
    const QString result = ThroughChain([this](const QString& text, const QString& language) { return Translate(text, language); },
                                        QStringLiteral("Bennet saw the spleen of the dogs. Spleen hurts.") + kMarker);
    EXPECT_EQ(result, QStringLiteral("Bennet saw the spleen zork of the dogs. Spleen hurts.") + kMarker);
    QStringList asked;
    for (const auto& request : m_service.requests) {
        asked << request.langpair;
        if (request.langpair != QLatin1String("es|en")) {
            EXPECT_FALSE(request.text.contains(u'*')) << request.text.toStdString(); // marks never travel on
        }
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("en|es"), QStringLiteral("es|fr"), QStringLiteral("fr|ca"),
                                  QStringLiteral("ca|en"), QStringLiteral("es|en")}));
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
    const QString pageFile = ResolveTranslationPage(QString(), service.Address(), QString(),
                                                    QStringLiteral(QUILLORA_PROGRAM_DIR))
                                 .page;
    const auto translate = [&](const QString& text, const QString& language) {
        const QString address = TranslationTarget(pageFile, language);
        page.Navigate(QStringLiteral("about:blank"));
        page.m_strAwaitedUrl = address;
        page.m_bPageLoaded = 0;
        page.Navigate(address);
        if (!WaitFor([&] { return page.m_bPageLoaded == 1; }))
            return QStringLiteral("<page not loaded>");
        page.SetElementText(QStringLiteral("source"), text);
        page.ClickSubmit();
        QString result;
        WaitFor([&] {
            result = page.GetElementText(QStringLiteral("result_box"));
            return IsTranslationComplete(result);
        }, 60000);
        return result;
    };
    // Spanish makes "bazo" and "escritorios", which neither French nor
    // Catalan knows; Spanish to English does.
    const QString spanish = translate(QStringLiteral("The spleen and the desks of the house.") + kMarker, QStringLiteral("es"));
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
