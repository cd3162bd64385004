#pragma once

#include <QString>

// The updater's application: where it lives, what update.ini says, and the
// update dialog run modally. update.ini is the file the main program
// downloaded into the same folder.
class CUpdateApp
{
public:
    CUpdateApp() = default;
    virtual ~CUpdateApp() = default;

    // Finds the folder, reads update.ini and runs the dialog; without
    // update.ini it ends silently. commandLine: the whole command line, which
    // the dialog looks at for "IsNew". Returns false in every case: the
    // program ends after it.
    bool InitInstance(const QString& commandLine);

    // m_strAppDir from the executable's path (up to and including its last "/").
    void InitAppDir(const QString& executablePath);
    // Reads update.ini (m_strIniPath) into the members. An update.ini that
    // cannot give an update (PackNumber out of range, no version newer than
    // the installed one, no pack with a file name the update can write)
    // lists no packs and gives m_strIniError.
    void LoadUpdateInfo();

    // The version the update must be newer than: the installed main
    // program's, else the updater's own; empty when neither carries one.
    QString InstalledVersion() const;

    static constexpr const char* kIniName = "update.ini";
    // The main program beside the updater, which Finish starts.
    static constexpr const char* kMainProgramName = "Quillora";
    // The most packs an update may have.
    static constexpr int kMaxPackNumber = 100;

    QString m_strIniPath;     // m_strAppDir + "update.ini"
    QString m_strAppDir;      // the updater's folder, with a trailing "/"
    QString m_strWebsite;     // Program/Website
    QString m_strAppName;     // Program/AppName
    int m_nPackNumber = 1;    // Update/PackNumber; 0 when update.ini is refused
    QString m_strIniError;    // why update.ini cannot be used, empty when it can
    QString m_strProgramPath; // the program started at the end: m_strAppDir + kMainProgramName
};
