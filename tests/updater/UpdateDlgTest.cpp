#include "updater/UpdateDlg.h"
#include "controls/skin/NStaticEx.h"
#include "updater/DownloadStatus.h"
#include "updater/StatusText.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateLimits.h"
#include "updater/UpdateTexts.h"
#include "updater/install/UpdateWorkFolder.h"

#include "platform/FileIo.h"

#include "FolderState.h"
#include "IncompressibleBytes.h"
#include "TempProgramFolder.h"
#include "TestHttpServer.h"
#include "TestZip.h"
#include "WaitUntil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

struct PackSpec
{
    QString name;
    QByteArray data;
    std::optional<QByteArray> digest; // the data's digest unless given
};

QByteArray Sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray LaunchRecorder()
{
    QByteArray bytes;
    ReadFileBytes(QStringLiteral(QUILLORA_LAUNCH_RECORDER), &bytes);
    return bytes;
}

// A main program that writes the folder it was started in to
// "<its path>.started-in".
const QByteArray kStarter = "#!/bin/sh\npwd > \"$0.started-in\"\n";

// The installation: the folder without the update's work folder, which only
// a running update has.
FolderState InstalledState(const QString& folder)
{
    FolderState state = StateOf(folder);
    std::erase_if(state, [](const auto& item) {
        return item.first.section(u'/', 0, 0) == QLatin1String(UpdateWorkFolder::kName);
    });
    return state;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

QByteArray Filler(int size, char first)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(first + i % 61);
    return bytes;
}

