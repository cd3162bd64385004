#include "app/mainwindow/SynpadApp.h"
#include "online/WebEngineSetup.h"
#include "platform/DialogFont.h"
#include "platform/ProgramFolder.h"
#include "updater/install/UpdateRecovery.h"

#include <QApplication>

// The one application object.
CSynpadApp theApp;

int main(int argc, char** argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    // An update that was cut short (killed, crashed, the power gone) is
    // completed or undone before any file of the program folder is used.
    RecoverUnfinishedUpdate(GetProgramFolder());
    // Started from a terminal, a launcher or the Update program, the working
    // folder is theirs; the working files and the library live beside the
    // program.
    EnterProgramFolder();
    // Menus and message boxes: the dialogs' face, with the CJK fallbacks.
    QApplication::setFont(DialogFont::ShellDlg(9));
    theApp.InitInstance();
    return 0;
}
