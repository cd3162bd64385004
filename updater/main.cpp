#include "platform/DialogFont.h"
#include "updater/UpdateApp.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Message boxes: the dialogs' face, with the CJK fallbacks.
    QApplication::setFont(DialogFont::ShellDlg(9));
    CUpdateApp app;
    app.InitInstance(QCoreApplication::arguments().join(u' '));
    return 0;
}
