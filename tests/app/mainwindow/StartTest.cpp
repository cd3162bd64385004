// The program started twice in one fresh folder, as two processes, and
// started from another working folder.
#include "app/settings/ConfigIni.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString kProgramDir = QStringLiteral(QUILLORA_PROGRAM_DIR);

struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

// Every file below folder by its relative path (folders with an empty state).
QMap<QString, FileState> Snapshot(const QString& folder)
{
    QMap<QString, FileState> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        FileState state;
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                state.bytes = file.readAll();
            state.modified = info.lastModified();
        }
        files.insert(QDir(folder).relativeFilePath(info.filePath()), state);
    }
    return files;
}

class Start : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid() && runtime.isValid());
        // The program and its library; the working files are the program's to make.
        const QString program = folder.filePath(QStringLiteral("Quillora"));
        ASSERT_TRUE(QFile::copy(kProgramDir + QStringLiteral("/Quillora"), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        ASSERT_TRUE(
            QFile::link(kProgramDir + QStringLiteral("/SysFuns.dll"), folder.filePath(QStringLiteral("SysFuns.dll"))));
        ASSERT_TRUE(
            QFile::copy(kProgramDir + QStringLiteral("/SysFuns.key"), folder.filePath(QStringLiteral("SysFuns.key"))));
        // The update check at start goes to a closed local port, never outside.
        QFile online(folder.filePath(QStringLiteral("Online.ini")));
        ASSERT_TRUE(online.open(QIODevice::WriteOnly));
        online.write("[Online]\r\nWebsite=http://127.0.0.1:0\r\n");
        online.close();

        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
    }

    void TearDown() override
    {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    // Starts the program folder's copy; from workingFolder when given, else
    // from the program folder, as a shortcut starts it.
    void launch(QProcess& process, const QString& workingFolder = QString())
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingFolder.isEmpty() ? folder.path() : workingFolder);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(folder.filePath(QStringLiteral("Quillora")), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Asks the running copy for its main window, as a later start does,
    // until it has one.
    static bool mainWindowIsUp(QProcess& process)
    {
        SingleInstance probe(QStringLiteral("Quillora.exe"));
        for (int attempt = 0; attempt < 100 && process.state() == QProcess::Running; ++attempt) {
            if (probe.activateRunning(2000))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir folder;
    QTemporaryDir runtime;
    QProcessEnvironment environment;
    QProcess first;
    QProcess second;
    QByteArray m_previousRuntime;
};

} // namespace

TEST_F(Start, FirstStartMakesTheWorkingFilesAndASecondOneHandsOverAndLeavesThem)
{
    launch(first);
    ASSERT_TRUE(mainWindowIsUp(first));

    const QString base = folder.path() + u'/';
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("temp")).isDir());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("Language")).isDir());
    EXPECT_EQ(QFileInfo(base + QStringLiteral("temp.dat")).size(), 0);
    EXPECT_EQ(QFileInfo(base + QStringLiteral("replacedtemp.dat")).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("replacedtemp.dat")));

    // The default text with its mark; the start has filled in the language
    // it chose and the library count.
    QFile config(base + QStringLiteral("Config.ini"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray bytes = config.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QString count = ReadIniValue(base + QStringLiteral("Config.ini"), QStringLiteral("Words Number="));
    EXPECT_GT(count.toInt(), 0);
    QString expected = DefaultConfigText();
    expected.replace(QStringLiteral("\r\nLanguage=\r\n"), QStringLiteral("\r\nLanguage=English\r\n"));
    expected.replace(QStringLiteral("\r\nWords Number=\r\n"),
                     QStringLiteral("\r\nWords Number=") + count + QStringLiteral("\r\n"));
    EXPECT_EQ(text, expected);

    const auto before = Snapshot(folder.path());
    launch(second);
    EXPECT_TRUE(second.waitForFinished(15000)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(Snapshot(folder.path()), before);

    // The first runs on with its window.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(mainWindowIsUp(first));
}

TEST_F(Start, ExistingWorkingFilesKeepTheirContents)
{
    const QString base = folder.path() + u'/';
    QDir().mkpath(base + QStringLiteral("temp"));
    for (const char* name : {"temp.dat", "replacedtemp.dat"}) {
        QFile file(base + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by an interrupted run");
    }
    launch(first);
    ASSERT_TRUE(mainWindowIsUp(first));
    for (const char* name : {"temp.dat", "replacedtemp.dat"}) {
        QFile file(base + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("left by an interrupted run")) << name;
    }
}

TEST_F(Start, FromAnotherWorkingFolderItWorksInItsProgramFolder)
{
    // As a terminal or a desktop launcher starts it: by its full path, from
    // a folder of the user's.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString base = folder.path() + u'/';
    QDir().mkpath(base + QStringLiteral("temp"));
    QFile kept(base + QStringLiteral("temp.dat"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("left by an earlier run");
    kept.close();

    launch(first, elsewhere.path());
    // Up with its main window: the library beside the program was found.
    ASSERT_TRUE(mainWindowIsUp(first));
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(first.processId())).canonicalFilePath().toStdString(),
              QFileInfo(folder.path()).canonicalFilePath().toStdString());

    EXPECT_TRUE(Snapshot(elsewhere.path()).isEmpty()) << "working files made in the folder it was started from";
    EXPECT_GT(ReadIniValue(base + QStringLiteral("Config.ini"), QStringLiteral("Words Number=")).toInt(), 0);
    for (const char* name : {"temp", "Language"})
        EXPECT_TRUE(QFileInfo(base + QLatin1String(name)).isDir()) << name;
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("replacedtemp.dat")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("left by an earlier run"));
}
