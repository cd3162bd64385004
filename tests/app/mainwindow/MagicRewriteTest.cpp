// Magic Rewrite on a real main dialog: through the real local service, and
// against pages and services of the test's own for the endings.
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"

#include "../../online/FakeTranslationService.h"
#include "../KeyedLibrary.h"
#include "../MainWindowControls.h"
#include "TempProgramFolder.h"
#include "TimerGap.h"
#include "engine/text/MagicRewriteText.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

const QString kBom = QString(QChar(0xFEFF));

QByteArray ShippedFile(const QString& folder, const QString& name)
{
    QByteArray bytes;
    ReadFileBytes(folder + u'/' + name, &bytes);
    return bytes;
}

// English prose of exactly length characters.
QString Article(qsizetype length)
{
    static const char* const kSentences[] = {
        "The old house stands at the end of the street, and the children play in its garden every day.",
        "My brother works in a big city where the people are friendly and the trains are always late.",
        "We went to the market in the morning to buy fresh bread, cheese and some green apples.",
        "The teacher explained the lesson again because many students did not understand it.",
        "In the evening the family sits together and talks about the news of the day.",
    };
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QString::fromLatin1(kSentences[i % 5]) + (i % 3 == 2 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    return text.left(length);
}

int CountWords(const QString& text, const QStringList& words)
{
    int count = 0;
    for (const QString& word : text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+"))))
        count += words.contains(word);
    return count;
}

struct Box
{
    QString text;
    QMessageBox::Icon icon;
    QString article; // what the article editor showed as the box came up
};

// The longest a wait may hold the window in these tests: several frames,
// far below the shortest of the waits that used to hold it.
constexpr qint64 kAnsweringGapMs = 200;

// A page server that answers its home (the probe) and never finishes a page.
// It serves from a thread of its own: the probe waits on the UI thread.
class HangingPageServer
{
public:
    HangingPageServer()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~HangingPageServer()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString page() const { return QStringLiteral("http://127.0.0.1:%1/translate").arg(m_port); }
    // Its home answers: a probe that the UI thread can wait for.
    QString home() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    struct Context : QObject
    {};

    void listen()
    {
        m_server = std::make_unique<QTcpServer>();
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (socket->readAll().startsWith("GET / "))
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    else
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>"); // never ends
                });
            }
        });
    }

    QThread m_thread;
    Context m_context; // lives in m_thread
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
};

class MagicRewrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString program = QStringLiteral(QUILLORA_PROGRAM_DIR);
        for (const QString& name : {QStringLiteral("translate.html"), QStringLiteral("translation-service.py")})
            folder.writeBytes(name, ShippedFile(program, name));
        folder.writeBytes(QStringLiteral("Language/English.ini"),
                          ShippedFile(program + QStringLiteral("/Language"), QStringLiteral("English.ini")));
        WriteKeyedLibrary(folder, {{QStringLiteral("house"), QStringLiteral("noun"), QStringLiteral("home")}});
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append({request.text, request.icon, dialog ? ui().editArticle().GetWindowText() : QString()});
            return QMessageBox::Ok;
        });
        g_strLanguage = QStringLiteral("English");
    }

    void TearDown() override
    {
        dialog.reset();
        MessageBox::setHandlerForTests(nullptr);
        g_bAutoRewriteBusy = false;
    }

    // Starts the dialog with the magic-rewrite settings given as lines.
    void start(const QStringList& settings = {})
    {
        QString text = DefaultConfigText();
        for (const QString& line : settings)
            text += line + QStringLiteral("\r\n");
        folder.writeUtf16(QStringLiteral("Config.ini"), kBom + text);
        dialog = std::make_unique<CSynpadDlg>();
        ASSERT_TRUE(dialog->OnInitDialog());
    }

    // Presses Magic Rewrite with article in the editor; returns when the run
    // has ended, with the progress steps seen on the way.
    QList<int> press(const QString& article, const std::function<void()>& during = {})
    {
        ui().editArticle().SetWindowText(article);
        QList<int> steps{ui().dlgProgress().LitCells()};
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!ui().dlgProgress().HasWindow())
                return;
            if (steps.last() != ui().dlgProgress().LitCells() || steps.size() == 1)
                steps.append(ui().dlgProgress().LitCells());
            if (during)
                during();
        });
        watch.start(50);
        dialog->OnBnClickedMagicRewrite();
        watch.stop();
        if (steps.last() != ui().dlgProgress().LitCells())
            steps.append(ui().dlgProgress().LitCells());
        steps.removeFirst(); // the value before the run
        return steps;
    }

    QString languageText(int number) const
    {
        return LanguageMessageText(LoadLanguageText(QStringLiteral("English")), number);
    }

    // Runs Magic Rewrite on the article and kills the program's own service
    // once the run is two steps in; whether it got that far.
    bool pressAndKillTheOwnService(const QString& article)
    {
        bool killed = false;
        press(article, [&] {
            if (!killed && ui().dlgProgress().LitCells() >= 2) {
                killed = true;
                ::kill(pid_t(dialog->MagicRewrite().OwnService().ProcessId()), SIGKILL);
            }
        });
        return killed;
    }

    // The two translation pages, windows of their own.
    bool pagesDestroyed() const
    {
        return !gui::FindWindow<CTraslateDlg>(QStringLiteral("dlgTranslate1")).HasWindow() &&
            !gui::FindWindow<CTraslateDlg>(QStringLiteral("dlgTranslate2")).HasWindow();
    }

    MainWindowControls ui() const { return MainWindowControls(*dialog); }

    TempProgramFolder folder;
    QList<Box> boxes;
    std::unique_ptr<CSynpadDlg> dialog;
};

} // namespace

TEST_F(MagicRewrite, RewritesThroughTheRealServiceByLength)
{
    const QStringList english{QStringLiteral("the"), QStringLiteral("and"), QStringLiteral("of"), QStringLiteral("is")};
    const QStringList others{QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("les"),
                             QStringLiteral("i"),  QStringLiteral("y"),  QStringLiteral("et")};
    start();
    const struct
    {
        qsizetype length;
        const char* lang2;
        const char* lang3;
    } cases[] = {{1499, "de", "en"}, {1500, "fr", "de"}};
    for (const auto& c : cases) {
        const QString article = Article(c.length);
        const QList<int> steps = press(article);
        const QString result = ui().editArticle().GetWindowText();
        EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? "" : boxes.first().text.toStdString());
        EXPECT_EQ(steps, (QList<int>{0, 2, 4, 6, 8, 9, 10})) << c.length;
        EXPECT_EQ(dialog->MagicRewrite().RunTexts().lang1, QStringLiteral("es"));
        EXPECT_EQ(dialog->MagicRewrite().RunTexts().lang2, QString::fromLatin1(c.lang2));
        EXPECT_EQ(dialog->MagicRewrite().RunTexts().lang3, QString::fromLatin1(c.lang3));
        EXPECT_NE(result, article);
        EXPECT_GT(CountWords(result, english), 3 * CountWords(result, others)) << result.toStdString();
        EXPECT_FALSE(result.contains(QStringLiteral("<<")) || result.contains(QStringLiteral(">>")))
            << result.toStdString();
        EXPECT_GT(result.size(), c.length / 2);
        EXPECT_EQ(ui().editSource().GetWindowText(), article);
        // The run has ended: its service stopped, its pages gone.
        EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
        EXPECT_FALSE(dialog->MagicRewrite().OwnService().IsRunning());
        EXPECT_TRUE(pagesDestroyed());
        EXPECT_FALSE(ui().dlgProgress().HasWindow());
    }
}