// The updater's folder is "program/" inside the test's folder, so that an
// entry written outside it would land where the test sees it.
class UpdateRun : public ::testing::Test
{
protected:
    QString programFile(const QString& name) const { return program + name; }
    QByteArray read(const QString& name) const { return root.readBytes(QStringLiteral("program/") + name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        root.writeBytes(QStringLiteral("program/") + name, bytes);
    }

    void publish(const QList<PackSpec>& packs, const QByteArray& version = "1.2")
    {
        QByteArray ini = "[Program]\r\nAppName=Quillora\r\nVersion=" + version +
            "\r\nWebsite=www.quillora.test\r\n[Update]\r\nPackNumber=" + QByteArray::number(packs.size()) + "\r\n";
        for (int i = 0; i < packs.size(); ++i) {
            const QString path = QStringLiteral("/download/update/") + packs[i].name;
            server.serve(path, packs[i].data);
            const QByteArray key = "Pack" + QByteArray::number(i + 1);
            ini += key + "=" + (server.baseAddress() + path).toLatin1() + "\r\n";
            const QByteArray digest = packs[i].digest.value_or(Sha256Hex(packs[i].data));
            if (!digest.isEmpty())
                ini += key + "Sha256=" + digest + "\r\n";
        }
        write(QStringLiteral("update.ini"), ini);
    }

    void open(const QString& commandLine = QStringLiteral("/opt/q/Update IsNew"))
    {
        app.InitAppDir(programFile(QStringLiteral("Update")));
        app.LoadUpdateInfo();
        dialog = std::make_unique<CUpdateDlg>(app, commandLine);
        dialog->OnInitDialog();
        if (!dialog->IsEnded())
            dialog->show();
    }

    // The dialog's controls, found by name as a user finds them by sight.
    template <typename Control> Control* control(const char* name) const
    {
        Control* found = dialog->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* updateButton() const { return control<QPushButton>("btnUpdate"); }
    QPushButton* cancelButton() const { return control<QPushButton>("btnCancel"); }
    QLabel* statusLabel() const { return control<QLabel>("stcStatus"); }
    QLabel* percentLabel() const { return control<QLabel>("stcPercent"); }
    QLabel* thanksLabel() const { return control<QLabel>("stcThanks"); }
    QLabel* websiteLabel() const { return control<QLabel>("stcWebsite"); }
    QProgressBar* bar() const { return control<QProgressBar>("prgDownload"); }
    QListWidget* packList() const { return control<QListWidget>("lstPacks"); }

    bool runToTheEnd()
    {
        updateButton()->click();
        return WaitUntil([this] { return updateButton()->text() == QLatin1String(UpdateTexts::kFinish); });
    }

    // Runs until the run has ended as failed: "Update" for another try, "Exit"
    // shown, and never "Finish".
    bool runToAFailure()
    {
        updateButton()->click();
        return WaitUntil([this] {
                   return updateButton()->isEnabled() && cancelButton()->isVisible() &&
                       cancelButton()->text() == QLatin1String(UpdateTexts::kExit);
               }) &&
            updateButton()->text() == QLatin1String(UpdateTexts::kUpdate);
    }

    // The old program, runnable, as it was before the update.
    void writeOldProgram() const
    {
        write(QStringLiteral("Quillora"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(programFile(QStringLiteral("Quillora")),
                              QFile::permissions(programFile(QStringLiteral("Quillora"))) | QFileDevice::ExeOwner |
                                  QFileDevice::ExeUser);
    }
    bool oldProgramIsBack() const
    {
        return read(QStringLiteral("Quillora")) == QByteArray("#!/bin/sh\nexit 0\n") &&
            QFileInfo(programFile(QStringLiteral("Quillora"))).isExecutable();
    }

    // What the test's folder holds beside the program folder (the working
    // directory too).
    QStringList rootEntries() const
    {
        return QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QString status() const { return statusLabel()->text(); }

    // A runnable main program that records where it was started.
    void writeStarter() const
    {
        write(QStringLiteral("Quillora"), kStarter);
        QFile::setPermissions(programFile(QStringLiteral("Quillora")),
                              QFile::permissions(programFile(QStringLiteral("Quillora"))) | QFileDevice::ExeOwner |
                                  QFileDevice::ExeUser);
    }
    // The folder the main program was started in, once it has been.
    QString startedIn() const
    {
        const QString record = programFile(QStringLiteral("Quillora.started-in"));
        if (!WaitUntil([&record] { return QFileInfo(record).size() > 0; }))
            return QString();
        return QString::fromLocal8Bit(read(QStringLiteral("Quillora.started-in"))).trimmed();
    }
    QString canonicalProgramFolder() const { return QFileInfo(program).canonicalFilePath(); }

    // A bar that names no range shows "busy" and keeps animating.
    bool barIsBusy() const { return bar()->maximum() == 0 && bar()->minimum() == 0; }
    // How often the bar paints itself in a while of doing nothing: a style
    // that still animates it keeps painting.
    int barPaintsWhileIdle() const
    {
        QCoreApplication::processEvents();
        PaintCounter counter;
        bar()->installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        bar()->removeEventFilter(&counter);
        return counter.paints;
    }

    // The status as its label draws it, measured against the label's rect:
    // the text's laid-out size in the font it is drawn in, and its lines.
    void expectStatusFits(const std::string& what) const
    {
        const CNStaticEx& label = *qobject_cast<CNStaticEx*>(statusLabel());
        const QRect room = label.contentsRect();
        const QFont font = label.DrawnFont();
        const bool wrapped = label.DrawnWrapped();
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapped ? int(Qt::TextWordWrap) : 0);
        const QSize needed =
            QFontMetrics(font)
                .boundingRect(QRect(0, 0, wrapped ? room.width() : 100000, 100000), flags, label.text())
                .size();
        QTextLayout layout(label.text(), font);
        QTextOption option;
        option.setWrapMode(wrapped ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        int lines = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            ++lines;
        }
        layout.endLayout();
        EXPECT_TRUE(needed.width() <= room.width() && needed.height() <= room.height() && lines <= 2)
            << what << ": \"" << label.text().toStdString() << "\" needs " << needed.width() << "x" << needed.height()
            << " on " << lines << " lines in " << font.family().toStdString() << " " << font.pointSizeF() << " pt, has "
            << room.width() << "x" << room.height();
    }

    QStringList folderEntries() const
    {
        return QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    TempProgramFolder root;
    QString program = root.filePath(QStringLiteral("program/"));
    TestHttpServer server;
    CUpdateApp app;
    std::unique_ptr<CUpdateDlg> dialog;
};

} // namespace

TEST(DownloadStatus, Texts)
{
    const struct
    {
        qint64 done;
        qint64 length;
        qint64 seconds;
        const char* status;
    } cases[] = {
        {1536, 1536, 1, "Download status: 1kb/1kb Speed: 1.0kb/s"},
        {1536, 1536, 0, "Download status: 1kb/1kb Speed: 1.0kb/s"}, // the first second counts as one
        {1023, 2048, 1, "Download status: 0kb/2kb Speed: 0.0kb/s"},
        {3 << 20, 6 << 20, 4, "Download status: 3072kb/6144kb Speed: 768.0kb/s"},
        {5000, 5000, 3, "Download status: 4kb/4kb Speed: 1.3kb/s"},
        {2048, -1, 1, "Download status: 2kb/2kb Speed: 2.0kb/s"}, // no length named
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadStatusText(c.done, c.length, c.seconds), QLatin1String(c.status)) << c.done;

    const struct
    {
        qint64 done;
        qint64 length;
        const char* percent;
    } percents[] = {
        {1536, 3072, "50%"},
        {3071, 3072, "99%"},
        {3072, 3072, "100%"},
        {600LL << 20, 700LL << 20, "85%"}, // no overflow for large packs
        {30LL << 30, 40LL << 30, "75%"},
        {5, 0, "0%"},
        {10, -1, "0%"},
        {200, 100, "100%"},
    };
    for (const auto& c : percents)
        EXPECT_EQ(DownloadPercentText(c.done, c.length), QLatin1String(c.percent)) << c.done;
}

TEST_F(UpdateRun, WithoutIsNewTheDialogEndsUnseen)
{
    publish({{QStringLiteral("Quillora.zip"), "x", {}}});
    open(QStringLiteral("/opt/q/Update isnew"));
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(packList()->count(), 0);
}

TEST_F(UpdateRun, DownloadCancelAgainAndFinish)
{
    write(QStringLiteral("Quillora"), "old program");
    write(QStringLiteral("readme.txt"), "old readme");
    const QByteArray program = LaunchRecorder();
    ASSERT_FALSE(program.isEmpty());
    const QByteArray readme = Filler(3072, 'a');
    publish({{QStringLiteral("Quillora.zip"),
              MakeTestZip({{"Quillora", program, 0100755}, {"Language/English.ini", "new language", 0100644}}),
              {}},
             {QStringLiteral("readme.txt"), readme, {}}});
    server.holdAfter(QStringLiteral("/download/update/readme.txt"), 1536);

    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quillora Update"));
    EXPECT_EQ(thanksLabel()->text(), QStringLiteral("Thanks for using Quillora!"));
    EXPECT_EQ(websiteLabel()->text(), QStringLiteral("www.quillora.test"));
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kReady));
    ASSERT_EQ(packList()->count(), 2);
    EXPECT_EQ(packList()->item(0)->text(), QStringLiteral("Quillora.zip"));
    EXPECT_EQ(packList()->item(1)->text(), QStringLiteral("readme.txt"));

    // First run: the zip is downloaded and checked, the plain pack stops half
    // way; nothing of the update is in the installation yet.
    const FolderState before = StateOf(programFile(QString()));
    updateButton()->click();
    EXPECT_FALSE(updateButton()->isEnabled());
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(WaitUntil([this] { return bar()->maximum() == 3072 && bar()->value() == 1536; }))
        << status().toStdString();
    EXPECT_TRUE(status().startsWith(QLatin1String("Download status: 1kb/3kb Speed: "))) << status().toStdString();
    EXPECT_EQ(percentLabel()->text(), QStringLiteral("50%"));
    const FolderState during = InstalledState(programFile(QString()));
    EXPECT_TRUE(during == before) << Differences(before, during);
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Quillora.zip"))));

    cancelButton()->click();
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("Exit"));
    EXPECT_TRUE(updateButton()->isEnabled());
    EXPECT_EQ(percentLabel()->text(), QStringLiteral("0%"));
    EXPECT_EQ(bar()->value(), 0);
    ASSERT_TRUE(WaitUntil([this] { return status() == QLatin1String(UpdateTexts::kInterrupted); }));
    EXPECT_EQ(read(QStringLiteral("readme.txt")), QByteArray("old readme")) << "no partial file in its place";
    EXPECT_EQ(folderEntries(), QStringList({"Quillora", "readme.txt", "update.ini"}));
    const FolderState cancelled = StateOf(programFile(QString()));
    EXPECT_TRUE(cancelled == before) << Differences(before, cancelled);

    // "Update" again downloads every pack from the first.
    server.release();
    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(server.requestCount(QStringLiteral("/download/update/Quillora.zip")), 2);
    EXPECT_EQ(server.requestCount(QStringLiteral("/download/update/readme.txt")), 2);
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_EQ(percentLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_TRUE(updateButton()->isEnabled());
    EXPECT_TRUE(cancelButton()->isHidden());
    EXPECT_EQ(read(QStringLiteral("readme.txt")), readme);
    EXPECT_EQ(read(QStringLiteral("Quillora")), program);
    EXPECT_EQ(read(QStringLiteral("Quillora.bak")), QByteArray("old program"));
    EXPECT_EQ(read(QStringLiteral("Language/English.ini")), QByteArray("new language"));
    EXPECT_EQ(folderEntries(), QStringList({"Language", "Quillora", "Quillora.bak", "readme.txt", "update.ini"}));

    // Finish ends the dialog and starts the new program.
    updateButton()->click();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_TRUE(WaitUntil([this] { return QFileInfo::exists(programFile(QStringLiteral("Quillora.launched"))); }));
}

TEST_F(UpdateRun, APackFailingItsDigestIsRefusedAndTheProgramStays)
{
    const QByteArray zip = MakeTestZip({{"Quillora", "new program", 0100755}});
    const struct
    {
        QByteArray digest;
        const char* status;
    } cases[] = {
        {QByteArray(), "Quillora.zip has no SHA-256 digest in update.ini and was not applied."},
        {Sha256Hex("something else"), "Quillora.zip does not match its SHA-256 digest and was not applied."},
    };
    for (const auto& c : cases) {
        writeOldProgram();
        publish({{QStringLiteral("Quillora.zip"), zip, c.digest}, {QStringLiteral("readme.txt"), "readme", {}}});
        open();
        ASSERT_TRUE(runToAFailure()) << status().toStdString();
        EXPECT_EQ(status(), QLatin1String(c.status));
        EXPECT_TRUE(oldProgramIsBack());
        EXPECT_EQ(folderEntries(), QStringList({"Quillora", "update.ini"}));
        EXPECT_EQ(server.requestCount(QStringLiteral("/download/update/readme.txt")), 0) << "the run ended there";
        dialog.reset();
    }
}

// Every way out of the program folder: the pack is refused as a whole, nothing
// of it is written, the old program stays and the refused names are shown.
TEST_F(UpdateRun, AZipWithEntriesOutsideTheFolderIsRefusedWhole)
{
    const QString outside = root.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::link(outside, programFile(QStringLiteral("linked"))));
    const QByteArray absolute = QFile::encodeName(root.filePath(QStringLiteral("absolute-evil")));
    const struct
    {
        const char* name;
        TestZipEntry entry;
        const char* shown;
    } cases[] = {
        {"dot dot", {"../evil", "x", 0100644}, "../evil"},
        {"dot dot inside", {"sub/../../evil", "x", 0100644}, "sub/../../evil"},
        {"absolute", {absolute, "x", 0100644}, absolute.constData()},
        {"resource name", {":evil", "x", 0100644}, ":evil"},
        {"resource folder", {":/sub/evil", "x", 0100644}, ":/sub/evil"},
        {"resource without modes", {":evil", "x", 0}, ":evil"},
        {"through a link of the folder", {"linked/evil", "x", 0100644}, "linked/evil"},
        {"a link", {"tool", outside.toLocal8Bit(), 0120777}, "tool"},
    };
    for (const auto& c : cases) {
        writeOldProgram();
        publish({{QStringLiteral("Quillora.ZIP"),
                  MakeTestZip({{"Quillora", LaunchRecorder(), 0100755}, c.entry, {"tool.txt", "tool", 0100644}}),
                  {}}});
        open();
        ASSERT_TRUE(runToAFailure()) << c.name << ": " << status().toStdString();
        EXPECT_TRUE(status().startsWith(QStringLiteral("Quillora.ZIP was refused for unsafe entries: ")))
            << status().toStdString();
        EXPECT_TRUE(status().contains(QString::fromLocal8Bit(c.shown))) << c.name << ": " << status().toStdString();
        EXPECT_TRUE(oldProgramIsBack()) << c.name;
        EXPECT_EQ(folderEntries(), QStringList({"linked", "Quillora", "update.ini"})) << c.name;
        EXPECT_TRUE(QDir(outside).isEmpty()) << c.name;
        EXPECT_EQ(rootEntries(), QStringList({"outside", "program"})) << c.name;
        dialog.reset();
    }
}

TEST_F(UpdateRun, AZipThatCannotBeOpenedGivesTheProgramBack)
{
    writeOldProgram();
    publish({{QStringLiteral("Quillora.zip"), "<html>no archive</html>", {}}});
    open();
    ASSERT_TRUE(runToAFailure());
    EXPECT_TRUE(oldProgramIsBack());
    EXPECT_EQ(folderEntries(), QStringList({"Quillora", "update.ini"}));
    EXPECT_EQ(status(), QStringLiteral("Quillora.zip is no readable zip archive; nothing was changed."));
}

TEST_F(UpdateRun, AnErrorAnswerNeverReplacesAFile)
{
    write(QStringLiteral("readme.txt"), "old readme");
    publish({{QStringLiteral("readme.txt"), "new readme", {}}});
    server.serve(QStringLiteral("/download/update/readme.txt"), "<html>gone</html>", 404);
    open();
    ASSERT_TRUE(runToAFailure());
    EXPECT_TRUE(status().contains(QLatin1String("404"))) << status().toStdString();
    EXPECT_EQ(read(QStringLiteral("readme.txt")), QByteArray("old readme"));
    EXPECT_EQ(folderEntries(), QStringList({"readme.txt", "update.ini"}));
}

// A pack made where files have no Unix modes still gives a program that runs.
TEST_F(UpdateRun, AProgramFromAZipWithoutModesIsRunnable)
{
    writeOldProgram();
    publish({{QStringLiteral("Quillora.zip"),
              MakeTestZip(
                  {{"Quillora", LaunchRecorder(), 0}, {"Update", LaunchRecorder(), 0}, {"readme.txt", "readme", 0}}),
              {}}});
    open();
    ASSERT_TRUE(runToTheEnd()) << status().toStdString();
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Quillora"))).isExecutable());
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Update"))).isExecutable());
    EXPECT_FALSE(QFileInfo(programFile(QStringLiteral("readme.txt"))).isExecutable()) << "only program files";
    updateButton()->click();
    EXPECT_TRUE(WaitUntil([this] { return QFileInfo::exists(programFile(QStringLiteral("Quillora.launched"))); }));
}

// The program Finish would start must be there and runnable; else the old one
// comes back and the run fails. A pack of the main program that does not
// bring it is refused before anything of it is written: the folder stays
// exactly as it was.
TEST_F(UpdateRun, AZipThatLeavesNoRunnableProgramGivesTheOldOneBack)
{
    const struct
    {
        const char* name;
        QList<TestZipEntry> entries;
    } cases[] = {
        {"no program", {{"readme.txt", "readme", 0100644}}},
        {"no program, other files",
         {{"NEWDATA.txt", "new data", 0100644},
          {"Language/English.ini", "new", 0100644},
          {"readme.txt", "new readme", 0100644}}},
        {"a text as the program", {{"NEWDATA.txt", "new data", 0100644}, {"Quillora", "not a program", 0100755}}},
        {"a folder as the program", {{"Quillora/", "", 040755}, {"Quillora/NEWDATA.txt", "new data", 0100644}}},
        {"the program in a folder", {{"bin/Quillora", LaunchRecorder(), 0100755}, {"NEWDATA.txt", "x", 0100644}}},
    };
    for (const auto& c : cases) {
        writeOldProgram();
        write(QStringLiteral("readme.txt"), "old readme");
        write(QStringLiteral("Language/English.ini"), "old");
        publish({{QStringLiteral("Quillora.zip"), MakeTestZip(c.entries), {}}});
        const FolderState before = StateOf(program);
        open();
        ASSERT_TRUE(runToAFailure()) << c.name << ": " << status().toStdString();
        EXPECT_EQ(status(),
                  QStringLiteral("Quillora is missing or cannot be run after unpacking Quillora.zip; "
                                 "nothing was changed."))
            << c.name;
        EXPECT_TRUE(oldProgramIsBack()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Quillora.bak")))) << c.name;
        const FolderState after = StateOf(program);
        EXPECT_TRUE(after == before) << c.name << ":" << Differences(before, after);
        dialog.reset();
    }
}

// Finish starts the main program by its own name, in the program folder,
// whatever the packs are called.
TEST_F(UpdateRun, FinishAfterAPlainPackStartsTheMainProgramInItsFolder)
{
    writeStarter();
    publish({{QStringLiteral("readme.txt"), "new readme", {}}});
    open();
    ASSERT_TRUE(runToTheEnd()) << status().toStdString();
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_EQ(read(QStringLiteral("readme.txt")), QByteArray("new readme"));
    ASSERT_NE(QDir::currentPath(), canonicalProgramFolder()) << "the test runs elsewhere";
    updateButton()->click();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_EQ(startedIn(), canonicalProgramFolder());
}

// Without a main program that can run, "Download finished" is never shown:
// Finish would start nothing.
TEST_F(UpdateRun, APlainPackWithoutARunnableMainProgramCannotFinish)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> program; // nullopt: none
    } cases[] = {
        {"no program", std::nullopt},
        {"a program that is no program", QByteArray("old program")},
    };
    for (const auto& c : cases) {
        QFile::remove(programFile(QStringLiteral("Quillora")));
        if (c.program)
            write(QStringLiteral("Quillora"), *c.program);
        publish({{QStringLiteral("readme.txt"), "new readme", {}}});
        open();
        ASSERT_TRUE(runToAFailure()) << c.name << ": " << status().toStdString();
        EXPECT_EQ(status(), QStringLiteral("Quillora is missing or cannot be run, so the update cannot finish."))
            << c.name;
        EXPECT_FALSE(barIsBusy()) << c.name;
        EXPECT_EQ(QFileInfo::exists(programFile(QStringLiteral("Quillora"))), c.program.has_value()) << c.name;
        dialog.reset();
    }
}

