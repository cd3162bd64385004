/*
 * Tests the update check, in which a CRenewicker fetches update.ini from a local TestHttpServer,
 * compares its Version with the test program's own file version, and leaves the fetched file in a
 * temporary program folder. The UpdateCheck fixture gives each test one folder and one server, and
 * check() builds a new checker, opens its session, then checks. A checker whose session was never
 * opened reports kNoInternetSession instead. The other tests cover error statuses, a port with no
 * listener, address canonicalisation, addresses read from Online.ini, and limits on time, size and
 * redirect protocols.
 */
#include "online/Renewicker.h"

#include "TempProgramFolder.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// This test program carries the file version 1.1.5.0 (tests/CMakeLists.txt).
const char* const kOwnVersion = "1.1.5.0";

// Builds a CRLF ini with the given line placed between AppName and Website in [Program]. For
// example, "Version=1.2" yields "...AppName=...\r\nVersion=1.2\r\nWebsite=...".
QByteArray UpdateIni(const QByteArray& versionLine)
{
    return "[Program]\r\nAppName=Quillora\r\n" + versionLine +
        "\r\nWebsite=www.example.test\r\n[Update]\r\nPackNumber=1\r\n";
}

class UpdateCheck : public ::testing::Test
{
protected:
    // The default path is this test program, whose version is kOwnVersion. The update folder
    // address is baseAddress plus "/download/update/", matching the path the tests serve
    // update.ini on.
    int check(const QString& programPath = GetProgramPath())
    {
        CRenewicker checker(OnlineSettings::from(server.baseAddress(), server.baseAddress() + "/download/update/"),
                            programPath);
        checker.OpenSession();
        return checker.CheckForUpdate();
    }

    TempProgramFolder folder;
    TestHttpServer server;
};

} // namespace

TEST_F(UpdateCheck, PublishedVersionAgainstTheOwnOne)
{
    // Guards every case below: each expected result assumes the own version is exactly 1.1.5.0.
    ASSERT_EQ(GetFileVersionString(GetProgramPath()), QLatin1String(kOwnVersion));
    const struct
    {
        const char* versionLine;
        int expected;
    } cases[] = {
        {"Version=1.2", kUpdateAvailable},      {"Version=1.1.5.1", kUpdateAvailable},
        {"Version=1..3", kUpdateAvailable},   // reads as 1.3
        {"Version=1.1.5.0", kNoNewerVersion}, // equal
        {"Version=01.1.5", kNoNewerVersion},    {"Version=1.1.4.9", kNoNewerVersion},
        {"Version=1.2.0.0.1", kNoNewerVersion}, // malformed: five fields
        {"Version=1.2b", kNoNewerVersion},      // malformed: a letter
        {"Version=2. 0", kNoNewerVersion},      // malformed: a blank inside
        {"AppVersion=9.9", kNoNewerVersion},    // no Version: "1.0.0.0"
    };
    // Every round serves a new update.ini on the same path of the shared server, then runs a fresh
    // check against it.
    for (const auto& c : cases) {
        const QByteArray ini = UpdateIni(c.versionLine);
        server.serve(QStringLiteral("/download/update/update.ini"), ini);
        EXPECT_EQ(check(), c.expected) << c.versionLine;
        // The downloaded bytes are kept whatever the comparison gave, including for malformed
        // versions.
        EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), ini) << "kept for the updater";
    }
}

TEST_F(UpdateCheck, AnErrorAnswerIsAFailedRequestAndKeepsTheLastFile)
{
    const QByteArray previous = UpdateIni("Version=1.0");
    // A known earlier file is written first, so the test can see whether a failed answer overwrote
    // it.
    folder.writeBytes(QStringLiteral("update.ini"), previous);
    for (const int status : {404, 500}) {
        // The body carries Version=9.0, which would count as newer, so only the status can make
        // this fail.
        server.serve(QStringLiteral("/download/update/update.ini"), UpdateIni("Version=9.0"), status);
        EXPECT_EQ(check(), kUpdateRequestFailed) << status;
        EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), previous) << status;
    }
}

