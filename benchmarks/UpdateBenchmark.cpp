// The update of a program folder by the Update program, its window shown
// (run it under Xvfb with a window manager; it uses xdotool), beside curl
// fetching the same pack from the same local server (the tests' own, on
// 127.0.0.1). Two packs: 20 MB of program and data in three files, and
// 20,000 small entries. For each, the time from pressing Update to the
// downloaded pack being whole in the folder, and to the update being
// installed (every file in place, nothing of the update's own left), the
// best and the median of five runs; and curl's time for the download alone.
// Target: the 20 MB pack downloaded and installed in under 1 s, within 3
// times curl's time. Argument: the Update program to measure (default: the
// build's own), so that an older build can be measured the same way.
#include "IncompressibleBytes.h"
#include "TestHttpServer.h"
#include "TestZip.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr qint64 kBoundMs = 300000;
const QString kPackPath = QStringLiteral("/download/update/Quillora.zip");
const QByteArray kOldProgram = "#!/bin/sh\nexit 0\n";

struct Pack
{
    const char* name;
    QByteArray zip;
    QByteArray newProgram; // the Quillora it brings
};

Pack ProgramPack()
{
    // A program as large as a real one, begun as one, and a data file.
    const QByteArray program = "\x7f"
                               "ELF" +
        IncompressibleBytes(12 * 1024 * 1024, 1);
    return {"20 MB pack, 3 files",
            MakeTestZip({{"Language/English.ini", "[Language]\r\nName=English\r\n", 0100644},
                         {"SysFuns.dll", IncompressibleBytes(8 * 1024 * 1024, 2), 0100644},
                         {"Quillora", program, 0100755}}),
            program};
}

Pack ManyEntriesPack()
{
    QList<TestZipEntry> entries{{"Language/English.ini", "[Language]\r\nName=English\r\n", 0100644}};
    for (int i = 0; i < 20000; ++i)
        entries.append({"data/entry" + QByteArray::number(i) + ".txt", "entry " + QByteArray::number(i), 0100644});
    const QByteArray program = "#!/bin/sh\nexit 0 # new\n";
    entries.append({"Quillora", program, 0100755});
    return {"20,000 small entries", MakeTestZip(entries), program};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// curl's own measure of the download, the file written to disk.
std::optional<double> CurlSeconds(const QString& address, const QString& file)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-o"), file, QStringLiteral("-w"), QStringLiteral("%{time_total}"),
                address});
    if (!curl.waitForFinished(60000) || curl.exitCode() != 0)
        return std::nullopt;
    return curl.readAllStandardOutput().toDouble();
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

struct Timing
{
    double downloadedSeconds = -1;
    double installedSeconds = -1;
};

class Trial
{
public:
    Trial(const QString& updater, const Pack& pack, const QString& address)
        : m_pack(pack)
    {
        m_folder = m_dir.path() + u'/';
        QFile::copy(updater, m_folder + QStringLiteral("Update"));
        write(QStringLiteral("Quillora"), kOldProgram, 0755);
        QDir().mkpath(m_folder + QStringLiteral("Language"));
        write(QStringLiteral("Language/English.ini"), "old", 0644);
        write(
            QStringLiteral("update.ini"),
            "[Program]\r\nAppName=Quillora\r\nVersion=9.0\r\n[Update]\r\nPackNumber=1\r\nPack1=" + address.toLatin1() +
                "\r\nPack1Sha256=" + QCryptographicHash::hash(pack.zip, QCryptographicHash::Sha256).toHex() + "\r\n",
            0644);
    }