TEST_F(MagicRewrite, APageThatNeverCompletesTimesOutAndRestores)
{
    HangingPageServer server;
    start({QStringLiteral("Translation Page=") + server.page()});
    const QString article = QStringLiteral("A short article.");
    QElapsedTimer clock;
    clock.start();
    const QList<int> steps = press(article);
    EXPECT_GE(clock.elapsed(), 15000 + 3000);
    EXPECT_EQ(steps, QList<int>{0});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, languageText(15));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(ui().editArticle().GetWindowText(), article);
    EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
    EXPECT_TRUE(pagesDestroyed());
}

TEST_F(MagicRewrite, CancelRestoresAfterAPauseWithoutAMessage)
{
    HangingPageServer server;
    start({QStringLiteral("Translation Page=") + server.page()});
    const QString article = QStringLiteral("An article to keep.");
    // The window's event loop answers while the restore's text is shown.
    const TimerGap restoreGap([this] {
        return dialog && ui().editArticle().GetWindowText() == QStringLiteral("Restore Original Article...");
    });
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    clock.start();
    press(article, [&] {
        if (cancelledAt < 0 && clock.elapsed() > 1000) {
            cancelledAt = clock.elapsed();
            ui().dlgProgress().cancelButton()->click();
        }
    });
    EXPECT_GE(clock.elapsed() - cancelledAt, 3000);
    EXPECT_LT(clock.elapsed() - cancelledAt, 6000);
    EXPECT_GT(restoreGap.countedTicks(), 0) << "the restore's text never reached the event loop";
    EXPECT_LT(restoreGap.longestMs(), kAnsweringGapMs);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(ui().editArticle().GetWindowText(), article);
    EXPECT_FALSE(ui().dlgProgress().CancelRequested());
    EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
    EXPECT_TRUE(pagesDestroyed());
}

TEST_F(MagicRewrite, TheRunsOwnServiceDyingEndsItWithTheArticleBack)
{
    start();
    const QString article = Article(600);
    ASSERT_TRUE(pressAndKillTheOwnService(article));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("apertium-apy"))) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].article, article) << "the box says the article is restored: it is, before the box shows";
    EXPECT_EQ(ui().editArticle().GetWindowText(), article);
    EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
    EXPECT_TRUE(pagesDestroyed());
}

// The own service's death belongs to its run: the next run, through a
// service of the user's own, goes through.
TEST_F(MagicRewrite, AfterTheOwnServiceDiedAConfiguredServiceStillWorks)
{
    start();
    const QString article = Article(600);
    ASSERT_TRUE(pressAndKillTheOwnService(article));
    ASSERT_EQ(boxes.size(), 1);
    boxes.clear();

    FakeTranslationService service({QStringLiteral("eng|spa"), QStringLiteral("eng|cat"), QStringLiteral("eng|fra"),
                                    QStringLiteral("spa|eng"), QStringLiteral("cat|eng"), QStringLiteral("fra|eng")});
    // The fake service answers on the UI thread, which the probe blocks: the probe asks another server.
    HangingPageServer probe;
    QString text = DefaultConfigText() + QStringLiteral("Translation Service=") + service.address() +
        QStringLiteral("\r\nConnection Probe=") + probe.home() + QStringLiteral("\r\n");
    folder.writeUtf16(QStringLiteral("Config.ini"), kBom + text);
    const QString second = QStringLiteral("The second article is short.");
    const QList<int> steps = press(second);
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? "" : boxes.first().text.toStdString());
    EXPECT_EQ(steps, (QList<int>{0, 2, 4, 6, 8, 9, 10}));
    EXPECT_EQ(ui().editArticle().GetWindowText(), second) << "the fake service gives the text back";
    EXPECT_FALSE(service.requests.isEmpty());
    EXPECT_FALSE(dialog->MagicRewrite().OwnService().IsRunning()) << "the own service was not needed";
    EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
    EXPECT_TRUE(pagesDestroyed());
}

