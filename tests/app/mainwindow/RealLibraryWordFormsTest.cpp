// Word forms read from the library the build put into the program folder.
#include "app/mainwindow/SynpadDlg.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

const QString kProgramDir = QStringLiteral(QUILLORA_PROGRAM_DIR);

// Whether a FormInfo "tags:bases" holds the reading tag:base.
bool HasReading(const QString& formInfo, const QString& tag, const QString& base)
{
    const qsizetype colon = formInfo.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QStringList tags = formInfo.left(colon).split(QLatin1Char('|'));
    const QStringList bases = formInfo.mid(colon + 1).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < std::min(tags.size(), bases.size()); ++i) {
        if (tags[i] == tag && bases[i] == base)
            return true;
    }
    return false;
}

} // namespace

TEST(RealLibraryWordForms, ProgramFolderLibraryReadsTheWorkedForms)
{
    QStringList boxes;
    MessageBox::setHandlerForTests([&boxes](const MessageBox::Request& request) {
        boxes.append(request.text);
        return QMessageBox::Ok;
    });
    CSynpadDlg dialog;
    ASSERT_TRUE(dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(kProgramDir)));

    EXPECT_EQ(dialog.AnalyzeWordForm(QStringLiteral("was")).toStdString(), "sp:be");
    const QString went = dialog.AnalyzeWordForm(QStringLiteral("went"));
    EXPECT_TRUE(HasReading(went, QStringLiteral("sp"), QStringLiteral("go"))) << went.toStdString();
    EXPECT_EQ(dialog.AnalyzeWordForm(QStringLiteral("cities")).toStdString(), "pl:city");
    // building is an entry of its own (a noun used more than its share of
    // the verb), and an entry stops before the suffix rules; the noun making
    // is used less than the verb's -ing form, so the library leaves it out
    // and making reads as make + -ing, as raking does.
    EXPECT_EQ(dialog.AnalyzeWordForm(QStringLiteral("building")).toStdString(), "");
    EXPECT_EQ(dialog.AnalyzeWordForm(QStringLiteral("making")).toStdString(), "ip:make");
    EXPECT_EQ(dialog.AnalyzeWordForm(QStringLiteral("raking")).toStdString(), "ip:rake");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    MessageBox::setHandlerForTests(nullptr);
}
