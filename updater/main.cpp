#include "updater/UpdateApp.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CUpdateApp app;
    app.InitInstance(QCoreApplication::arguments().join(u' '));
    return 0;
}