// A service without a pair the chain needs: the page says so at once, and
// the message names the pair instead of waiting for the time-out.
TEST_F(MagicRewrite, AMissingPairIsNamedAndTheArticleRestored)
{
    FakeTranslationService service({QStringLiteral("eng|spa")}); // nothing into German (served as Catalan)
    HangingPageServer probe;
    start({QStringLiteral("Translation Service=") + service.address(),
           QStringLiteral("Connection Probe=") + probe.home()});
    const QString article = QStringLiteral("A short article about the house.");
    QElapsedTimer clock;
    clock.start();
    const QList<int> steps = press(article);
    EXPECT_LT(clock.elapsed(), 12000) << "well before the stage's time-out of 20 s";
    EXPECT_EQ(steps, (QList<int>{0, 2, 4}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral(
                  "The translation service has no language pair for en \u2192 ca. The original article is restored."));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].article, article) << "restored before the box says so";
    EXPECT_EQ(ui().editArticle().GetWindowText(), article);
    EXPECT_FALSE(dialog->MagicRewrite().IsRunning());
    EXPECT_TRUE(pagesDestroyed());
    EXPECT_FALSE(ui().dlgProgress().HasWindow());
}

// The pauses between a short text's steps keep their lengths, and the
// window's event loop answers throughout them: the box repaints and its
// Cancel can be pressed at any moment.
TEST_F(MagicRewrite, TheShortTextsPausesLeaveTheWindowAnswering)
{
    FakeTranslationService service(
        {QStringLiteral("eng|spa"), QStringLiteral("eng|cat"), QStringLiteral("spa|eng"), QStringLiteral("cat|eng")});
    HangingPageServer probe;
    start({QStringLiteral("Translation Service=") + service.address(),
           QStringLiteral("Connection Probe=") + probe.home()});
    const QString article = QStringLiteral("A short text, well under a thousand characters.");
    const TimerGap stagesGap([this] { return dialog && ui().dlgProgress().isVisible(); });
    QElapsedTimer clock;
    clock.start();
    const QList<int> steps = press(article);
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? "" : boxes.first().text.toStdString());
    EXPECT_EQ(steps, (QList<int>{0, 2, 4, 6, 8, 9, 10}));
    // 150 + 200, 100 + 400, 150 + 1000 and 200 ms between the steps.
    EXPECT_GE(clock.elapsed(), 2200);
    EXPECT_GT(stagesGap.countedTicks(), 0);
    EXPECT_LT(stagesGap.longestMs(), kAnsweringGapMs);
    EXPECT_EQ(ui().editArticle().GetWindowText(), article) << "the fake service gives the text back";
}