TEST_F(UpdateCheck, NoServerIsAFailedRequest)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port, which is read and then closed, so nothing accepts
    // connections there.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close(); // nobody listens there now
    CRenewicker checker(OnlineSettings::from(QStringLiteral("http://127.0.0.1:%1").arg(port), QString()));
    checker.OpenSession();
    EXPECT_EQ(checker.CheckForUpdate(), kUpdateRequestFailed);
}

TEST_F(UpdateCheck, WithoutOwnVersionOrSessionNothingIsCompared)
{
    server.serve(QStringLiteral("/download/update/update.ini"), UpdateIni("Version=9.0"));
    EXPECT_EQ(check(QStringLiteral(QUILLORA_LAUNCH_RECORDER)), kOwnVersionUnavailable);
    EXPECT_EQ(check(QStringLiteral(QUILLORA_VERSION_PROBE_0)), kOwnVersionUnavailable);

    // OpenSession is never called on this checker.
    CRenewicker unopened(OnlineSettings::from(server.baseAddress(), QString()));
    EXPECT_EQ(unopened.CheckForUpdate(), kNoInternetSession);
}

TEST_F(UpdateCheck, OpenUrlGivesTheCanonicalAddress)
{
    CRenewicker checker(OnlineSettings::from(server.baseAddress(), QString()));
    checker.OpenSession();
    QString address = QStringLiteral("http://127.0.0.1:8/download/update/new file.ini");
    // OpenUrl rewrites its argument in place. Here the space in the file name becomes %20.
    ASSERT_TRUE(checker.OpenUrl(address).has_value());
    EXPECT_EQ(address, QStringLiteral("http://127.0.0.1:8/download/update/new%20file.ini"));

    // Refused are an ftp and a file scheme, a bare relative name, and an http address padded with
    // 1100 letters.
    for (const QString& refused :
         {QStringLiteral("ftp://127.0.0.1/update.ini"), QStringLiteral("file:///etc/passwd"),
          QStringLiteral("update.ini"), QStringLiteral("http://127.0.0.1/") + QString(1100, u'a')}) {
        // A copy is passed because OpenUrl may rewrite its argument, while the original is still
        // needed for the message.
        QString copy = refused;
        EXPECT_FALSE(checker.OpenUrl(copy).has_value()) << refused.left(40).toStdString();
    }
}

TEST(OnlineSettings, AddressesFromTheInstallationFile)
{
    TempProgramFolder folder;
    // The installation's default (tests otherwise default to a closed local port).
    OnlineSettings::SetDefaultWebsiteForTests(QString());
    // The load must fall between the two setter calls. An empty website selects kDefaultWebsite,
    // and the second call restores the closed local port for later tests.
    const OnlineSettings defaults = OnlineSettings::load();
    OnlineSettings::SetDefaultWebsiteForTests(QStringLiteral("http://127.0.0.1:0"));
    EXPECT_EQ(defaults.website, QLatin1String(OnlineSettings::kDefaultWebsite));
    EXPECT_TRUE(defaults.website.startsWith(QLatin1String("https://")));
    EXPECT_EQ(defaults.updateFileAddress(), defaults.website + "/download/update/update.ini");

    folder.writeBytes(QStringLiteral("Online.ini"), "[Online]\r\nWebsite=https://site.test/\r\n");
    const OnlineSettings site = OnlineSettings::load();
    // The trailing slash of Website is dropped, and the page addresses are built on the bare site.
    EXPECT_EQ(site.homepageAddress(), QStringLiteral("https://site.test"));
    EXPECT_EQ(site.supportAddress(), QStringLiteral("https://site.test/support.html"));
    EXPECT_EQ(site.faqAddress(), QStringLiteral("https://site.test/faq.html"));
    EXPECT_EQ(site.updatePageAddress(), QStringLiteral("https://site.test/download/update/update.html"));

    folder.writeBytes(QStringLiteral("Online.ini"),
                      "[Online]\r\nWebsite=https://site.test\r\nUpdateFolder=https://files.test/q\r\n");
    // UpdateFolder takes precedence over the folder derived from Website.
    EXPECT_EQ(OnlineSettings::load().updateFileAddress(), QStringLiteral("https://files.test/q/update.ini"));
}

