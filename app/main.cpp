#include "app/mainwindow/SynpadApp.h"
#include "online/WebEngineSetup.h"
#include "platform/DialogFont.h"

#include <QApplication>

// The one application object.
CSynpadApp theApp;

int main(int argc, char** argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    // Menus and message boxes: the dialogs' face, with the CJK fallbacks.
    QApplication::setFont(DialogFont::ShellDlg(9));
    theApp.InitInstance();
    return 0;
}
