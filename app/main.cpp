#include "app/mainwindow/SynpadApp.h"
#include "online/WebEngineSetup.h"

#include <QApplication>

// The one application object.
CSynpadApp theApp;

int main(int argc, char** argv)
{
    PrepareWebEngine();
    QApplication app(argc, argv);
    theApp.InitInstance();
    return 0;
}