// A server that stalls, trickles or floods: the check gives up within its
// time limit, and the last update.ini stays as it was.
TEST(UpdateCheckLimits, AServerThatStallsTricklesOrFloodsIsAFailedRequest)
{
    const QString path = QStringLiteral("/download/update/update.ini");
    const QByteArray newer = UpdateIni("Version=9.0");
    const struct
    {
        const char* name;
        std::function<void(TestHttpServer&)> answer;
    } cases[] = {
        {"stalls after the head",
         [&](TestHttpServer& server) {
             server.serve(path, newer);
             // A hold after 0 bytes sends the head and then no body.
             server.holdAfter(path, 0);
         }},
        {"stalls half way",
         [&](TestHttpServer& server) {
             server.serve(path, newer);
             server.holdAfter(path, 20);
         }},
        {"2 bytes a second",
         [&](TestHttpServer& server) {
             server.serve(path, newer);
             server.trickle(path, 2);
         }},
        {"200 MB announced", [&](TestHttpServer& server) { server.serveStream(path, 200LL << 20, true); }},
        {"200 MB unannounced", [&](TestHttpServer& server) { server.serveStream(path, 200LL << 20, false); }},
        {"one byte too many",
         [&](TestHttpServer& server) { server.serveStream(path, CRenewicker::kMaxUpdateFileBytes + 1, false); }},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder and server, so a held connection from one case cannot
        // reach the next.
        TempProgramFolder folder;
        const QByteArray previous = UpdateIni("Version=1.0");
        folder.writeBytes(QStringLiteral("update.ini"), previous);
        TestHttpServer server;
        c.answer(server);
        CRenewicker checker(OnlineSettings::from(server.baseAddress(), server.baseAddress() + "/download/update/"));
        checker.OpenSession();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(checker.CheckForUpdate(), kUpdateRequestFailed) << c.name;
        // The allowance is kTimeLimitSeconds plus 3 seconds, in milliseconds.
        EXPECT_LT(clock.elapsed(), (CRenewicker::kTimeLimitSeconds + 3) * 1000) << c.name;
        EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), previous) << c.name;
        // Only update.ini may remain, with hidden files included, so no partial download is left
        // beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"update.ini"})) << c.name;
        server.release();
    }
}

TEST(UpdateCheckLimits, AnUpdateFileOfTheLargestSizeIsRead)
{
    TempProgramFolder folder;
    TestHttpServer server;
    // A stream of exactly kMaxUpdateFileBytes sits at the limit and is accepted.
    server.serveStream(QStringLiteral("/download/update/update.ini"), CRenewicker::kMaxUpdateFileBytes, false);
    CRenewicker checker(OnlineSettings::from(server.baseAddress(), server.baseAddress() + "/download/update/"));
    checker.OpenSession();
    EXPECT_EQ(checker.CheckForUpdate(), kUpdateAvailable); // its Version is 9.9
    EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")).size(), CRenewicker::kMaxUpdateFileBytes);
}

TEST(UpdateCheckLimits, NoRedirectFromHttpsToHttp)
{
    const struct
    {
        const char* address;
        const char* protocols;
    } cases[] = {
        {"https://site.test/download/update/update.ini", "https"},
        {"HTTPS://site.test/update.ini", "https"},
        {"http://site.test/download/update/update.ini", "http,https"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AllowedRedirectProtocols(QByteArray(c.address)), c.protocols) << c.address;
}
