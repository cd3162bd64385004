/*
 * Checks where the help commands send the user by putting a recording handler in place of
 * ShellExecute. The fixture installs the handler on construction and removes it on destruction.
 * EachCommandOpensItsTarget compares the recorded targets in call order, and a last test checks
 * that opening a missing local file reports failure.
 */
#include "online/HelpLinks.h"
#include "platform/ShellExecute.h"

#include "TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Records what would have been opened.
class HelpLinks : public ::testing::Test
{
protected:
    HelpLinks()
    {
        ShellExecute::setHandlerForTests([this](const ShellExecute::Request& request) {
            opened.push_back(request.target);
            // Every help command must open a bare target without parameters.
            EXPECT_TRUE(request.parameters.isEmpty());
            return false; // as if no handler were installed: nothing may be reported
        });
    }
    // Removing the handler lets later tests reach the real opener.
    ~HelpLinks() override { ShellExecute::setHandlerForTests(nullptr); }

    TempProgramFolder folder;
    QStringList opened;
};

} // namespace

TEST_F(HelpLinks, EachCommandOpensItsTarget)
{
    // The homepage is the base address itself; support and FAQ pages are appended to it. The
    // handbook takes no settings and opens Quillora.html in the current directory.
    const OnlineSettings settings = OnlineSettings::from(QStringLiteral("https://site.test"), QString());
    OpenHomepage(settings);
    OpenHandbook();
    OpenTechnicalSupport(settings);
    OpenFaq(settings);
    EXPECT_EQ(
        opened,
        QStringList({QStringLiteral("https://site.test"), QDir::current().filePath("Quillora.html"),
                     QStringLiteral("https://site.test/support.html"), QStringLiteral("https://site.test/faq.html")}));
}

TEST(ShellExecuteOpen, AMissingFileOpensNothing)
{
    TempProgramFolder folder;
    // With no handler installed, opening a file that does not exist returns false.
    EXPECT_FALSE(ShellExecute::open({folder.filePath(QStringLiteral("Quillora.html")), {}}));
}
