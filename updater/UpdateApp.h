#pragma once

#include "updater/UpdateLimits.h"

#include <QString>

// The updater's application: where it lives, what update.ini says, and the
// update dialog run modally. update.ini is the file the main program
// downloaded into the same folder.
class CUpdateApp
{
public:
    CUpdateApp() = default;
    virtual ~CUpdateApp() = default;

    // Finds the folder, sets right an update cut short there, reads
    // update.ini and runs the dialog; without update.ini it ends silently.
    // commandLine: the whole command line, which the dialog looks at for
    // "IsNew". Returns false in every case: the program ends after it.
    bool InitInstance(const QString& commandLine);

    // The folder (up to and including the last "/" of the executable's path)
    // and update.ini's path in it.
    void InitAppDir(const QString& executablePath);
    // Reads update.ini and the update's limits into the members. An
    // update.ini that cannot give an update (PackNumber out of range, no
    // version newer than the installed one, no pack with a file name the
    // update can write) lists no packs and gives IniError().
    void LoadUpdateInfo();

    // The version the update must be newer than: the installed main
    // program's, else the updater's own; empty when neither carries one.
    QString InstalledVersion() const;

    const QString& IniPath() const { return m_strIniPath; }
    const QString& AppDir() const { return m_strAppDir; } // with a trailing "/"
    const QString& Website() const { return m_strWebsite; }
    const QString& AppName() const { return m_strAppName; }
    int PackNumber() const { return m_nPackNumber; }          // 0 when update.ini is refused
    const QString& IniError() const { return m_strIniError; } // empty when update.ini can be used
    // The program Finish starts: the main program in the folder.
    const QString& ProgramPath() const { return m_strProgramPath; }
    const UpdateLimits& Limits() const { return m_limits; }

    static constexpr const char* kIniName = "update.ini";
    // The most packs an update may have.
    static constexpr int kMaxPackNumber = 100;

private:
    QString m_strIniPath;
    QString m_strAppDir;
    QString m_strWebsite;  // Program/Website
    QString m_strAppName;  // Program/AppName
    int m_nPackNumber = 1; // Update/PackNumber
    QString m_strIniError;
    QString m_strProgramPath;
    UpdateLimits m_limits;
};
