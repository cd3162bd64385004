#include "app/ConfigIni.h"
#include "app/LanguageText.h"
#include "app/SynpadDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// The working files and folders of the working directory that the program
// takes for granted; existing ones stay as they are.
void CreateMissingWorkingFiles()
{
    CreateDefaultConfigIni(QStringLiteral("Config.ini"));
    QDir().mkpath(QStringLiteral("temp"));
    for (const QString& name : {QStringLiteral("temp.dat"), QStringLiteral("replacedtemp.dat")}) {
        QFile file(name);
        if (!file.exists())
            file.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(QStringLiteral("Language"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CreateMissingWorkingFiles();
    CSynpadDlg dialog;
    g_strLanguage = ReadIniValue(QStringLiteral("Config.ini"), QStringLiteral("\r\nLanguage="));
    dialog.DoModal();
    return 0;
}