// A pack of another name that brings a main program that cannot run is
// refused before anything of it is written, and with it the whole update:
// the old main program stays, and nothing of the first pack is applied.
TEST_F(UpdateRun, ALaterPackCannotSpoilTheMainProgram)
{
    writeOldProgram();
    publish({{QStringLiteral("Quillora.zip"), MakeTestZip({{"Quillora", LaunchRecorder(), 0100755}}), {}},
             {QStringLiteral("data.zip"),
              MakeTestZip({{"NEWDATA.txt", "new data", 0100644}, {"Quillora", "spoilt", 0100644}}),
              {}}});
    const FolderState before = StateOf(program);
    open();
    ASSERT_TRUE(runToAFailure()) << status().toStdString();
    EXPECT_EQ(status(),
              QStringLiteral("Quillora is missing or cannot be run after unpacking data.zip; "
                             "nothing was changed."));
    EXPECT_TRUE(oldProgramIsBack());
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Quillora"))).isExecutable());
    EXPECT_EQ(folderEntries(), QStringList({"Quillora", "update.ini"}));
    const FolderState after = StateOf(program);
    EXPECT_TRUE(after == before) << Differences(before, after);
}

// A main program that another pack brings is made runnable as well.
TEST_F(UpdateRun, AMainProgramFromAnotherPackIsRunnable)
{
    writeOldProgram();
    publish({{QStringLiteral("data.zip"), MakeTestZip({{"Quillora", LaunchRecorder(), 0}}), {}}});
    open();
    ASSERT_TRUE(runToTheEnd()) << status().toStdString();
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Quillora"))).isExecutable());
    updateButton()->click();
    EXPECT_TRUE(WaitUntil([this] { return QFileInfo::exists(programFile(QStringLiteral("Quillora.launched"))); }));
}

