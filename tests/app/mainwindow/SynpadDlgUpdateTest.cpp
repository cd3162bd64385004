#include "app/settings/LanguageText.h"
#include "app/ResourceIds.h"
#include "app/mainwindow/SynpadDlg.h"
#include "platform/MessageBox.h"
#include "platform/ShellExecute.h"

#include "TempProgramFolder.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "online/Renewicker.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    server.serve(QStringLiteral("/download/update/update.ini"), "[Program]\r\nVersion=1.1.5\r\n");
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    server.serve(QStringLiteral("/download/update/update.ini"), "gone", 404);
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("No New Version Available!"), QStringLiteral("Internet Connection Error")}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SynpadDlgUpdate, TheHelpCommandsOpenTheirPages)
{
    for (const int id : {ID_HOMEPAGE, ID_HANDBOOK, ID_TECHNICAL_SUPPORT, ID_FAQ})
        EXPECT_TRUE(dialog->OnCommand(id)) << id;
    const QString site = server.baseAddress();
    EXPECT_EQ(opened, QStringList({site, QDir::current().filePath(QStringLiteral("Quillora.html")),
                                   site + QStringLiteral("/support.html"), site + QStringLiteral("/faq.html")}));
    EXPECT_TRUE(boxes.isEmpty());
}

// A server that never finishes its answer holds the window only for the
// check's time limit; the command then reports the failed connection.
TEST_F(SynpadDlgUpdate, AStallingServerFreesTheWindowWithinTheLimit)
{
    server.serve(QStringLiteral("/download/update/update.ini"), "[Program]\r\nVersion=9.0\r\n");
    server.holdAfter(QStringLiteral("/download/update/update.ini"), 5);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(dialog->OnCommand(ID_UPDATE));
    EXPECT_LT(clock.elapsed(), (CRenewicker::kTimeLimitSeconds + 3) * 1000);
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Internet Connection Error")}));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("update.ini"))));
    server.release();
}
