#include "app/ResourceIds.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/LanguageText.h"
#include "platform/MessageBox.h"
#include "platform/ShellExecute.h"

#include "online/Renewicker.h"

#include "TempProgramFolder.h"
#include "TestHttpServer.h"
#include "TimerGap.h"
#include "WaitUntil.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString kUpdateFilePath = QStringLiteral("/download/update/update.ini");
// The longest the window may go without answering in these tests: far above
// a frame, far below a check that holds the window (the strict figure is the
// benchmark's).
constexpr qint64 kGenerousGapMs = 1000;

// Serves the UI thread's events for ms milliseconds.
void DispatchFor(int ms)
{
    (void)WaitUntil([] { return false; }, ms);
}

// The main dialog's update and help commands, sent by their ids.
class SynpadDlgUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.copyFile(QStringLiteral(QUILLORA_LANGUAGE_SOURCE_DIR "/English.ini"),
                                    QStringLiteral("Language/English.ini")));
        g_strLanguage = QStringLiteral("English");
        folder.writeBytes(QStringLiteral("Online.ini"),
                          "[Online]\r\nWebsite=" + server.baseAddress().toLatin1() + "\r\n");
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.push_back(request.text);
            return QMessageBox::Ok;
        });
        ShellExecute::setHandlerForTests([this](const ShellExecute::Request& request) {
            opened.push_back(request.target);
            return true;
        });
        dialog = std::make_unique<CSynpadDlg>();
    }
    void TearDown() override
    {
        dialog.reset();
        MessageBox::setHandlerForTests(nullptr);
        ShellExecute::setHandlerForTests(nullptr);
    }

    TempProgramFolder folder;
    TestHttpServer server;
    std::unique_ptr<CSynpadDlg> dialog;
    QStringList boxes;
    QStringList opened;
};

} // namespace

TEST_F(SynpadDlgUpdate, TheUpdateCommandReportsWhatTheCheckFound)
{
    // This test program carries the file version 1.1.5.0.
    server.serve(kUpdateFilePath, "[Program]\r\nVersion=1.1.5\r\n");
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    ASSERT_TRUE(WaitUntil([this] { return boxes.size() == 1; }));
    server.serve(kUpdateFilePath, "gone", 404);
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    ASSERT_TRUE(WaitUntil([this] { return boxes.size() == 2; }));
    EXPECT_EQ(boxes,
              QStringList({QStringLiteral("No New Version Available!"), QStringLiteral("Internet Connection Error")}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SynpadDlgUpdate, TheHelpCommandsOpenTheirPages)
{
    for (const int id : {ID_HOMEPAGE, ID_HANDBOOK, ID_TECHNICAL_SUPPORT, ID_FAQ})
        EXPECT_TRUE(dialog->OnCommand(id)) << id;
    const QString site = server.baseAddress();
    EXPECT_EQ(opened,
              QStringList({site, QDir::current().filePath(QStringLiteral("Quillora.html")),
                           site + QStringLiteral("/support.html"), site + QStringLiteral("/faq.html")}));
    EXPECT_TRUE(boxes.isEmpty());
}

// A server that never finishes its answer, or sends it 2 bytes a second: the
// window answers throughout, and once the check's limit has passed the
// command reports the failed connection.
TEST_F(SynpadDlgUpdate, AStallingServerLeavesTheWindowFreeUntilTheLimit)
{
    const struct
    {
        const char* name;
        void (*answer)(TestHttpServer&);
    } cases[] = {
        {"stalls", [](TestHttpServer& server) { server.holdAfter(kUpdateFilePath, 5); }},
        {"2 bytes a second", [](TestHttpServer& server) { server.trickle(kUpdateFilePath, 2); }},
    };
    dialog->show();
    for (const auto& c : cases) {
        boxes.clear();
        server.serve(kUpdateFilePath, "[Program]\r\nVersion=9.0\r\n" + QByteArray(100, ';'));
        c.answer(server);
        const TimerGap gap;
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, dialog.get(), [this] { dialog->OnCommand(ID_UPDATE); });
        ASSERT_TRUE(WaitUntil([this] { return !boxes.isEmpty(); }, 60000)) << c.name;
        EXPECT_LT(clock.elapsed(), (CRenewicker::kTimeLimitSeconds + 3) * 1000) << c.name;
        EXPECT_LT(gap.longestMs(), kGenerousGapMs) << c.name;
        EXPECT_EQ(boxes, QStringList({QStringLiteral("Internet Connection Error")})) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("update.ini")))) << c.name;
        server.release();
    }
}

