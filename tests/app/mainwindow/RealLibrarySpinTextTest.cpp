// The run's steps in their order on the library the build put into the
// program folder.
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"

#include "../MainWindowControls.h"
#include "TempProgramFolder.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Program folder the build puts the real library into; the test reads the library from there, not
// from the temporary working folder.
const QString kProgramDir = QStringLiteral(QUILLORA_PROGRAM_DIR);

} // namespace

TEST(RealLibrarySpinText, ArticleAtVeryHighBecomesGroupsWithTheWordFirst)
{
    QStringList boxes;
    MessageBox::setHandlerForTests([&boxes](const MessageBox::Request& request) {
        boxes.append(request.text);
        return QMessageBox::Ok;
    });
    // The run writes its working files here; replacedtemp.dat is read from this folder after the
    // run.
    const TempProgramFolder workingFolder;
    CSynpadDlg dialog;
    const MainWindowControls ui(dialog);
    ASSERT_TRUE(dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(kProgramDir)));
    // OnInitDialog is not called, so the rate combo is filled by hand in its usual order and index
    // 1, "Very High", is chosen.
    for (const char* rate : {"Topmost", "Very High", "High", "General", "Low", "Very Low"})
        ui.cmbReplaceRate().AddString(QString::fromLatin1(rate));
    gui::Choose(ui.cmbReplaceRate(), 1);
    // Held true only across the run's steps and cleared right after BuildSpinText.
    g_bAutoRewriteBusy = true;

    QString article = QStringLiteral("The quick brown fox jumps over the lazy dog. He was able to go home.");
    const QString original = article;
    // The steps run in the run's order: word list, statistics, phrase merge, synonyms, then the
    // spin text, each building on the previous step's result.
    QString list = dialog.BuildWordList(article).value();
    const QString statistics = dialog.ComputeWordStatistics().value();
    // The article has 15 words: nine in the first sentence and six in the second.
    EXPECT_TRUE(statistics.startsWith(QStringLiteral("15 "))) << statistics.toStdString();
    ASSERT_TRUE(dialog.MergePhrases(article, list));
    ASSERT_TRUE(dialog.FillSynonyms());
    // A zero baseline, so the check near the end can see that BuildSpinText updated the replaced
    // count.
    ui.stcReplaced().SetText(QStringLiteral("Replaced:0/15=0.0%"));
    ASSERT_TRUE(dialog.BuildSpinText(article));
    g_bAutoRewriteBusy = false;

    const QString record = Utf16LeToString(workingFolder.readBytes(QStringLiteral("replacedtemp.dat")));
    for (const QString& word : {QStringLiteral("quick"), QStringLiteral("jumps"), QStringLiteral("lazy")}) {
        // A group opens with the word itself, followed by one or more alternatives separated by
        // "|".
        const QRegularExpression group(QStringLiteral("\\{") + word + QStringLiteral("\\|[^{}|]+(\\|[^{}|]+)*\\}"));
        const QRegularExpressionMatch match = group.match(article);
        ASSERT_TRUE(match.hasMatch()) << word.toStdString() << " in " << article.toStdString();
        // Each group is recorded as its text, "=", the word, then CRLF.
        EXPECT_TRUE(record.contains(match.captured() + QLatin1Char('=') + word + QStringLiteral("\r\n")))
            << record.toStdString();
    }
    // A plain word keeps at most five synonyms at this rate.
    const QRegularExpressionMatch quick = QRegularExpression(QStringLiteral("\\{quick[^}]*\\}")).match(article);
    // Five "|" at most means the word plus up to five synonyms.
    EXPECT_LE(quick.captured().count(QLatin1Char('|')), 5);

    // Taking every group's first alternative gives the article back.
    QString first = article;
    // Keeps each group's first alternative, which is the original word, so the text must match the
    // article exactly.
    first.replace(QRegularExpression(QStringLiteral("\\{([^{}|]*)(\\|[^{}]*)?\\}")), QStringLiteral("\\1"));
    EXPECT_EQ(first, original);
    EXPECT_TRUE(ui.stcReplaced().GetWindowText().startsWith(QStringLiteral("Replaced:")));
    EXPECT_NE(ui.stcReplaced().GetWindowText(), QStringLiteral("Replaced:0/15=0.0%"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    MessageBox::setHandlerForTests(nullptr);
}