// A bare program file as a pack: backed up, made runnable and checked as a
// zip pack's program is.
TEST_F(UpdateRun, ABareProgramFileIsBackedUpAndStarted)
{
    writeOldProgram();
    publish({{QStringLiteral("Quillora"), kStarter, {}}});
    open();
    ASSERT_EQ(packList()->count(), 1);
    ASSERT_TRUE(runToTheEnd()) << status().toStdString();
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_EQ(read(QStringLiteral("Quillora.bak")), QByteArray("#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(read(QStringLiteral("Quillora")), kStarter);
    EXPECT_TRUE(QFileInfo(programFile(QStringLiteral("Quillora"))).isExecutable());
    updateButton()->click();
    EXPECT_TRUE(dialog->IsEnded());
    EXPECT_EQ(startedIn(), canonicalProgramFolder());
}

TEST_F(UpdateRun, ABareProgramFileThatCannotRunIsRefused)
{
    for (const bool oldProgram : {true, false}) {
        QFile::remove(programFile(QStringLiteral("Quillora")));
        if (oldProgram)
            writeOldProgram();
        publish({{QStringLiteral("Quillora"), "<html>a page, no program</html>", {}}});
        const FolderState before = StateOf(program);
        open();
        ASSERT_TRUE(runToAFailure()) << status().toStdString();
        EXPECT_EQ(status(), QStringLiteral("Quillora cannot be run and was not applied; nothing was changed."));
        const FolderState after = StateOf(program);
        EXPECT_TRUE(after == before) << (oldProgram ? "old program" : "none") << ":" << Differences(before, after);
        dialog.reset();
    }
}

// Whatever ends a run, the bar stops: a bar left "busy" would keep
// animating, and the idle updater would keep using the processor.
TEST_F(UpdateRun, EveryEndingStopsTheBar)
{
    const QString path = QStringLiteral("/download/update/");
    const QByteArray zip = MakeTestZip({{"Quillora", LaunchRecorder(), 0100755}});
    const struct
    {
        const char* name;
        QList<PackSpec> packs;
        std::function<void(TestHttpServer&)> answer; // how the server answers instead
    } cases[] = {
        {"digest mismatch, no length",
         {{QStringLiteral("Quillora.zip"), zip, Sha256Hex("other")}},
         [&](TestHttpServer& server) { server.serveStream(path + QStringLiteral("Quillora.zip"), 300000, false); }},
        {"digest mismatch", {{QStringLiteral("Quillora.zip"), zip, Sha256Hex("other")}}, {}},
        {"no digest", {{QStringLiteral("Quillora.zip"), zip, QByteArray()}}, {}},
        {"404",
         {{QStringLiteral("Quillora.zip"), zip, {}}},
         [&](TestHttpServer& server) { server.serve(path + QStringLiteral("Quillora.zip"), "gone", 404); }},
        {"no archive", {{QStringLiteral("Quillora.zip"), "<html></html>", {}}}, {}},
        {"refused entries", {{QStringLiteral("Quillora.zip"), MakeTestZip({{"../evil", "x", 0100644}}), {}}}, {}},
        {"no program", {{QStringLiteral("Quillora.zip"), MakeTestZip({{"NEWDATA.txt", "x", 0100644}}), {}}}, {}},
        {"no file name", {{QStringLiteral("readme.txt"), "readme", {}}, {QStringLiteral(".."), "x", {}}}, {}},
        {"no main program at the end",
         {{QStringLiteral("data.zip"), MakeTestZip({{"Quillora", "x", 0100644}}), {}}},
         {}},
    };
    for (const auto& c : cases) {
        writeOldProgram();
        publish(c.packs);
        if (c.answer)
            c.answer(server);
        open();
        ASSERT_TRUE(runToAFailure()) << c.name << ": " << status().toStdString();
        EXPECT_FALSE(barIsBusy()) << c.name;
        EXPECT_GE(bar()->value(), 0) << c.name;
        EXPECT_LE(barPaintsWhileIdle(), 1) << c.name;
        EXPECT_TRUE(oldProgramIsBack()) << c.name;
        dialog.reset();
    }
}

TEST_F(UpdateRun, CancelStopsABusyBar)
{
    publish({{QStringLiteral("Quillora.zip"), "x", Sha256Hex("other")}});
    server.serveStream(QStringLiteral("/download/update/Quillora.zip"), 1LL << 31, false);
    open();
    updateButton()->click();
    ASSERT_TRUE(WaitUntil([this] { return barIsBusy() && status().startsWith(QLatin1String("Download status: ")); }));
    cancelButton()->click();
    EXPECT_FALSE(barIsBusy());
    EXPECT_EQ(bar()->value(), 0);
    ASSERT_TRUE(WaitUntil([this] { return status() == QLatin1String(UpdateTexts::kInterrupted); }));
    EXPECT_FALSE(barIsBusy());
    EXPECT_LE(barPaintsWhileIdle(), 1);
}

// A run that ends through every pack fills the bar, also when no length was named.
TEST_F(UpdateRun, FinishedFillsABusyBar)
{
    writeOldProgram(); // the program Finish starts
    const QString path = QStringLiteral("/download/update/readme.txt");
    publish({{QStringLiteral("readme.txt"), Filler(4096, 'r'), {}}});
    server.announceLength(path, -1);
    server.holdAfter(path, 2048);
    open();
    updateButton()->click();
    ASSERT_TRUE(WaitUntil([this] { return barIsBusy() && status().startsWith(QLatin1String("Download status: 2kb")); }))
        << status().toStdString();
    ASSERT_GT(barPaintsWhileIdle(), 5) << "a busy bar animates";
    server.release();
    ASSERT_TRUE(WaitUntil([this] { return updateButton()->text() == QLatin1String(UpdateTexts::kFinish); }));
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_FALSE(barIsBusy());
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_LE(barPaintsWhileIdle(), 1);
}

// An update.ini of random bytes offers nothing: one reason, no pack, no Update.
TEST_F(UpdateRun, AGarbageUpdateIniIsRefusedWhenRead)
{
    writeOldProgram();
    const QByteArray garbage = IncompressibleBytes(3000, 3000);
    write(QStringLiteral("update.ini"), garbage);
    const FolderState before = StateOf(program);
    open();
    ASSERT_FALSE(dialog->IsEnded());
    EXPECT_EQ(status(), QStringLiteral("update.ini offers no version newer than 1.1.5.0: nothing can be updated."));
    EXPECT_EQ(packList()->count(), 0);
    EXPECT_FALSE(updateButton()->isEnabled());
    updateButton()->click();
    dialog->OnOK(); // Enter
    QCoreApplication::processEvents();
    EXPECT_EQ(updateButton()->text(), QLatin1String(UpdateTexts::kUpdate));
    const FolderState after = StateOf(program);
    EXPECT_TRUE(after == before) << Differences(before, after);
    cancelButton()->click();
    EXPECT_TRUE(dialog->IsEnded());
}

// The longest reasons, shortened to the status line: at most two lines in
// the label's room, a long list of names cut short with "and N more".
TEST_F(UpdateRun, TheLongestRefusalFitsTheStatusLine)
{
    QList<TestZipEntry> three{{"Quillora", LaunchRecorder(), 0100755}};
    for (const char* name : {"../../outside-the-folder/evil-one.txt", "../../outside-the-folder/evil-two.txt",
                             "../../outside-the-folder/evil-three.txt"})
        three.append({name, "x", 0100644});
    QList<TestZipEntry> many{{"Quillora", LaunchRecorder(), 0100755}};
    for (int i = 0; i < 40; ++i)
        many.append({"../../../a-rather-long-name-of-an-entry-that-escapes-" + QByteArray::number(i), "x", 0100644});
    const struct
    {
        const char* name;
        QList<TestZipEntry> entries;
        int refused;
    } cases[] = {{"three", three, 3}, {"forty", many, 40}};
    for (const auto& c : cases) {
        writeOldProgram();
        publish({{QStringLiteral("Quillora.zip"), MakeTestZip(c.entries), {}}});
        open();
        ASSERT_TRUE(runToAFailure()) << c.name;
        EXPECT_TRUE(status().startsWith(QStringLiteral("Quillora.zip was refused for unsafe entries: ../")))
            << status().toStdString();
        EXPECT_TRUE(status().endsWith(QStringLiteral("Nothing was changed."))) << status().toStdString();
        // The names shown and the N of "and N more" make all the refused ones.
        const QString prefix = QStringLiteral("Quillora.zip was refused for unsafe entries: ");
        const QString list = status().mid(prefix.size()).chopped(QStringLiteral(". Nothing was changed.").size());
        const qsizetype and_ = list.lastIndexOf(QStringLiteral(" and "));
        const int hidden = and_ < 0 ? 0 : list.mid(and_ + 5).chopped(QStringLiteral(" more").size()).toInt();
        const int shown = int((and_ < 0 ? list : list.left(and_)).split(QStringLiteral(", ")).size());
        EXPECT_EQ(shown + hidden, c.refused) << status().toStdString();
        EXPECT_GT(hidden, 0) << "no room for all: " << status().toStdString();
        expectStatusFits(c.name);
        EXPECT_TRUE(oldProgramIsBack());
        dialog.reset();
    }
}

// Every reason the status line shows, with the longest parts it can get
// from outside: each fits its room.
TEST_F(UpdateRun, EveryStatusFitsTheStatusLine)
{
    publish({{QStringLiteral("Quillora.zip"), "x", {}}});
    open();
    const QString longPack = QString(200, u'p') + QStringLiteral(".zip");
    const QString address = QStringLiteral("https://www.quillora.example/") + QString(990, u'a');
    const QString error = QString(255, u'e');
    QStringList names;
    for (int i = 0; i < 100; ++i)
        names.append(QStringLiteral("../") + QString(60, QChar(u'a' + i % 26)));
    const auto text = [](const char* pattern) { return StatusText(QLatin1String(pattern)); };
    const StatusText statuses[] = {
        text(UpdateTexts::kReady),
        text(UpdateTexts::kRequesting),
        StatusText(DownloadStatusText(30LL << 30, 40LL << 30, 1)),
        text(UpdateTexts::kInterrupted),
        text(UpdateTexts::kFinished),
        text(UpdateTexts::kThreadFailed),
        text(UpdateTexts::kNoDigest).arg(longPack),
        text(UpdateTexts::kWrongDigest).arg(longPack),
        text(UpdateTexts::kUnusableName).arg(address),
        text(UpdateTexts::kNotWritten).arg(longPack).arg(error),
        text(UpdateTexts::kNotArchive).arg(longPack),
        text(UpdateTexts::kRefusedEntries).arg(longPack).argNames(names),
        text(UpdateTexts::kEntriesFailed).arg(longPack).arg(QStringLiteral("2147483647")),
        text(UpdateTexts::kNotRunnable).arg(QStringLiteral("Quillora")).arg(longPack),
        text(UpdateTexts::kBareNotRunnable).arg(QStringLiteral("Quillora")),
        text(UpdateTexts::kNoProgram).arg(QStringLiteral("Quillora")),
        text(UpdateTexts::kNotStarted).arg(QStringLiteral("Quillora")).arg(error),
        text(UpdateTexts::kBadPackNumber).arg(QStringLiteral("-9999999999999999999")).arg(QStringLiteral("100")),
        text(UpdateTexts::kNoNewerVersion).arg(QStringLiteral("65535.65535.65535.65535")),
        text(UpdateTexts::kNoValidVersion),
        text(UpdateTexts::kNoUsablePack),
        StatusText(QStringLiteral("%1")).arg(error), // an error of the download in its own words
        StatusText(QString::fromUtf8(UpdateTexts::kInstalling).arg(2147483647).arg(2147483647)),
        text(UpdateTexts::kStopping),
        text(UpdateTexts::kServerAnswered).arg(longPack).arg(QStringLiteral("503 Service Unavailable")),
        text(UpdateTexts::kTransferFailed).arg(longPack).arg(error),
        text(UpdateTexts::kDownloadTooLarge).arg(longPack).arg(MegabytesText(std::numeric_limits<qint64>::max())),
        text(UpdateTexts::kLongerThanAnnounced).arg(longPack).arg(QString::number(std::numeric_limits<qint64>::max())),
        text(UpdateTexts::kNoRoomToDownload)
            .arg(longPack)
            .arg(MegabytesText(std::numeric_limits<qint64>::max()))
            .arg(MegabytesText(std::numeric_limits<qint64>::max() - 1)),
        text(UpdateTexts::kOverInflated).arg(longPack).arg(names.first()),
        text(UpdateTexts::kUnpacksTooLarge)
            .arg(longPack)
            .arg(MegabytesText(std::numeric_limits<qint64>::max()))
            .arg(MegabytesText(std::numeric_limits<qint64>::max() - 1)),
        text(UpdateTexts::kBlocked).arg(longPack).argNames(names),
        text(UpdateTexts::kNoRoomToInstall)
            .arg(MegabytesText(std::numeric_limits<qint64>::max()))
            .arg(MegabytesText(std::numeric_limits<qint64>::max() - 1)),
        text(UpdateTexts::kMoveFailed).arg(error),
        text(UpdateTexts::kWorkFolderBusy),
        text(UpdateTexts::kEarlierUnfinished),
        text(UpdateTexts::kWorkFolderFailed)
            .arg(QStringLiteral("/") + QString(900, u'f') + QStringLiteral("/.update/")),
    };
    for (const StatusText& status : statuses) {
        dialog->ShowStatus(status);
        expectStatusFits(status.pattern.toStdString());
    }
    // A fixed text is shown whole.
    for (const char* fixed : {UpdateTexts::kReady, UpdateTexts::kFinished, UpdateTexts::kInterrupted}) {
        dialog->ShowStatus(text(fixed));
        EXPECT_EQ(status(), QLatin1String(fixed));
    }
}

TEST_F(UpdateRun, AnAbsurdPackNumberIsAClearError)
{
    for (const char* number : {"2147483647", "-1", "101", "99999999999"}) {
        writeOldProgram();
        write(QStringLiteral("update.ini"),
              QByteArray("[Program]\r\nAppName=Quillora\r\n[Update]\r\nPackNumber=") + number +
                  "\r\nPack1=" + server.baseAddress().toLatin1() + "/download/update/Quillora.zip\r\n");
        open();
        ASSERT_FALSE(dialog->IsEnded());
        EXPECT_EQ(status(),
                  QStringLiteral("PackNumber=%1 in update.ini is not from 0 to 100: nothing can be updated.")
                      .arg(QLatin1String(number)));
        EXPECT_EQ(packList()->count(), 0);
        EXPECT_FALSE(updateButton()->isEnabled());
        updateButton()->click();
        dialog->OnOK(); // Enter
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestCount(QStringLiteral("/download/update/Quillora.zip")), 0);
        EXPECT_TRUE(oldProgramIsBack());
        EXPECT_EQ(folderEntries(), QStringList({"Quillora", "update.ini"}));
        cancelButton()->click();
        EXPECT_TRUE(dialog->IsEnded()) << "Exit ends it";
        dialog.reset();
    }
}

TEST_F(UpdateRun, NoPacksFinishAtOnce)
{
    publish({});
    open();
    EXPECT_EQ(packList()->count(), 0);
    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(percentLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kReady)) << "no request was made";
}