    // Starts Update, presses Update in its window and waits for the update.
    std::optional<Timing> measure()
    {
        QProcess update;
        update.setWorkingDirectory(m_folder);
        update.start(m_folder + QStringLiteral("Update"), {QStringLiteral("IsNew")});
        if (!update.waitForStarted(10000))
            return std::nullopt;
        const QString window =
            Run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--pid"),
                 QString::number(update.processId()), QStringLiteral("--name"), QStringLiteral("Update$")})
                .section(u'\n', 0, 0);
        if (window.isEmpty())
            return std::nullopt;
        Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        QThread::msleep(300); // the window settles
        QElapsedTimer clock;
        // Return presses the default button, Update, as a user's key does
        // (through the X server: a key sent to the window alone is ignored).
        Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        clock.start();
        Timing timing;
        while (clock.elapsed() < kBoundMs) {
            if (timing.downloadedSeconds < 0 && downloadIsWhole())
                timing.downloadedSeconds = clock.nsecsElapsed() / 1e9;
            if (isInstalled()) {
                timing.installedSeconds = clock.nsecsElapsed() / 1e9;
                break;
            }
            QThread::usleep(500);
        }
        update.kill();
        update.waitForFinished(10000);
        if (timing.installedSeconds < 0)
            return std::nullopt;
        if (timing.downloadedSeconds < 0)
            timing.downloadedSeconds = timing.installedSeconds;
        return timing;
    }

private:
    // mode 0755 or 0644, as QFileDevice flags (0x7755, 0x6644).
    void write(const QString& name, const QByteArray& bytes, int mode) const
    {
        QFile file(m_folder + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        QFile::setPermissions(m_folder + name,
                              mode == 0755 ? QFileDevice::Permissions(0x7755) : QFileDevice::Permissions(0x6644));
    }

    // Where an updater keeps the download: beside the program, or in its work folder.
    bool downloadIsWhole() const
    {
        for (const char* name : {"Quillora.zip", ".update/downloads/1"}) {
            if (QFileInfo(m_folder + QLatin1String(name)).size() == m_pack.zip.size())
                return true;
        }
        return false;
    }

    bool isInstalled() const
    {
        const QFileInfo program(m_folder + QStringLiteral("Quillora"));
        if (program.size() != m_pack.newProgram.size() ||
            QFileInfo::exists(m_folder + QStringLiteral("Quillora.zip")) ||
            QFileInfo::exists(m_folder + QStringLiteral(".update")))
            return false;
        QFile file(program.filePath());
        return file.open(QIODevice::ReadOnly) && file.read(64) == m_pack.newProgram.left(64);
    }

    const Pack& m_pack;
    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString updater = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLORA_PROGRAM_DIR "/Update");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "Run it under Xvfb with a window manager (DISPLAY is not set).\n");
        return 1;
    }
    std::printf("Update program: %s\n", qPrintable(updater));
    TestHttpServer server;
    const QString address = server.baseAddress() + kPackPath;
    for (const Pack& pack : {ProgramPack(), ManyEntriesPack()}) {
        server.serve(kPackPath, pack.zip);
        std::vector<double> curl;
        std::vector<double> downloaded;
        std::vector<double> installed;
        QTemporaryDir scratch;
        for (int run = 0; run < kRuns; ++run) {
            if (const std::optional<double> seconds = CurlSeconds(address, scratch.filePath(QStringLiteral("pack"))))
                curl.push_back(*seconds);
            Trial trial(updater, pack, address);
            const std::optional<Timing> timing = trial.measure();
            if (!timing) {
                std::fprintf(stderr, "%s: run %d did not finish\n", pack.name, run + 1);
                continue;
            }
            downloaded.push_back(timing->downloadedSeconds);
            installed.push_back(timing->installedSeconds);
        }
        if (curl.empty() || installed.empty())
            return 1;
        std::printf("%s (%.1f MB):\n", pack.name, pack.zip.size() / 1048576.0);
        std::printf("  curl download           best %.3f s, median %.3f s\n",
                    *std::min_element(curl.begin(), curl.end()), Median(curl));
        std::printf("  Update: pack downloaded best %.3f s, median %.3f s\n",
                    *std::min_element(downloaded.begin(), downloaded.end()), Median(downloaded));
        std::printf("  Update: installed       best %.3f s, median %.3f s (%.1f times curl's median)\n",
                    *std::min_element(installed.begin(), installed.end()), Median(installed),
                    Median(installed) / Median(curl));
        std::fflush(stdout);
    }
    return 0;
}
