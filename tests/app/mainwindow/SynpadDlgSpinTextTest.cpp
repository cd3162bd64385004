// The main dialog's run steps on a small library: the working files they
// write, the controls they fill, and how they stop.
#include "../SynpadDlgTestAccess.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/runs/AutoRewriteState.h"

#include "../MainWindowControls.h"
#include "FakeSynonymStore.h"
#include "TempProgramFolder.h"
#include "engine/text/ScrambleText.h"
#include "platform/FileIo.h"
#include "platform/MessageBox.h"
#include "platform/UiThread.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The word-list working file, which the steps write and read as UTF-16LE.
const QString kTempDat = QStringLiteral("temp.dat");
// The replacement record, with one "{group}=original" line per replaced word.
const QString kReplaced = QStringLiteral("replacedtemp.dat");

// The UTF-16LE bytes of an ASCII text, spelled out unit by unit.
QByteArray Utf16Bytes(const char* ascii)
{
    QByteArray bytes;
    // The low byte, then a zero high byte, with no byte order mark: "Hi" gives 'H', 0, 'i', 0.
    // This is right only for 7-bit input.
    for (const char* p = ascii; *p; ++p) {
        bytes.append(*p);
        bytes.append('\0');
    }
    return bytes;
}

// An article of `count` times "big " and its word list, every entry filled
// with "large", written as temp.dat.
QString WriteRepeatedBigList(const TempProgramFolder& folder, int count)
{
    QString list;
    QString article;
    for (int i = 0; i < count; ++i) {
        // Each "big " takes four characters, so entry i spans [4i, 4i+3]. For example, i = 2 gives
        // "[8,11]big()large".
        list += QStringLiteral("[%1,%2]big()large\r\n").arg(4 * i).arg(4 * i + 3);
        article += QStringLiteral("big ");
    }
    folder.writeBytes(kTempDat, StringToUtf16Le(list));
    return article;
}

