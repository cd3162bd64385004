/*
 * Starts the application: it makes sure only one copy runs, then shows the splash, creates the
 * working files, reads the language setting and runs the main dialog modally. InitInstance fixes
 * the order. The single-instance check comes first, and a second copy goes no further. The splash
 * stays up for a fixed pause and is destroyed before the dialog's modal loop starts.
 */
#include "app/mainwindow/SynpadApp.h"

#include "app/dialogs/DlgWelcome.h"
#include "app/mainwindow/SynpadDlg.h"
#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QWidget>

namespace {

const QString kProductName = QStringLiteral("Quillora");
// The name of the single-instance mutex.
const QString kMutexName = QStringLiteral("Quillora.exe");
// How long the splash stays, a blocking sleep on the UI thread.
constexpr unsigned long kSplashMilliseconds = 1000;

} // namespace

bool CSynpadApp::IsMainWindowTitle(const QString& title)
{
    const QString suffix = QStringLiteral(" - ") + kProductName;
    // "notes.txt - Quillora" matches. " - Quillora" alone does not, because the title must be
    // longer than the suffix.
    return title == kProductName || (title.size() > suffix.size() && title.endsWith(suffix));
}

void CSynpadApp::CreateMissingWorkingFiles()
{
    // Failures are not reported here: the parts that use a file meet it missing.
    CreateDefaultConfigIni(kConfigIni);
    QDir().mkpath(QStringLiteral("temp"));
    for (const QString& name : {QStringLiteral("temp.dat"), QStringLiteral("replacedtemp.dat")}) {
        QFile file(name);
        // Opening for writing creates the missing file empty; it is closed when file goes out of
        // scope at the end of the loop body.
        if (!file.exists())
            file.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(QStringLiteral("Language"));
}

std::unique_ptr<QWidget> CSynpadApp::ShowSplash()
{
    auto splash = std::make_unique<CDlgWelcome>();
    splash->setObjectName(QStringLiteral("dlgWelcome"));
    splash->Create();
    return splash;
}

bool CSynpadApp::InitInstance()
{
    SingleInstance instance(kMutexName);
    switch (instance.create(&CSynpadApp::IsMainWindowTitle)) {
    case SingleInstance::Start::Failed:
        return false;
    case SingleInstance::Start::AlreadyRunning:
        // Before any working file is looked at: the running copy's stay untouched.
        instance.activateRunning();
        return false;
    case SingleInstance::Start::First:
        break;
    }

    std::unique_ptr<QWidget> splash = ShowSplash();
    CreateMissingWorkingFiles();
    CSynpadDlg dialog;
    // Read after the working files exist, so a missing Config.ini has its default by now.
    g_strLanguage = ReadIniValue(kConfigIni, QStringLiteral("\r\nLanguage="));
    if (splash) {
        QThread::msleep(kSplashMilliseconds);
        splash.reset();
    }
    dialog.DoModal();
    return false;
}
