#include "updater/UpdateApp.h"

#include "engine/text/TextNumbers.h"
#include "platform/ProfileFile.h"
#include "updater/PackNames.h"
#include "updater/UpdateDlg.h"
#include "updater/UpdateTexts.h"

#include <QCoreApplication>
#include <QFileInfo>

bool CUpdateApp::InitInstance(const QString& commandLine)
{
    InitAppDir(QCoreApplication::applicationFilePath());
    m_strIniPath = m_strAppDir + QLatin1String(kIniName);
    if (!QFileInfo(m_strIniPath).isFile())
        return false;
    LoadUpdateInfo();
    CUpdateDlg dialog(*this, commandLine);
    dialog.DoModal();
    return false;
}

void CUpdateApp::InitAppDir(const QString& executablePath)
{
    m_strAppDir = executablePath.left(executablePath.lastIndexOf(u'/') + 1);
}

void CUpdateApp::LoadUpdateInfo()
{
    const ProfileFile ini = ProfileFile::load(m_strIniPath);
    const QString program = QStringLiteral("Program");
    const QString update = QStringLiteral("Update");
    m_strAppName = ini.value(program, QStringLiteral("AppName"));
    m_strWebsite = ini.value(program, QStringLiteral("Website"));
    const std::optional<QString> packNumber = ini.find(update, QStringLiteral("PackNumber"));
    m_nPackNumber = packNumber ? StringToInt(*packNumber) : 1;
    m_strIniError.clear();
    if (m_nPackNumber < 0 || m_nPackNumber > kMaxPackNumber) {
        m_strIniError = QString::fromLatin1(UpdateTexts::kBadPackNumber)
                            .arg(packNumber->trimmed().left(20))
                            .arg(kMaxPackNumber);
        m_nPackNumber = 0;
    }
    m_strProgramPath = m_strAppDir + PackProgramName(ini.value(update, QStringLiteral("Pack1")));
}
