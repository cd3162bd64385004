/*
 * Exercises the start-up update offer and the menu command's report against a local HTTP server
 * that publishes update.ini. Each test gets a temporary program folder with English texts, a
 * default Config.ini holding a word count of 155000, and an Online.ini whose website is the
 * server. Message boxes are recorded and answered with `answer`. checkAndOffer runs one
 * CRenewicker check and hands its result to OfferUpdate, and ReportUpdateCommand turns the
 * returned code into the menu command's message.
 */
#include "app/mainwindow/UpdateOffer.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "online/OnlineSettings.h"
#include "online/Renewicker.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/ShellExecute.h"

#include "TempProgramFolder.h"
#include "TestHttpServer.h"
#include "WaitUntil.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The test program carries the file version 1.1.5.0 (tests/CMakeLists.txt).
class UpdateOffer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/English.ini"),
                                    QStringLiteral("Language/English.ini")));
        g_strLanguage = QStringLiteral("English");
        // A nonzero count lets each test see whether the offer emptied it.
        ASSERT_TRUE(CreateDefaultConfigIni(folder.filePath(QStringLiteral("Config.ini"))));
        ASSERT_TRUE(WriteConfigValue(QStringLiteral("\r\nWords Number="), QStringLiteral("155000")));
        // Both the update file and the update page are reached through this address.
        folder.writeBytes(QStringLiteral("Online.ini"),
                          "[Online]\r\nWebsite=" + server.baseAddress().toLatin1() + "\r\n");
        // Records each box instead of showing it, and answers with the fixture's current choice.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        MessageBox::setHandlerForTests(nullptr);
        ShellExecute::setHandlerForTests(nullptr);
    }

    void publish(const QByteArray& version, int status = 200)
    {
        // A status other than 200 lets a test fail the download, as with 404 or 500.
        server.serve(QStringLiteral("/download/update/update.ini"), "[Program]\r\nVersion=" + version + "\r\n", status);
    }

    // One check against the test's server and the offer that follows it.
    int checkAndOffer()
    {
        const OnlineSettings settings = OnlineSettings::load();
        CRenewicker checker(settings);
        checker.OpenSession();
        // A null parent: the offer's box has no owner window here.
        return OfferUpdate(checker.CheckForUpdate(), settings, nullptr);
    }

    QString wordsNumber() const
    {
        return ReadIniValue(folder.filePath(QStringLiteral("Config.ini")), QStringLiteral("\r\nWords Number="));
    }

    // Runs the check inside an event loop of its own, as in the main dialog's
    // modal loop; the loop's exit code tells whether the program was told to
    // end. (Once told so, no later event loop of this process runs: each test
    // runs in a process of its own.)
    int checkInLoop(int* loopExitCode)
    {
        // Stays -100 only if the queued call never ran.
        int result = -100;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            result = checkAndOffer();
            // Ends the loop with 0 when nothing ended it: the queued end of the
            // program is handled in the loop's next pass, long before this.
            QTimer::singleShot(200, &loop, [&loop] { loop.exit(0); });
        });
        *loopExitCode = loop.exec();
        return result;
    }

    TempProgramFolder folder;
    TestHttpServer server;
    QList<MessageBox::Request> boxes;
    // No by default, so an offer is declined unless a test picks Yes.
    QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace

TEST_F(UpdateOffer, DecliningStillEmptiesTheWordCount)
{
    publish("1.2");
    EXPECT_EQ(checkAndOffer(), kUpdateDeclined);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("A New Version is Available, Please Update the Program!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Quillora"));
    EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    // The word count is emptied once an offer is made, whatever the answer.
    EXPECT_TRUE(wordsNumber().isEmpty());
}

TEST_F(UpdateOffer, AgreeingStartsTheUpdaterWithIsNewAndEndsTheProgram)
{
    // With a program named Update in the folder, agreeing launches it; the test then reads
    // Update.launched for the argument it was started with.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLORA_LAUNCH_RECORDER), folder.filePath(QStringLiteral("Update"))));
    publish("1.2");
    answer = QMessageBox::Yes;
    int exitCode = 0;
    EXPECT_EQ(checkInLoop(&exitCode), kUpdaterStarted);
    EXPECT_EQ(exitCode, -1) << "the program's end is queued with exit code -1";
    EXPECT_TRUE(wordsNumber().isEmpty());
    const QString record = folder.filePath(QStringLiteral("Update.launched"));
    // The launched process writes its record in its own time, so the test waits for content.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(record).size() > 0; }));
    EXPECT_EQ(folder.readBytes(QStringLiteral("Update.launched")), QByteArray("IsNew\n"));
}

TEST_F(UpdateOffer, AgreeingWithoutTheUpdaterOpensTheUpdatePage)
{
    QStringList opened;
    ShellExecute::setHandlerForTests([&opened](const ShellExecute::Request& request) {
        opened.push_back(request.target);
        return true;
    });
    // No Update program is in this folder, so the update page is opened instead.
    publish("2.0");
    answer = QMessageBox::Yes;
    int exitCode = 0;
    EXPECT_EQ(checkInLoop(&exitCode), kUpdaterStarted);
    EXPECT_EQ(exitCode, -1);
    EXPECT_EQ(opened, QStringList{server.baseAddress() + QStringLiteral("/download/update/update.html")});
}

TEST_F(UpdateOffer, NothingNewerOrAFailureIsSilentUntilTheMenuReportsIt)
{
    const struct
    {
        QByteArray version;
        int status;
        int expected;
        const char* menuText;
    } cases[] = {
        {"1.1.5.0", 200, kNothingOffered, "No New Version Available!"},
        {"1.1.5.x", 200, kNothingOffered, "No New Version Available!"},
        {"9.0", 404, kUpdateCheckFailed, "Internet Connection Error"},
        {"9.0", 500, kUpdateCheckFailed, "Internet Connection Error"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        publish(c.version, c.status);
        const int result = checkAndOffer();
        EXPECT_EQ(result, c.expected) << c.version.constData() << ' ' << c.status;
        EXPECT_TRUE(boxes.isEmpty()) << "silent at start";
        EXPECT_EQ(wordsNumber(), QStringLiteral("155000")) << "the count stays when nothing is offered";
        // The menu command reports what the silent start-up check kept to itself, with a warning
        // icon.
        ReportUpdateCommand(result, nullptr);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QString::fromLatin1(c.menuText));
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    }
    boxes.clear();
    // Declined or started: the user has already answered the offer, so the menu shows nothing
    // more.
    ReportUpdateCommand(kUpdateDeclined, nullptr);
    ReportUpdateCommand(kUpdaterStarted, nullptr);
    EXPECT_TRUE(boxes.isEmpty());
}