TEST_F(UpdateRun, UpdateRightAfterCancelWaitsForTheCancelledRun)
{
    writeOldProgram(); // the program Finish starts
    const QByteArray readme = Filler(3072, 'k');
    publish({{QStringLiteral("readme.txt"), readme, {}}});
    server.holdAfter(QStringLiteral("/download/update/readme.txt"), 1536);
    open();
    updateButton()->click();
    ASSERT_TRUE(WaitUntil([this] { return bar()->value() == 1536; }));
    // Cancel and at once Update again: the new run starts only once the old one has ended.
    cancelButton()->click();
    server.release();
    updateButton()->click();
    EXPECT_FALSE(updateButton()->isEnabled());
    EXPECT_EQ(cancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(WaitUntil([this] { return updateButton()->text() == QLatin1String(UpdateTexts::kFinish); }));
    EXPECT_EQ(status(), QLatin1String(UpdateTexts::kFinished));
    EXPECT_EQ(server.requestCount(QStringLiteral("/download/update/readme.txt")), 2);
    EXPECT_EQ(read(QStringLiteral("readme.txt")), readme);
    EXPECT_EQ(folderEntries(), QStringList({"Quillora", "readme.txt", "update.ini"}));
}

// Two packs, the second failing in each way a pack can fail to arrive: the
// first is not applied either, the folder is exactly as before, and the
// update is offered again; the error names the pack that failed. Once both
// arrive, the update is installed and offered no more.
TEST_F(UpdateRun, TwoPacksTheSecondFailingLeaveTheFolderAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(root.copyFile(QStringLiteral(QUILLORA_VERSION_PROBE_1_2), QStringLiteral("program/Quillora")));
    QByteArray newProgram;
    ReadFileBytes(QStringLiteral(QUILLORA_VERSION_PROBE_1_2_3_4), &newProgram);
    const QByteArray first = MakeTestZip({{"Quillora", newProgram, 0100755}, {"NEWFILE.txt", "new file", 0100644}});
    const QByteArray second = MakeTestZip({{"EXTRA.txt", "extra", 0100644}});
    const QString extraPath = QStringLiteral("/download/update/Extra.zip");
    const struct
    {
        const char* name;
        std::optional<QByteArray> digest;
        std::function<void(TestHttpServer&)> answer; // how the server answers instead
        bool noServer;                               // update.ini names a port nobody listens on
        const char* status;                          // nullptr: any text naming the pack
    } cases[] = {
        {"wrong digest",
         Sha256Hex("other"),
         {},
         false,
         "Extra.zip does not match its SHA-256 digest and was not applied."},
        {"404",
         {},
         [&](TestHttpServer& server) { server.serve(extraPath, "<html>gone</html>", 404); },
         false,
         "Extra.zip: the server answered 404 Not Found"},
        {"no server", {}, {}, true, nullptr},
    };
    for (const auto& c : cases) {
        publish({{QStringLiteral("Quillora.zip"), first, {}}, {QStringLiteral("Extra.zip"), second, c.digest}},
                "1.2.3.4");
        if (c.answer)
            c.answer(server);
        if (c.noServer)
            write(QStringLiteral("update.ini"),
                  read(QStringLiteral("update.ini"))
                      .replace(server.baseAddress().toLatin1() + extraPath.toLatin1(), "http://127.0.0.1:9/Extra.zip"));
        const FolderState before = StateOf(program);
        open();
        ASSERT_FALSE(app.InstalledVersion().isEmpty());
        EXPECT_EQ(app.InstalledVersion(), QStringLiteral("1.2"));
        ASSERT_TRUE(runToAFailure()) << c.name << ": " << status().toStdString();
        if (c.status) {
            EXPECT_EQ(status(), QLatin1String(c.status)) << c.name;
        }
        EXPECT_TRUE(status().startsWith(QStringLiteral("Extra.zip"))) << c.name << ": " << status().toStdString();
        EXPECT_NE(percentLabel()->text(), QStringLiteral("100%")) << c.name;
        const FolderState after = StateOf(program);
        EXPECT_TRUE(after == before) << c.name << ":" << Differences(before, after);
        // Offered again, by the installed version that did not change.
        open();
        EXPECT_TRUE(app.IniError().isEmpty()) << c.name << ": " << app.IniError().toStdString();
        EXPECT_EQ(packList()->count(), 2) << c.name;
        EXPECT_TRUE(updateButton()->isEnabled()) << c.name;
        dialog.reset();
    }

    publish({{QStringLiteral("Quillora.zip"), first, {}}, {QStringLiteral("Extra.zip"), second, {}}}, "1.2.3.4");
    open();
    ASSERT_TRUE(runToTheEnd()) << status().toStdString();
    EXPECT_EQ(read(QStringLiteral("Quillora")), newProgram);
    EXPECT_EQ(read(QStringLiteral("NEWFILE.txt")), QByteArray("new file"));
    EXPECT_EQ(read(QStringLiteral("EXTRA.txt")), QByteArray("extra"));
    EXPECT_EQ(folderEntries(), QStringList({"EXTRA.txt", "NEWFILE.txt", "Quillora", "Quillora.bak", "update.ini"}));
    open();
    EXPECT_EQ(app.IniError(),
              QStringLiteral("update.ini offers no version newer than 1.2.3.4: nothing can be updated."));
}

// An entry that cannot take its place (a file where the folder has a folder)
// before the program's entry: refused before anything is written.
TEST_F(UpdateRun, AFailingEntryBeforeTheProgramLeavesTheFolderAsItWas)
{
    writeOldProgram();
    write(QStringLiteral("Fonts/Serif.ttf"), "a font");
    publish({{QStringLiteral("Quillora.zip"),
              MakeTestZip({{"Fonts", "not a folder", 0100644},
                           {"Quillora", LaunchRecorder(), 0100755},
                           {"NEWFILE.txt", "new file", 0100644}}),
              {}}});
    const FolderState before = StateOf(program);
    open();
    ASSERT_TRUE(runToAFailure()) << status().toStdString();
    EXPECT_EQ(status(),
              QStringLiteral("Quillora.zip was not applied: Fonts clashes with a folder or file there. "
                             "Nothing was changed."));
    const FolderState after = StateOf(program);
    EXPECT_TRUE(after == before) << Differences(before, after);
}

// Cancel while twenty thousand entries are unpacked: the run stops and puts
// everything back; Exit right after Cancel ends the dialog only once the
// folder is whole again.
TEST_F(UpdateRun, CancelDuringTheUnpackPutsEverythingBack)
{
    QList<TestZipEntry> entries{{"Language/English.ini", "new english", 0100644}};
    for (int i = 0; i < 20000; ++i)
        entries.append({"data/entry" + QByteArray::number(i) + ".txt", "entry " + QByteArray::number(i), 0100644});
    entries.append({"Quillora", LaunchRecorder(), 0100755});
    const QByteArray zip = MakeTestZip(entries);
    for (const bool exitAfterCancel : {false, true}) {
        writeOldProgram();
        write(QStringLiteral("Language/English.ini"), "old english");
        publish({{QStringLiteral("Quillora.zip"), zip, {}}});
        const FolderState before = StateOf(program);
        open();
        updateButton()->click();
        ASSERT_TRUE(WaitUntil([this] { return status().startsWith(QStringLiteral("Installing ")); }))
            << status().toStdString();
        EXPECT_TRUE(status().endsWith(QString::fromUtf8(" of 20002 files\u2026"))) << status().toStdString();
        cancelButton()->click();
        EXPECT_EQ(cancelButton()->text(), QLatin1String(UpdateTexts::kExit));
        if (exitAfterCancel) {
            cancelButton()->click();
            EXPECT_TRUE(dialog->IsEnded());
        } else {
            ASSERT_TRUE(WaitUntil([this] { return status() == QLatin1String(UpdateTexts::kInterrupted); }));
            EXPECT_TRUE(updateButton()->isEnabled());
            EXPECT_EQ(percentLabel()->text(), QStringLiteral("0%"));
        }
        const FolderState after = StateOf(program);
        EXPECT_TRUE(after == before) << (exitAfterCancel ? "Exit" : "Cancel") << ":" << Differences(before, after);
        dialog.reset();
    }
}

// Every limit refuses before the pack's first byte is written into the
// installation, with its reason: the folder is exactly as before.
TEST_F(UpdateRun, AnUpdateBeyondItsLimitsIsRefusedWithNothingWritten)
{
    const QString readmePath = QStringLiteral("/download/update/readme.txt");
    const QByteArray noise = IncompressibleBytes(1536 * 1024, 7);
    QByteArray lines;
    while (lines.size() < 3 * 1024 * 1024)
        lines += "A line of text that compresses about ten to one, line " + QByteArray::number(lines.size()) + "\n";
    const struct
    {
        const char* name;
        QList<PackSpec> packs;
        QByteArray onlineIni;                        // the installation's limits
        std::function<void(TestHttpServer&)> answer; // how the server answers instead
        qint64 freeBytes;                            // -1: what the disk has
        const char* status;
    } cases[] = {
        {"a pack that inflates to 1 GB",
         {{QStringLiteral("data.zip"), MakeTestZipOfZeros("zeros.dat", 1LL << 30), {}}},
         {},
         {},
         -1,
         "data.zip was refused: its entry zeros.dat unpacks to more than 1000 times its packed size. "
         "Nothing was changed."},
        {"a pack that unpacks beyond the limit",
         {{QStringLiteral("data.zip"),
           MakeTestZip({{"one.dat", noise.left(800000), 0100644}, {"two.dat", noise.mid(800000), 0100644}}),
           {}}},
         "[Update]\r\nMaxUnpackedMB=1\r\n",
         {},
         -1,
         "data.zip unpacks to 2 MB, more than the 1 MB an update may unpack; nothing was changed."},
        {"a download beyond the limit",
         {{QStringLiteral("readme.txt"), noise, {}}},
         "[Update]\r\nMaxDownloadMB=1\r\n",
         {},
         -1,
         "readme.txt is larger than the 1 MB an update may download and was not applied."},
        {"a download beyond the limit that named no length",
         {{QStringLiteral("readme.txt"), noise, {}}},
         "[Update]\r\nMaxDownloadMB=1\r\n",
         [&](TestHttpServer& server) { server.announceLength(readmePath, -1); },
         -1,
         "readme.txt is larger than the 1 MB an update may download and was not applied."},
        {"3 GB announced",
         {{QStringLiteral("readme.txt"), "x", {}}},
         {},
         [&](TestHttpServer& server) { server.serveStream(readmePath, 3LL << 30); },
         -1,
         "readme.txt is larger than the 1024 MB an update may download and was not applied."},
        {"more sent than announced",
         {{QStringLiteral("readme.txt"), noise, {}}},
         {},
         [&](TestHttpServer& server) { server.announceLength(readmePath, noise.size() / 2); },
         -1,
         "readme.txt does not match its SHA-256 digest and was not applied."},
        {"no room for the download",
         {{QStringLiteral("readme.txt"), noise, {}}},
         {},
         {},
         1024 * 1024,
         "There is no room for readme.txt: it needs 2 MB, 1 MB are free."},
        {"no room to install",
         {{QStringLiteral("data.zip"), MakeTestZip({{"lines.txt", lines, 0100644}}), {}}},
         {},
         {},
         1024 * 1024,
         "There is no room to install the update: it needs 4 MB, 1 MB are free. Nothing was changed."},
    };
    for (const auto& c : cases) {
        writeOldProgram();
        QFile::remove(programFile(QStringLiteral("Online.ini")));
        if (!c.onlineIni.isEmpty())
            write(QStringLiteral("Online.ini"), c.onlineIni);
        publish(c.packs);
        if (c.answer)
            c.answer(server);
        SetFreeBytesForTests(c.freeBytes);
        const FolderState before = StateOf(program);
        open();
        const bool failed = runToAFailure();
        SetFreeBytesForTests(-1);
        ASSERT_TRUE(failed) << c.name << ": " << status().toStdString();
        EXPECT_EQ(status(), QLatin1String(c.status)) << c.name;
        const FolderState after = StateOf(program);
        EXPECT_TRUE(after == before) << c.name << ":" << Differences(before, after);
        dialog.reset();
    }
}
