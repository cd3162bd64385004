/*
 * Sets up the updater's run. It finds its own folder, repairs an unfinished update there, and
 * reads update.ini into members. It then runs the modal update dialog, which reads these members
 * back. LoadUpdateInfo must follow InitAppDir, which sets the paths it reads. Any reason
 * update.ini cannot give an update becomes IniError, and the pack count drops to zero.
 */
#include "updater/UpdateApp.h"

#include "engine/text/TextNumbers.h"
#include "online/FileVersion.h"
#include "online/VersionText.h"
#include "platform/ProfileFile.h"
#include "updater/PackNames.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateTexts.h"
#include "updater/install/UpdateRecovery.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Whether published is a version newer than installed; when the installed
// version is not known, whether it is a version at all (the main program
// has compared it with its own before it started the update).
bool IsUpdateVersion(const QString& published, const QString& installed)
{
    if (installed.isEmpty())
        return CompareVersions(published, published) == 0;
    return CompareVersions(published, installed) == 1;
}

// Whether one of the packs 1 to count has a file name the update can write.
bool HasUsablePack(const ProfileFile& ini, int count)
{
    for (int i = 1; i <= count; ++i) {
        // Only the address's last segment is tested, so "x/" yields an empty name and does not
        // count as usable.
        if (IsUsablePackFileName(PackFileName(ini.value(QStringLiteral("Update"), QStringLiteral("Pack%1").arg(i)))))
            return true;
    }
    return false;
}

} // namespace

bool CUpdateApp::InitInstance(const QString& commandLine)
{
    InitAppDir(QCoreApplication::applicationFilePath());
    // Repair comes before the update.ini check, so it runs even when there is nothing to update.
    RecoverUnfinishedUpdate(m_strAppDir);
    if (!QFileInfo(m_strIniPath).isFile())
        return false;
    LoadUpdateInfo();
    CUpdateDlg dialog(*this, commandLine);
    dialog.DoModal();
    return false;
}

void CUpdateApp::InitAppDir(const QString& executablePath)
{
    // For "/opt/q/Update" the folder is "/opt/q/".
    m_strAppDir = executablePath.left(executablePath.lastIndexOf(u'/') + 1);
    m_strIniPath = m_strAppDir + QLatin1String(kIniName);
}

void CUpdateApp::LoadUpdateInfo()
{
    const ProfileFile ini = ProfileFile::load(m_strIniPath);
    const QString program = QStringLiteral("Program");
    const QString update = QStringLiteral("Update");
    m_strAppName = ini.value(program, QStringLiteral("AppName"));
    m_strWebsite = ini.value(program, QStringLiteral("Website"));
    const std::optional<QString> packNumber = ini.find(update, QStringLiteral("PackNumber"));
    // A missing PackNumber counts as one pack.
    m_nPackNumber = packNumber ? StringToInt(*packNumber) : 1;
    m_strIniError.clear();
    m_strProgramPath = m_strAppDir + QLatin1String(kMainProgramName);
    m_limits = UpdateLimits::load(m_strAppDir);
    // Because a missing key gives 1, this branch runs only when the key was present, so
    // dereferencing packNumber is sound here.
    if (m_nPackNumber < 0 || m_nPackNumber > kMaxPackNumber) {
        m_strIniError =
            QString::fromLatin1(UpdateTexts::kBadPackNumber).arg(packNumber->trimmed().left(20)).arg(kMaxPackNumber);
    } else if (const QString installed = InstalledVersion();
               !IsUpdateVersion(ini.value(program, QStringLiteral("Version")), installed)) {
        m_strIniError = installed.isEmpty() ? QString::fromLatin1(UpdateTexts::kNoValidVersion)
                                            : QString::fromLatin1(UpdateTexts::kNoNewerVersion).arg(installed);
    } else if (m_nPackNumber > 0 && !HasUsablePack(ini, m_nPackNumber)) {
        m_strIniError = QString::fromLatin1(UpdateTexts::kNoUsablePack);
    }
    // Zeroing the count makes ReadUpdatePacks list no packs for the dialog.
    if (!m_strIniError.isEmpty())
        m_nPackNumber = 0;
}

QString CUpdateApp::InstalledVersion() const
{
    const QString installed = GetFileVersionString(m_strAppDir + QLatin1String(kMainProgramName));
    return installed.isEmpty() ? GetFileVersionString(GetProgramPath()) : installed;
}