// While alive, this thread works without root's permission overrides, so
// that a read-only folder refuses writes as it does for every other user.
class WithoutPermissionOverrides
{
public:
    WithoutPermissionOverrides()
    {
        // Changes nothing unless the effective user is root and the current capabilities can be
        // read. Linux capabilities belong to the thread, so other threads keep theirs.
        if (geteuid() != 0 || syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        // All three capabilities are numbered below 32, so they sit in the first of the two 32-bit
        // words that version 3 uses.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutPermissionOverrides()
    {
        // Restores only when the drop succeeded, using the set saved before it.
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutPermissionOverrides(const WithoutPermissionOverrides&) = delete;
    WithoutPermissionOverrides& operator=(const WithoutPermissionOverrides&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// Makes a folder read-only while alive.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
        , m_permissions(QFileInfo(path).permissions())
    {
        // Owner read and search only. The folder's files can still be read, but no file can be
        // created or replaced in it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_path, m_permissions); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
};

// Runs work on a thread of its own, as the run does, while this (the UI)
// thread serves the controls' calls; onUiCall sees each call arrive.
void RunOffTheUiThread(const std::function<void()>& work, const std::function<void()>& onUiCall)
{
    // Counts queued calls. A call posted to an object on the UI thread arrives there as a
    // `QEvent::MetaCall`, which the application-wide filter sees before the object does.
    struct CallWatcher : QObject
    {
        std::function<void()> onCall;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MetaCall && onCall)
                onCall();
            return false;
        }
    } watcher;
    watcher.onCall = onUiCall;
    qApp->installEventFilter(&watcher);
    QEventLoop loop;
    // The worker posts the loop's quit once `work` returns. Until then, `loop.exec()` keeps the UI
    // thread serving the calls the controls receive.
    std::thread worker([&] {
        work();
        UiThread::post([&loop] { loop.quit(); });
    });
    loop.exec();
    // Joined only after the loop has quit, so `work` has finished before the watcher is removed.
    worker.join();
    qApp->removeEventFilter(&watcher);
}

// A library that aborts the run at its n-th word-row query, as
// the wait box's Abort button does while a step works.
class AbortingStore : public FakeSynonymStore
{
public:
    AutoRewriteRun* run = nullptr;
    int abortAtQuery = 0;

    QList<WordRow> rowsEqual(const QString& table, const QString& word) override
    {
        // Pre-increment makes the first query count 1, so the default 0 never aborts. The aborted
        // query is still answered, as a query already under way would be.
        if (++m_queries == abortAtQuery)
            run->Abort();
        return FakeSynonymStore::rowsEqual(table, word);
    }

private:
    int m_queries = 0;
};

// A dialog on a fresh working folder with a small library, the six replace
// rates in its combo box and the busy flag of a run; boxes are recorded.
class SpinTextSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each box's text is recorded and answered with OK, so no box waits for a user.
        MessageBox::setHandlerForTests([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        addWord(QStringLiteral("hi"), QStringLiteral("interjection"), QStringLiteral("hello,hey"));
        addWord(QStringLiteral("big"), QStringLiteral("adjective"), QStringLiteral("large,huge"));
        addWord(QStringLiteral("dog"), QStringLiteral("noun"), QStringLiteral("hound"));
        addWord(QStringLiteral("be able to"), QStringLiteral("verb"), QStringLiteral("can"));
        addWord(QStringLiteral("able"), QStringLiteral("adjective"), QStringLiteral("capable"));
        addWord(QStringLiteral("go"), QStringLiteral("verb"), QStringLiteral("leave,depart"));
        // The store aborts through the dialog's own run object, the same one the steps check.
        store.run = &dialog.AutoRewrite();
        dialog.setSynonymStore(&store);
        SynpadDlgTestAccess::SetScrambleData(dialog, false);
        // Index 0 is the highest rate and index 5 the lowest. Index 1 ("Very High") is chosen by
        // default.
        for (const char* rate : {"Topmost", "Very High", "High", "General", "Low", "Very Low"})
            ui().cmbReplaceRate().AddString(QString::fromLatin1(rate));
        gui::Choose(ui().cmbReplaceRate(), 1);
        // The steps run as they do during a run, with the busy flag set.
        g_bAutoRewriteBusy = true;
    }
    void TearDown() override
    {
        g_bAutoRewriteBusy = false;
        MessageBox::setHandlerForTests(nullptr);
    }

    // Library rows hold their synonyms as the scrambling setting wants them.
    void addWord(const QString& words, const QString& type, const QString& synonyms)
    {
        // Kept in `rows` so `scrambleLibrary` can rebuild the store with scrambled synonyms.
        rows.append({words, type, synonyms});
        store.addWord(words, type, synonyms);
    }
    void scrambleLibrary()
    {
        SynpadDlgTestAccess::SetScrambleData(dialog, true);
        // Assigning a fresh store keeps its address, which the dialog holds. It also resets the
        // query counter and the run pointer, so the run pointer is set again on the next line.
        store = AbortingStore();
        store.run = &dialog.AutoRewrite();
        for (const auto& row : rows)
            store.addWord(row[0], row[1], ScrambleText(row[2]));
    }
    QString tempDatText() const
    {
        const QString text = Utf16LeToString(folder.readBytes(kTempDat));
        // Relies on `ScrambleText` undoing itself when it is applied to its own output.
        return dialog.ScrambleData() ? ScrambleText(text) : text;
    }
    void setRate(int index) { gui::Choose(ui().cmbReplaceRate(), index); }
    MainWindowControls ui() const { return MainWindowControls(dialog); }

    TempProgramFolder folder;
    AbortingStore store;
    QList<QStringList> rows;
    CSynpadDlg dialog;
    QStringList boxes;
};

} // namespace

TEST_F(SpinTextSteps, WordListOfHiIsWrittenAsPlainUtf16WithoutMark)
{
    // A capitalised word gets an "if:" tag with its lower-case form. The file must be exactly the
    // UTF-16LE units, with no byte order mark.
    EXPECT_EQ(dialog.BuildWordList(QStringLiteral("Hi")), QStringLiteral("[0,2]Hi(if:hi)\r\n"));
    EXPECT_EQ(folder.readBytes(kTempDat), Utf16Bytes("[0,2]Hi(if:hi)\r\n"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SpinTextSteps, WordListKeepsIgnoreWordsVerbatimAndAnEmptyTextGivesAnEmptyFile)
{
    folder.writeBytes(kTempDat, Utf16Bytes("old"));
    dialog.SetIgnoreWords(QStringLiteral("a, big"));
    // "a, big" is taken as it stands, so only "a" is tagged as ignored and "big" stays a plain
    // entry. A text with no words returns an empty string and truncates the old temp.dat to zero
    // bytes without removing it.
    EXPECT_EQ(dialog.BuildWordList(QStringLiteral("a big")), QStringLiteral("[0,1]a(ignore_words)\r\n[2,5]big()\r\n"));
    EXPECT_EQ(dialog.BuildWordList(QStringLiteral(" ... ")), QString());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(kTempDat)));
    EXPECT_TRUE(folder.readBytes(kTempDat).isEmpty());
}

// With scrambling on, temp.dat is scrambled after every step but reads back as plain text. The
// statistics count "Big" and "big" as one word, 3 of 3. Capitalised entries get capitalised
// synonyms.
TEST_F(SpinTextSteps, ScrambledWorkingTextRoundTripsThroughEveryStep)
{
    scrambleLibrary();
    const QString list = dialog.BuildWordList(QStringLiteral("Big big Big.")).value();
    EXPECT_EQ(list, QStringLiteral("[0,3]Big(if:big)\r\n[4,7]big()\r\n[8,11]Big(if:big)\r\n"));
    const QByteArray file = folder.readBytes(kTempDat);
    EXPECT_EQ(file, StringToUtf16Le(ScrambleText(list)));
    EXPECT_NE(file, StringToUtf16Le(list));

    // The leading 3 is the total word count, followed by each word with its count.
    EXPECT_EQ(dialog.ComputeWordStatistics(), QStringLiteral("3 big(3);"));
    ASSERT_TRUE(dialog.FillSynonyms());
    EXPECT_EQ(tempDatText(),
              QStringLiteral("[0,3]Big(if:big)Large,Huge\r\n[4,7]big()large,huge\r\n[8,11]Big(if:big)Large,Huge\r\n"));

    QString article = QStringLiteral("Big big Big.");
    ASSERT_TRUE(dialog.BuildSpinText(article));
    EXPECT_EQ(article, QStringLiteral("{Big|Large|Huge} {big|large|huge} {Big|Large|Huge}."));
    // The replacement record is never scrambled.
    EXPECT_EQ(folder.readBytes(kReplaced),
              Utf16Bytes("{Big|Large|Huge}=Big\r\n{big|large|huge}=big\r\n"
                         "{Big|Large|Huge}=Big\r\n"));
    EXPECT_TRUE(boxes.isEmpty());
}

// The first unit is chosen so that its scrambled form is U+FEFF. The test derives it by XORing
// 0xFEFF with what a lone U+0000 scrambles to, and checks the result below. The reader must keep
// that unit as data.
TEST_F(SpinTextSteps, ScrambledFileBeginningWithAByteOrderMarkUnitIsReadWhole)
{
    scrambleLibrary();
    // A first unit that scrambles to U+FEFF: dropping it as a mark would
    // shift the key under every later unit.
    const QChar first(char16_t(0xFEFF ^ ScrambleText(QString(QChar(u'\0')))[0].unicode()));
    const QString plain = QString(first) + QStringLiteral("[0,3]big()\r\n");
    folder.writeBytes(kTempDat, StringToUtf16Le(ScrambleText(plain)));
    ASSERT_EQ(Utf16LeToString(folder.readBytes(kTempDat)).front(), QChar(0xFEFF));

    ASSERT_TRUE(dialog.FillSynonyms());
    EXPECT_EQ(tempDatText(), QString(first) + QStringLiteral("[0,3]big()large,huge\r\n"));
}

// The statistics box sorts without regard to case, and ties keep the order they were added in. The
// dialog's box must match a reference box filled in statistics order. Each share is count ÷ total
// with one decimal: Mango 2 ÷ 8 = 25.0%.
TEST_F(SpinTextSteps, StatisticsFillTheSortedBoxAsAddingInStatisticsOrderWould)
{
    // "the" and "The" tie without regard to case: they keep their order.
    const QString statistics = QStringLiteral("8 the(1);zoo(1);The(1);apple(1);Mango(2);b%c(1);x(1);");
    dialog.FillStatistics(statistics);
    CComboBoxCtrl reference(nullptr, CComboBoxCtrl::DropDownList, true);
    for (const QString& entry :
         {QStringLiteral("the(12.5%)"), QStringLiteral("zoo(12.5%)"), QStringLiteral("The(12.5%)"),
          QStringLiteral("apple(12.5%)"), QStringLiteral("Mango(25.0%)"), QStringLiteral("b%c(12.5%)"),
          QStringLiteral("x(12.5%)")})
        reference.AddString(entry);
    QStringList shown;
    QStringList expected;
    for (int i = 0; i < ui().cmbStatistics().GetCount(); ++i)
        shown.append(ui().cmbStatistics().GetLBText(i));
    for (int i = 0; i < reference.GetCount(); ++i)
        expected.append(reference.GetLBText(i));
    EXPECT_EQ(shown.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    EXPECT_EQ(shown.join(QLatin1Char(' ')),
              QStringLiteral("apple(12.5%) b%c(12.5%) Mango(25.0%) the(12.5%) The(12.5%) x(12.5%) zoo(12.5%)"));
    // Filling the box selects no entry.
    EXPECT_EQ(ui().cmbStatistics().GetCurSel(), -1);

    ui().cmbStatistics().ResetContent();
    // An empty statistics text adds nothing. A single word with count 1 of 1 gives 100.0%.
    dialog.FillStatistics(QString());
    dialog.FillStatistics(QStringLiteral("1 word(1);"));
    ASSERT_EQ(ui().cmbStatistics().GetCount(), 1);
    EXPECT_EQ(ui().cmbStatistics().GetLBText(0), QStringLiteral("word(100.0%)"));
}

TEST_F(SpinTextSteps, ReplacedLabelCountsOnAndKeepsATextWithoutCount)
{
    // `UpdateReplacedCount` adds n to the number after the colon and rewrites the percentage with
    // two decimals: 12 + 9 = 21 and 21 ÷ 120 = 17.50%, or 1 ÷ 120 = 0.83%. A "%" inside the label
    // text does not confuse it. An n of 0 leaves the text as it is, and so does a text with no
    // count.
    const struct
    {
        const char* before;
        int n;
        const char* after;
    } cases[] = {
        {"Replaced:12/120=10.00%", 9, "Replaced:21/120=17.50%"},
        {"Replaced:0/120=0.0%", 1, "Replaced:1/120=0.83%"},
        {"Ersetzt %:0/4=0.0%", 2, "Ersetzt %:2/4=50.00%"},
        {"Replaced:12/120=10.00%", 0, "Replaced:12/120=10.00%"},
        {"Replaced:", 5, "Replaced:"},
    };
    for (const auto& c : cases) {
        ui().stcReplaced().SetText(QString::fromLatin1(c.before));
        dialog.UpdateReplacedCount(c.n);
        EXPECT_EQ(ui().stcReplaced().GetWindowText(), QString::fromLatin1(c.after)) << c.before;
    }
}

TEST_F(SpinTextSteps, PhrasesAreTestedAndMergedIntoTempDat)
{
    const QString article = QStringLiteral("He was able to go");
    QString list = dialog.BuildWordList(article).value();
    ASSERT_TRUE(dialog.MergePhrases(article, list));
    // "He " is three characters and "was able to" is eleven, so the match spans [3,14]. It is
    // tagged with the library phrase it matched.
    EXPECT_TRUE(list.contains(QStringLiteral("[3,14]was able to(sp:be able to)\r\n")));
    EXPECT_EQ(tempDatText(), list);

    QString empty;
    folder.writeBytes(kTempDat, Utf16Bytes("kept"));
    // An empty article returns true and leaves temp.dat byte for byte as it was.
    EXPECT_TRUE(dialog.MergePhrases(QString(), empty));
    EXPECT_EQ(folder.readBytes(kTempDat), Utf16Bytes("kept"));
}

TEST_F(SpinTextSteps, SynonymsFollowTheRateAndFilledLinesStay)
{
    // Four kinds of entry: a word not in the library, an empty library word, an entry already
    // filled, and one marked not_exist.
    folder.writeBytes(kTempDat, Utf16Bytes("[0,1]A(if:a)\r\n[2,5]big()\r\n[6,9]dog()bark\r\n[10,12]xy(not_exist)\r\n"));
    // At the lowest rate, "big" gets only its first synonym. Filled and unknown entries are
    // written back unchanged.
    setRate(5); // Very Low
    ASSERT_TRUE(dialog.FillSynonyms());
    EXPECT_EQ(tempDatText(),
              QStringLiteral("[0,1]A(if:a)\r\n[2,5]big()large\r\n[6,9]dog()bark\r\n"
                             "[10,12]xy(not_exist)\r\n"));
}

TEST_F(SpinTextSteps, SpinTextAtHighWritesTheGroupAndItsRecord)
{
    // At rate index 2, "big" gets a group of itself and all four listed synonyms. The "dog" entry
    // has no synonyms and stays as it is. The new record replaces the old one entirely. The label
    // goes from 0/3 to 1/3 = 33.33% and is shown again.
    setRate(2);
    folder.writeBytes(kTempDat, Utf16Bytes("[0,1]A(if:a)\r\n[2,5]big()large,huge,great,vast\r\n[6,9]dog()\r\n"));
    folder.writeBytes(kReplaced, Utf16Bytes("{old|record}=old\r\n"));
    ui().stcReplaced().SetText(QStringLiteral("Replaced:0/3=0.0%"));
    ui().stcReplaced().ShowWindow(SW_HIDE);
    QString article = QStringLiteral("A big dog.");
    ASSERT_TRUE(dialog.BuildSpinText(article));
    EXPECT_FALSE(ui().stcReplaced().isHidden());
    EXPECT_EQ(article, QStringLiteral("A {big|large|huge|great|vast} dog."));
    EXPECT_EQ(folder.readBytes(kReplaced), Utf16Bytes("{big|large|huge|great|vast}=big\r\n"));
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:1/3=33.33%"));
}

TEST_F(SpinTextSteps, TenReplacedEntriesAreAllCountedOnTheLabel)
{
    QString article = WriteRepeatedBigList(folder, 10);
    ui().stcReplaced().SetText(QStringLiteral("Replaced:0/10=0.0%"));
    ASSERT_TRUE(dialog.BuildSpinText(article));
    EXPECT_EQ(article.count(QStringLiteral("{big|large}")), 10);
    // 10 replaced entries out of 10 words give 100.00%.
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:10/10=100.00%"));
}

TEST_F(SpinTextSteps, OriginalWordComesFromTheRecordWhichIsCreatedWhenMissing)
{
    // With no record yet, the file is created and the word comes back unchanged.
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("large")), QStringLiteral("large"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(kReplaced)));
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("{big|large}")), QStringLiteral("{big|large}"));

    // A "[word]=original" line maps a single word, and a "{group}=original" line maps a whole
    // group.
    folder.writeBytes(kReplaced, Utf16Bytes("[large]=big\r\n{fast|quick}=speedy\r\n"));
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("large")), QStringLiteral("big"));
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("{fast|quick}")), QStringLiteral("speedy"));
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("{big|large}")), QStringLiteral("big"));
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("huge")), QStringLiteral("huge"));
    // A brace group without "|" and an empty word both give an empty result.
    EXPECT_EQ(dialog.GetOriginalWord(QStringLiteral("{nosep}")), QString());
    EXPECT_EQ(dialog.GetOriginalWord(QString()), QString());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SpinTextSteps, ReadOnlyWorkingFolderIsReportedAndLeavesTheOldFiles)
{
    const QString article = QStringLiteral("He was able to go");
    QString list = dialog.BuildWordList(article).value();
    const QByteArray oldTempDat = folder.readBytes(kTempDat);
    folder.writeBytes(kReplaced, Utf16Bytes("{old|record}=old\r\n"));
    const QByteArray oldRecord = folder.readBytes(kReplaced);

    // The folder stays read-only for the whole inner block. The capabilities come back at the
    // block's end, before the folder's permissions do.
    const ReadOnlyFolder readOnly(folder.path());
    {
        const WithoutPermissionOverrides asAnyUser;
        // If the process can still create a file, a read-only folder cannot make the steps fail
        // here, so the test is skipped.
        if (QFile probe(folder.filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "this user writes into read-only folders";
        }
        QString spin = article;
        const struct
        {
            const char* step;
            std::function<bool()> run;
            QString file;
        } steps[] = {
            {"BuildWordList", [&] { return dialog.BuildWordList(article).has_value(); }, kTempDat},
            {"MergePhrases", [&] { return dialog.MergePhrases(article, list); }, kTempDat},
            {"FillSynonyms", [&] { return dialog.FillSynonyms(); }, kTempDat},
            {"BuildSpinText", [&] { return dialog.BuildSpinText(spin); }, kReplaced},
        };
        for (const auto& step : steps) {
            boxes.clear();
            // Each writing step fails with exactly one box naming the file it could not write.
            // Both working files keep their old bytes.
            EXPECT_FALSE(step.run()) << step.step;
            ASSERT_EQ(boxes.size(), 1) << step.step;
            EXPECT_TRUE(boxes[0].contains(step.file)) << boxes[0].toStdString();
            EXPECT_EQ(folder.readBytes(kTempDat), oldTempDat) << step.step;
            EXPECT_EQ(folder.readBytes(kReplaced), oldRecord) << step.step;
        }
        // A failed spin step leaves the caller's text as it was.
        EXPECT_EQ(spin, article);
    }
}

TEST_F(SpinTextSteps, MissingTempDatIsReportedByTheReadingSteps)
{
    QString article = QStringLiteral("big");
    const struct
    {
        const char* step;
        std::function<bool()> run;
    } steps[] = {
        {"ComputeWordStatistics", [&] { return dialog.ComputeWordStatistics().has_value(); }},
        {"FillSynonyms", [&] { return dialog.FillSynonyms(); }},
        {"BuildSpinText", [&] { return dialog.BuildSpinText(article); }},
    };
    // Without temp.dat, each reading step fails with one box naming it. No record file appears,
    // and the article is left unchanged.
    for (const auto& step : steps) {
        boxes.clear();
        EXPECT_FALSE(step.run()) << step.step;
        ASSERT_EQ(boxes.size(), 1) << step.step;
        EXPECT_TRUE(boxes[0].contains(kTempDat)) << boxes[0].toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(kReplaced)));
    EXPECT_EQ(article, QStringLiteral("big"));
}

