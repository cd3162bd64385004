#include "platform/DialogFont.h"
#include "platform/ProgramFolder.h"
#include "updater/UpdateApp.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Whoever started it, the update works in the program folder, and the
    // program it starts at the end inherits that working folder.
    EnterProgramFolder();
    // Message boxes: the dialogs' face, with the CJK fallbacks.
    QApplication::setFont(DialogFont::ShellDlg(9));
    CUpdateApp app;
    app.InitInstance(QCoreApplication::arguments().join(u' '));
    return 0;
}