// A translation page file that cannot work is named at once, before the
// run changes anything: no progress box, no pages, no service, and the
// article as it was.
TEST_F(MagicRewrite, APageFileThatCannotWorkIsNamedAtOnce)
{
    const QString page = QDir::toNativeSeparators(folder.filePath(QStringLiteral("translate.html")));
    const QByteArray shipped = folder.readBytes(QStringLiteral("translate.html"));
    const struct
    {
        const char* name;
        std::function<void()> spoil;
        QString message;
    } cases[] = {
        {"missing", [&] { QFile::remove(page); },
         QStringLiteral("The translation page %1 is missing. Magic Rewrite cannot start; the article stays as it is.")
             .arg(page)},
        {"unreadable (a folder)",
         [&] {
             QFile::remove(page);
             QDir().mkdir(page);
         },
         QStringLiteral("The translation page %1 could not be read: ").arg(page)},
        {"another page",
         [&] {
             QDir(page).removeRecursively();
             folder.writeBytes(QStringLiteral("translate.html"), "<html><body><p id=\"source\"></p></body></html>");
         },
         QStringLiteral("%1 is not the translation page: it has no element with the id result_box, gt-submit. Magic "
                        "Rewrite cannot start; the article stays as it is.")
             .arg(page)},
    };
    start();
    const QString article = QStringLiteral("An article that stays.");
    for (const auto& c : cases) {
        c.spoil();
        boxes.clear();
        ui().editSource().SetWindowText(QStringLiteral("the pane before"));
        QElapsedTimer clock;
        clock.start();
        const QList<int> steps = press(article);
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
        EXPECT_TRUE(steps.isEmpty()) << c.name << ": no progress box";
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_TRUE(boxes[0].text.startsWith(c.message)) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical) << c.name;
        EXPECT_EQ(ui().editArticle().GetWindowText(), article) << c.name;
        EXPECT_EQ(ui().editSource().GetWindowText(), QStringLiteral("the pane before")) << c.name;
        EXPECT_FALSE(dialog->MagicRewrite().IsRunning()) << c.name;
        EXPECT_FALSE(dialog->MagicRewrite().OwnService().IsRunning()) << c.name;
        EXPECT_TRUE(pagesDestroyed()) << c.name;
    }
    // The page back in its place: the next run goes through.
    folder.writeBytes(QStringLiteral("translate.html"), shipped);
    boxes.clear();
    EXPECT_EQ(press(QStringLiteral("A short article.")), (QList<int>{0, 2, 4, 6, 8, 9, 10}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MagicRewrite, Refusals)
{
    QTcpServer closed; // a port nobody answers on once closed
    closed.listen(QHostAddress::LocalHost, 0);
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    FakeTranslationService service({QStringLiteral("eng|spa")});
    // A run under way waits on this page until the case cancels it.
    HangingPageServer hanging;
    const struct
    {
        const char* name;
        QStringList settings;
        QString article;
        bool running;
        bool autoRewriting;
        int message;
    } cases[] = {
        {"no article", {}, QString(), false, false, 12},
        {"auto-rewrite under way", {}, QStringLiteral("Text."), false, true, 16},
        {"magic rewrite under way",
         {QStringLiteral("Translation Page=") + hanging.page()},
         QStringLiteral("Text."),
         true,
         false,
         14},
        {"probe unanswered",
         {QStringLiteral("Translation Service=") + service.address(),
          QStringLiteral("Connection Probe=") + unreachable},
         QStringLiteral("Text."),
         false,
         false,
         26},
        {"page's home unreachable",
         {QStringLiteral("Translation Page=") + unreachable + QStringLiteral("translate")},
         QStringLiteral("Text."),
         false,
         false,
         26},
    };
    for (const auto& c : cases) {
        start(c.settings);
        boxes.clear();
        ui().stcWordAmount().ShowWindow(SW_SHOW);
        g_bAutoRewriteBusy = c.autoRewriting;
        // A run under way: the button pressed again while its box is up,
        // then the run cancelled (which restores the article, without a box).
        bool pressedAgain = false;
        bool runningAfterRefusal = false;
        const auto pressAgain = [&] {
            if (pressedAgain)
                return;
            pressedAgain = true;
            ui().stcWordAmount().ShowWindow(SW_SHOW);
            dialog->OnBnClickedMagicRewrite();
            runningAfterRefusal = dialog->MagicRewrite().IsRunning();
            ui().dlgProgress().cancelButton()->click();
        };
        press(c.article, c.running ? std::function<void()>(pressAgain) : std::function<void()>());
        EXPECT_EQ(pressedAgain, c.running) << c.name;
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes[0].text, languageText(c.message)) << c.name;
        EXPECT_EQ(ui().editArticle().GetWindowText(), c.article) << c.name;
        EXPECT_TRUE(ui().stcWordAmount().isHidden()) << c.name;
        EXPECT_EQ(c.running ? runningAfterRefusal : dialog->MagicRewrite().IsRunning(), c.running) << c.name;
        EXPECT_TRUE(pagesDestroyed()) << c.name; // the pages are not touched
        EXPECT_FALSE(dialog->MagicRewrite().OwnService().IsRunning()) << c.name;
        g_bAutoRewriteBusy = false;
    }
}