TEST_F(SpinTextSteps, AbortBeforeAStepLeavesItsFileAndText)
{
    const QString article = QStringLiteral("A big dog.");
    QString list = dialog.BuildWordList(article).value();
    ASSERT_TRUE(dialog.FillSynonyms());
    const QByteArray filled = folder.readBytes(kTempDat);
    ui().editArticle().SetEventMask(ENM_CHANGE);

    // An abort set before a step makes that step stop at once, returning nullopt or false and
    // showing no box.
    dialog.AutoRewrite().Abort();
    EXPECT_EQ(dialog.BuildWordList(QStringLiteral("Hi there")), std::nullopt);
    // After the aborted word-list step, the article editor's event mask holds ENM_SELCHANGE as
    // well as the ENM_CHANGE set above.
    EXPECT_EQ(ui().editArticle().GetEventMask(), ENM_CHANGE | ENM_SELCHANGE);
    EXPECT_FALSE(dialog.MergePhrases(article, list));
    EXPECT_FALSE(dialog.FillSynonyms());
    EXPECT_EQ(folder.readBytes(kTempDat), filled);

    folder.writeBytes(kReplaced, Utf16Bytes("{old|record}=old\r\n"));
    QString spin = article;
    EXPECT_FALSE(dialog.BuildSpinText(spin));
    EXPECT_EQ(spin, article);
    // The aborted spin step leaves the record empty rather than keeping its old line.
    EXPECT_TRUE(folder.readBytes(kReplaced).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SpinTextSteps, AbortDuringTheFillLeavesTempDatAsTheWordListWroteIt)
{
    dialog.BuildWordList(QStringLiteral("big dog go")).value();
    const QByteArray listed = folder.readBytes(kTempDat);
    // The second library query aborts the run. temp.dat must still hold exactly the word list.
    store.abortAtQuery = 2;
    EXPECT_FALSE(dialog.FillSynonyms());
    EXPECT_EQ(folder.readBytes(kTempDat), listed);
}

// The spin step works from the end of the article towards its start. After nine groups, the last
// nine words are replaced and the first three stay. The record holds nine lines and the label
// reads 9 ÷ 12 = 75.00%, but it is not shown again.
TEST_F(SpinTextSteps, AbortDuringTheSpinTextKeepsTheGroupsWrittenSoFar)
{
    QString article = WriteRepeatedBigList(folder, 12);
    ui().stcReplaced().SetText(QStringLiteral("Replaced:0/12=0.0%"));
    ui().stcReplaced().ShowWindow(SW_HIDE);
    // The step's first call on the controls reads the rate, the second is
    // the count update after nine entries: Abort is pressed then.
    int uiCalls = 0;
    bool finished = true;
    QString spin = article;
    RunOffTheUiThread([&] { finished = dialog.BuildSpinText(spin); },
                      [&] {
                          if (++uiCalls == 2)
                              ui().dlgAutoRewriteMsg().abortButton()->click();
                      });
    EXPECT_FALSE(finished);
    EXPECT_EQ(spin, QStringLiteral("big big big ") + QStringLiteral("{big|large} ").repeated(9));
    EXPECT_EQ(folder.readBytes(kReplaced), Utf16Bytes("{big|large}=big\r\n").repeated(9));
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:9/12=75.00%"));
    EXPECT_TRUE(ui().stcReplaced().isHidden());
}

TEST_F(SpinTextSteps, StepsRunOffTheUiThreadAsInTheRun)
{
    ui().stcReplaced().SetText(QStringLiteral("Replaced:0/3=0.0%"));
    QString article = QStringLiteral("A big dog.");
    bool done = false;
    // The whole sequence of steps runs on a worker thread, with no watcher. At rate index 1, "big"
    // and "dog" are replaced, so the label reads 2 ÷ 3 = 66.67%, and the statistics list three
    // words.
    RunOffTheUiThread(
        [&] {
            QString list = dialog.BuildWordList(article).value();
            const QString statistics = dialog.ComputeWordStatistics().value();
            done = dialog.MergePhrases(article, list) && dialog.FillSynonyms();
            dialog.FillStatistics(statistics);
            done = done && dialog.BuildSpinText(article);
        },
        {});
    EXPECT_TRUE(done);
    EXPECT_EQ(article, QStringLiteral("A {big|large|huge} {dog|hound}."));
    EXPECT_EQ(ui().cmbStatistics().GetCount(), 3);
    EXPECT_EQ(ui().stcReplaced().GetWindowText(), QStringLiteral("Replaced:2/3=66.67%"));
}

// During a run, every comma-separated synonym is capitalised. Outside a run, the "<type>" record
// form is capitalised after each tag. The third case leaves "large" as it is after "2nd", and the
// fourth leaves a leading é unchanged. A picker without a parent changes nothing, even during a
// run.
TEST(CapitalizeSynonyms, PlainListDuringARunRecordOtherwiseNothingWithoutParent)
{
    QWidget parent;
    CDlgReplace picker(&parent);
    const struct
    {
        bool busy;
        const char* text;
        const char* capitalised;
    } cases[] = {
        {true, "big,large,huge", "Big,Large,Huge"},
        {false, "<adj>big,large<noun>size", "<adj>Big,Large<noun>Size"},
        {false, "<adj>big,2nd,large", "<adj>Big,2nd,large"},
        {true, "\xe9t\xe9,2nd", "\xe9t\xe9,2nd"},
    };
    for (const auto& c : cases) {
        g_bAutoRewriteBusy = c.busy;
        QString text = QString::fromLatin1(c.text);
        picker.CapitalizeSynonyms(text);
        EXPECT_EQ(text, QString::fromLatin1(c.capitalised)) << c.text;
    }
    g_bAutoRewriteBusy = true;
    const CDlgReplace unparented;
    QString text = QStringLiteral("big,large");
    unparented.CapitalizeSynonyms(text);
    EXPECT_EQ(text, QStringLiteral("big,large"));
    g_bAutoRewriteBusy = false;
}

TEST_F(SpinTextSteps, LibraryFailuresPassOutOfTheSteps)
{
    const QString article = QStringLiteral("big dog");
    QString list = dialog.BuildWordList(article).value();
    const QByteArray listed = folder.readBytes(kTempDat);
    // From here on, every library query fails with this error.
    store.failWith(QStringLiteral("disk I/O error"));
    // A `DbError` passes out of the steps instead of becoming a box, and temp.dat keeps the
    // earlier list.
    EXPECT_THROW((void)dialog.BuildWordList(QStringLiteral("go")), DbError);
    EXPECT_THROW((void)dialog.FillSynonyms(), DbError);
    EXPECT_EQ(folder.readBytes(kTempDat), listed);

    // With no library at all, the phrase step also throws `DbError`.
    dialog.setSynonymStore(nullptr);
    EXPECT_THROW((void)dialog.MergePhrases(article, list), DbError);
    EXPECT_TRUE(boxes.isEmpty());
}