// Closing the window (File > Exit, the close button) while the check waits
// for the server: the check gives up at once, so that the rest of the
// answer, sent later, reaches nobody; nothing of it shows, and the dialog
// ends with the check's thread joined (a thread left unjoined would end
// this program).
TEST_F(SynpadDlgUpdate, ClosingTheWindowDuringACheckShowsNothingAndEndsIt)
{
    const QByteArray previous = "[Program]\r\nVersion=1.0\r\n";
    folder.writeBytes(QStringLiteral("update.ini"), previous);
    server.serve(kUpdateFilePath, "[Program]\r\nVersion=9.0\r\n"); // newer: the offer, were the check to go on
    server.holdAfter(kUpdateFilePath, 5);
    dialog->show();
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    ASSERT_TRUE(WaitUntil([this] { return server.requestCount(kUpdateFilePath) == 1; }));
    dialog->OnBnClickedClose();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->UpdateCheckUnderWay());
    DispatchFor(2500); // the check notices its stop within about a second

    server.release();
    DispatchFor(1000);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.readBytes(QStringLiteral("update.ini")), previous);
    QElapsedTimer clock;
    clock.start();
    dialog.reset();
    EXPECT_LT(clock.elapsed(), 1000) << "the check's thread had ended";
}

// A request while a check is under way (the start's, or the command's) asks
// the server nothing more: that check's outcome answers it, once.
TEST_F(SynpadDlgUpdate, ARequestDuringACheckIsAnsweredByThatCheck)
{
    for (const bool firstFromMenu : {false, true}) {
        TestHttpServer own;
        folder.writeBytes(QStringLiteral("Online.ini"), "[Online]\r\nWebsite=" + own.baseAddress().toLatin1() + "\r\n");
        boxes.clear();
        own.serve(kUpdateFilePath, "[Program]\r\nVersion=1.1.5\r\n");
        own.holdAfter(kUpdateFilePath, 5);
        dialog->CheckAndOfferUpdate(firstFromMenu);
        ASSERT_TRUE(WaitUntil([&own] { return own.requestCount(kUpdateFilePath) == 1; }));
        EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
        EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
        own.release();
        ASSERT_TRUE(WaitUntil([this] { return !boxes.isEmpty(); }));
        DispatchFor(500);
        EXPECT_EQ(own.requestCount(kUpdateFilePath), 1) << firstFromMenu;
        EXPECT_EQ(boxes, QStringList({QStringLiteral("No New Version Available!")})) << firstFromMenu;
        EXPECT_FALSE(dialog->UpdateCheckUnderWay());
    }
}

// An outcome that comes while another dialog of the program is open waits
// until that one is closed.
TEST_F(SynpadDlgUpdate, TheOutcomeWaitsForAnOpenDialog)
{
    server.serve(kUpdateFilePath, "[Program]\r\nVersion=1.1.5\r\n");
    dialog->show();
    QDialog other(dialog.get());
    other.setWindowModality(Qt::ApplicationModal);
    other.show();
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    ASSERT_TRUE(WaitUntil([this] { return server.requestCount(kUpdateFilePath) == 1; }));
    DispatchFor(1000);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(dialog->UpdateCheckUnderWay());
    other.hide();
    ASSERT_TRUE(WaitUntil([this] { return !boxes.isEmpty(); }));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("No New Version Available!")}));
}
